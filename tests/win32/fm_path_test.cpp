/*
 * Drives the folder chooser with window messages: a test fills a folder field, presses its "..."
 * button, works the chooser by mouse or keys, then reads the field back. Tests check both sides,
 * the path the chooser holds and the field that OK writes. The fixture supplies a few folders and
 * a drive list that tests replace before they open the chooser. A last test needs no window and
 * checks how logical drives are listed and shown.
 */
#include "win32/fm_path.hpp"

#include "win32/control_ids.hpp"
#include "win32/layout.hpp"
#include "win32_fixture.hpp"

namespace oddsconv::test {
namespace {

using win32::FmPath;

class FmPathTest : public Win32Test {
protected:
    // The order matters: the settings are written before start(), so the window loads with empty
    // folder fields. The tests also count on the made folders lying directly in the current
    // folder, as here_ + "\beta" does.
    void SetUp() override {
        Win32Test::SetUp();
        here_ = textOf(std::filesystem::current_path());
        alpha_ = textOf(makeFolder("alpha"));
        makeFolder("alpha/inner");
        makeFolder("beta");
        writeSettings({}, 1); // the SPAT4 pane
        window_ = start();
        drives_ = {textOf(std::filesystem::current_path().root_path())};
        // The source captures this and copies drives_ when called, so a test can assign another
        // list up to the moment the drives are read.
        window_->setDriveSource([this] { return drives_; });
    }
    void TearDown() override {
        // One test closes the main window itself, so WM_CLOSE is sent here just when the window is
        // still open.
        if (window_->isOpen())
            SendMessageW(window_->hwnd(), WM_CLOSE, 0, 0);
        window_.reset();
        Win32Test::TearDown();
    }

    // Even buttons serve text1 and odd ones text2, and half the number is the index. Button 3 is
    // odd and 3 / 2 is 1, so it gives text2(1).
    HWND field(int button) const {
        return button % 2 == 0 ? window_->text1(button / 2) : window_->text2(button / 2);
    }

    // Presses a "..." button as a user can: on its pane, shown first.
    FmPath* openChooser(int button) {
        chooseMenu(*window_, button < 2 ? win32::kMenuSpat : win32::kMenuDnet);
        click(window_->command2(button));
        FmPath* chooser = window_->folderChooser();
        EXPECT_NE(chooser, nullptr);
        if (chooser) {
            EXPECT_TRUE(IsWindowVisible(chooser->hwnd()));
        }
        return chooser;
    }

    // The line of the directory list that names the folder, or -1.
    static int lineOf(const FmPath& chooser, TextView folder) {
        // A miss is recorded as a failure here; the -1 keeps clickLine from using a bad index.
        const auto& lines = chooser.directoryList().lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].folder == folder)
                return static_cast<int>(i);
        }
        ADD_FAILURE() << "no line for " << toUtf8(folder);
        return -1;
    }

    // A click on a line with the mouse, or a double-click.
    static void clickLine(const FmPath& chooser, TextView folder, bool twice) {
        const int line = lineOf(chooser, folder);
        if (line < 0)
            return;
        HWND list = chooser.dir1();
        // LB_GETITEMRECT answers in the list's client coordinates, so the line is scrolled into
        // view first; otherwise its middle could lie outside the list and the click would miss.
        SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(line), 0);
        RECT item{};
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(line),
                     reinterpret_cast<LPARAM>(&item));
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(list, WM_LBUTTONUP, 0, at);
        if (twice) {
            // In a double-click the second press arrives as WM_LBUTTONDBLCLK in place of another
            // WM_LBUTTONDOWN.
            SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            SendMessageW(list, WM_LBUTTONUP, 0, at);
        }
        settle();
    }

    void pressOk(FmPath& chooser) {
        click(chooser.command1());
        EXPECT_EQ(window_->folderChooser(), nullptr);
    }

    Text here_;
    Text alpha_;
    std::vector<Text> drives_;
    std::unique_ptr<win32::FmMain> window_;
};

TEST_F(FmPathTest, TheWindowItsControlsAndTheirPlaces) {
    FmPath* chooser = openChooser(0);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(textOfWindow(chooser->hwnd()), U"ﾌｫﾙﾀﾞの指定");
    EXPECT_EQ(textOfWindow(chooser->command1()), U"OK");
    EXPECT_EQ(textOfWindow(chooser->command2()), U"ｷｬﾝｾﾙ");
    EXPECT_EQ(GetWindow(chooser->hwnd(), GW_OWNER), window_->hwnd());
    // Not modal: the main window still takes input.
    EXPECT_TRUE(IsWindowEnabled(window_->hwnd()));
    // The client area 3480 × 4080 twips, at 6045, 1380 from the screen's corner.
    const SIZE client = clientSize(chooser->hwnd());
    // At 96 DPI a pixel is 15 twips: 3480 / 15 = 232 and 4080 / 15 = 272; the origin below is 6045
    // / 15 = 403 and 1380 / 15 = 92.
    EXPECT_EQ(client.cx, 232);
    EXPECT_EQ(client.cy, 272);
    POINT origin{0, 0};
    ClientToScreen(chooser->hwnd(), &origin);
    EXPECT_EQ(origin.x, 403);
    EXPECT_EQ(origin.y, 92);
    const POINT list = placeInParent(chooser->dir1());
    EXPECT_EQ(list.x, 6);
    EXPECT_EQ(list.y, 35);
    click(chooser->command2());
}

TEST_F(FmPathTest, OpensInTheFieldsFolderOrElseInTheCurrentFolder) {
    const auto file = folder() / "not-a-folder.txt";
    writeBytes(file, "x");
    struct Case {
        int button;
        Text field;
        Text opened;
    };
    // A trailing backslash and a ".." are resolved away, while a missing folder, an empty field
    // and the path of a file fall back to the current folder.
    const Case cases[] = {
        {0, alpha_, alpha_},
        {1, alpha_ + U"\\", alpha_},
        {2, U"alpha\\inner\\..", alpha_}, // relative to the current folder
        {3, here_ + U"\\no-such-folder", here_},
        {0, U"", here_},
        {1, textOf(file), here_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.field));
        win32::setWindowText(field(c.button), c.field);
        FmPath* chooser = openChooser(c.button);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(window_->pickerTarget(), c.button + 1);
        EXPECT_EQ(chooser->path(), c.opened);
        EXPECT_EQ(SendMessageW(chooser->drive1(), CB_GETCURSEL, 0, 0), 0);
        // The loop depends on this close: a chooser still open would be reused by the next press
        // without loading the next row's field.
        pressOk(*chooser);
        EXPECT_EQ(textOfWindow(field(c.button)), c.opened);
    }
}

TEST_F(FmPathTest, DoubleClickOpensAFolderAndASingleClickOnlyHighlightsIt) {
    FmPath* chooser = openChooser(0);
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->path(), here_);

    clickLine(*chooser, here_ + U"\\beta", false);
    EXPECT_EQ(chooser->path(), here_);
    clickLine(*chooser, alpha_, true);
    EXPECT_EQ(chooser->path(), alpha_);
    EXPECT_GE(lineOf(*chooser, alpha_ + U"\\inner"), 0);
    // The highlight moves to inner while alpha stays open. OK writes the open folder, so alpha
    // must reach the field.
    clickLine(*chooser, alpha_ + U"\\inner", false);
    pressOk(*chooser);
    EXPECT_EQ(textOfWindow(window_->text1(0)), alpha_);
}

TEST_F(FmPathTest, AncestorsAreListedAndOpenByDoubleClick) {
    FmPath* chooser = openChooser(1);
    ASSERT_NE(chooser, nullptr);
    const Text root = drives_.front();
    ASSERT_EQ(chooser->directoryList().lines().front().name, root);
    clickLine(*chooser, root, true);
    EXPECT_EQ(chooser->path(), root);
    pressOk(*chooser);
    EXPECT_EQ(textOfWindow(window_->text2(0)), root);
}

TEST_F(FmPathTest, CancelEscapeAndTheCloseBoxLeaveTheFieldAsItWas) {
    enum class Way { Cancel, Escape, CloseBox };
    for (const Way way : {Way::Cancel, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        // "keep" names no folder, so the chooser starts in the current one. Opening alpha
        // afterwards ensures that a path written by mistake would differ from the text expected at
        // the end.
        win32::setWindowText(window_->text2(0), U"keep");
        FmPath* chooser = openChooser(1);
        ASSERT_NE(chooser, nullptr);
        clickLine(*chooser, alpha_, true);
        ASSERT_EQ(chooser->path(), alpha_);
        if (way == Way::Cancel) {
            click(chooser->command2());
        } else if (way == Way::Escape) {
            SetFocus(chooser->dir1());
            pressKey(VK_ESCAPE);
        } else {
            SendMessageW(chooser->hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
            settle();
        }
        EXPECT_EQ(window_->folderChooser(), nullptr);
        EXPECT_EQ(textOfWindow(window_->text2(0)), U"keep");
    }
}

TEST_F(FmPathTest, EnterConfirmsTheOpenFolder) {
    FmPath* chooser = openChooser(0);
    ASSERT_NE(chooser, nullptr);
    clickLine(*chooser, alpha_, true);
    SetFocus(chooser->dir1());
    pressKey(VK_RETURN);
    EXPECT_EQ(window_->folderChooser(), nullptr);
    EXPECT_EQ(textOfWindow(window_->text1(0)), alpha_);
}

TEST_F(FmPathTest, TheKeysStartInTheListAndEnterOpensTheLineThatIsHighlighted) {
    FmPath* chooser = openChooser(0);
    ASSERT_NE(chooser, nullptr);
    HWND list = chooser->dir1();
    EXPECT_EQ(GetFocus(), list);

    type(U"b"); // the letter typed highlights beta
    const LRESULT highlighted = SendMessageW(list, LB_GETCURSEL, 0, 0);
    EXPECT_EQ(highlighted, lineOf(*chooser, here_ + U"\\beta"));
    EXPECT_EQ(chooser->path(), here_);
    // Enter opens the highlighted folder when it is not the open one, and the chooser stays up.
    // The highlight then rests on beta's own line, with its parent above.
    pressKey(VK_RETURN);
    EXPECT_EQ(chooser->path(), here_ + U"\\beta");
    EXPECT_EQ(window_->folderChooser(), chooser);

    pressKey(VK_UP); // the folder above it
    pressKey(VK_RETURN);
    EXPECT_EQ(chooser->path(), here_);
    EXPECT_EQ(GetFocus(), list);

    // On the open folder, Enter is OK.
    pressKey(VK_RETURN);
    EXPECT_EQ(window_->folderChooser(), nullptr);
    EXPECT_EQ(textOfWindow(window_->text1(0)), here_);
}

TEST_F(FmPathTest, TheDriveListShowsTheDriveOfTheFolderListed) {
    // alpha serves as a second drive nested in the first, so alpha\inner lies under both roots and
    // the longer match has to win: index 1. The current folder lies under the first alone: index
    // 0.
    drives_ = {drives_.front(), alpha_};
    win32::setWindowText(window_->text1(0), alpha_ + U"\\inner");
    FmPath* chooser = openChooser(0);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(SendMessageW(chooser->drive1(), CB_GETCURSEL, 0, 0), 1);
    clickLine(*chooser, here_, true); // an ancestor on the other drive
    EXPECT_EQ(chooser->path(), here_);
    EXPECT_EQ(SendMessageW(chooser->drive1(), CB_GETCURSEL, 0, 0), 0);
    clickLine(*chooser, alpha_, true);
    EXPECT_EQ(SendMessageW(chooser->drive1(), CB_GETCURSEL, 0, 0), 1);
    click(chooser->command2());
}

TEST_F(FmPathTest, ASecondPressWhileOpenServesTheLastButtonWithoutReloading) {
    // With beta in this field, a reload on the second press would show: the path would become beta
    // instead of staying at alpha.
    win32::setWindowText(window_->text2(0), here_ + U"\\beta");
    FmPath* chooser = openChooser(0);
    ASSERT_NE(chooser, nullptr);
    clickLine(*chooser, alpha_, true);

    EXPECT_EQ(openChooser(1), chooser);
    EXPECT_EQ(window_->pickerTarget(), 2);
    EXPECT_EQ(chooser->path(), alpha_); // not moved to the destination's folder
    pressOk(*chooser);
    EXPECT_EQ(textOfWindow(window_->text2(0)), alpha_);
    EXPECT_EQ(textOfWindow(window_->text1(0)), U"");

    // Closed, the next press loads afresh.
    FmPath* again = openChooser(0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->path(), here_);
    click(again->command2());
}

TEST_F(FmPathTest, ADriveThatCannotBeReadIsRefusedSilently) {
    const Text other = textOf(makeFolder("mnt\\usb"));
    makeFolder("mnt\\usb\\odds");
    // Entry 0 is the drive of the open folder, 1 does not exist and 2 is an existing folder used
    // as a drive root.
    drives_ = {drives_.front(), here_ + U"\\no-such-drive", other};
    FmPath* chooser = openChooser(0);
    ASSERT_NE(chooser, nullptr);
    clickLine(*chooser, alpha_, true);
    HWND drives = chooser->drive1();
    ASSERT_EQ(SendMessageW(drives, CB_GETCOUNT, 0, 0), 3);
    ASSERT_EQ(SendMessageW(drives, CB_GETCURSEL, 0, 0), 0);

    SetFocus(drives);
    pressKey(VK_DOWN); // the unreadable one
    EXPECT_EQ(SendMessageW(drives, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(chooser->previousDrive(), drives_.front());
    EXPECT_EQ(chooser->path(), alpha_);
    EXPECT_TRUE(boxes.shown.empty());

    // CB_SETCURSEL moves the selection without a CBN_SELCHANGE, so the chooser is not notified.
    // Starting from entry 1, a single arrow key then lands on 2.
    SendMessageW(drives, CB_SETCURSEL, 1, 0);
    pressKey(VK_DOWN); // a readable one opens at its root
    EXPECT_EQ(SendMessageW(drives, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(chooser->previousDrive(), other);
    EXPECT_EQ(chooser->path(), other);

    SendMessageW(drives, CB_SETCURSEL, 1, 0);
    pressKey(VK_UP); // back: the folder last open there
    EXPECT_EQ(SendMessageW(drives, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(chooser->path(), alpha_);
    pressOk(*chooser);
    EXPECT_EQ(textOfWindow(window_->text1(0)), alpha_);
}

TEST_F(FmPathTest, TheChooserClosesWithTheMainWindow) {
    FmPath* chooser = openChooser(0);
    ASSERT_NE(chooser, nullptr);
    // Copied before the close, so the check afterwards needs the handle alone. Windows destroys an
    // owned window along with its owner.
    HWND chooserWindow = chooser->hwnd();
    clickLine(*chooser, alpha_, true);
    SendMessageW(window_->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(chooserWindow));
    // The chooser's OK never came, so the field stays as loaded.
    EXPECT_EQ(loadSettings(paths().settingsPath).folders.spatPath, U"");
}

TEST(DriveList, LogicalDrivesAreRootsInLetterOrderAndShowAsLetters) {
    const std::vector<Text> drives = win32::logicalDrives();
    ASSERT_FALSE(drives.empty());
    for (std::size_t i = 0; i < drives.size(); ++i) {
        // Asserted before substr(1), which would throw on an empty text. The strict comparison
        // below also rules out duplicates.
        ASSERT_EQ(drives[i].size(), 3u);
        EXPECT_EQ(drives[i].substr(1), U":\\");
        if (i > 0) {
            EXPECT_LT(drives[i - 1], drives[i]);
        }
    }
    // A letter root is shown in lower case without its backslash; a share has no letter and is
    // shown unchanged.
    EXPECT_EQ(win32::driveLine(U"C:\\"), U"c:");
    EXPECT_EQ(win32::driveLine(U"\\\\server\\share\\"), U"\\\\server\\share\\");
}

} // namespace
} // namespace oddsconv::test
