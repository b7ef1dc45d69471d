// The Win32 folder dialog: built from its form, its lists worked with the
// mouse and the keys.
#include "win32/folder_dialog.hpp"

#include "frontend/folder_dialog_form.hpp"
#include "win32/layout.hpp"
#include "win32_fixture.hpp"

namespace oddsconv::test {
namespace {

using win32::FolderDialog;

// Runs each test against a real main window and reaches the folder dialog through it. A test may
// change drives_ or a field's text, but has to do so before openDialog for the new dialog to start
// from it.
class FolderDialogTest : public FolderTreeTest<Win32WindowTest> {
protected:
    void SetUp() override {
        FolderTreeTest::SetUp();
        window_ = start();
        drives_ = {textOf(std::filesystem::current_path().root_path())};
        // The lambda reads drives_ at each call instead of keeping a copy, so a test can replace
        // the list after SetUp.
        window_->setDriveSource([this] { return drives_; });
    }
    void TearDown() override {
        // A test may already have closed the window. The window object goes before the base
        // class's TearDown, the reverse of the order in SetUp.
        if (window_->isOpen())
            SendMessageW(window_->hwnd(), WM_CLOSE, 0, 0);
        window_.reset();
        FolderTreeTest::TearDown();
    }

    // Buttons and folder fields share one index, 0 to 3, so field(1) is the field that the dialog
    // opened by button 1 fills.
    HWND field(int button) const {
        return window_->field(kFolderFields[static_cast<std::size_t>(button)]);
    }

    // Presses a "..." button as a user can: on its pane, shown first.
    FolderDialog* openDialog(int button) {
        // Buttons 0 and 1 are on the SPAT4 pane, 2 and 3 on the D-net pane.
        chooseMenu(*window_, button < 2 ? MenuRole::ShowSpat4 : MenuRole::ShowDnet);
        click(window_->browseButton(button));
        FolderDialog* dialog = window_->folderDialog();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(IsWindowVisible(dialog->hwnd()));
        }
        // May be null, as the checks above don't stop the test; callers assert on it. The window
        // hands out the pointer, and it must not be used once the dialog has closed.
        return dialog;
    }

    // The line of the directory list that names the folder, or -1.
    static int lineOf(const FolderDialog& dialog, TextView folder) {
        // Compares whole folder paths, not the names shown, so folders of the same name in
        // different places can't be confused.
        const auto& lines = dialog.directoryList().lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].folder == folder)
                return static_cast<int>(i);
        }
        ADD_FAILURE() << "no line for " << toUtf8(folder);
        return -1;
    }

    // A click on a line with the mouse, or a double-click.
    void clickLine(const FolderDialog& dialog, TextView folder, bool twice) {
        const int line = lineOf(dialog, folder);
        if (line < 0)
            return;
        HWND list = dialog.directoryList().handle();
        // Scrolls the line into view first: LB_GETITEMRECT answers in client coordinates, and for
        // a line scrolled out of sight the click would land outside the list.
        SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(line), 0);
        RECT item{};
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(line),
                     reinterpret_cast<LPARAM>(&item));
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(list, WM_LBUTTONUP, 0, at);
        // Windows delivers a double-click as down, up, double-click, up. The single click above is
        // therefore its first half, and the line is already highlighted when the second half
        // arrives.
        if (twice) {
            SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            SendMessageW(list, WM_LBUTTONUP, 0, at);
        }
        settle();
    }

    // The dialog reference is dead after this call, since OK closes the dialog. What was chosen
    // has to be read from the field.
    void pressOk(FolderDialog& dialog) {
        click(dialog.control(ControlRole::FolderOk));
        EXPECT_EQ(window_->folderDialog(), nullptr);
    }

    std::unique_ptr<win32::MainWindow> window_;
};

TEST_F(FolderDialogTest, TheDialogIsBuiltFromItsFormAndLeavesTheMainWindowUsable) {
    FolderDialog* dialog = openDialog(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOfWindow(dialog->hwnd()), U"ﾌｫﾙﾀﾞの指定");
    // An owned window, not a child: it stays above the main window but is placed in screen
    // coordinates.
    EXPECT_EQ(GetWindow(dialog->hwnd(), GW_OWNER), window_->hwnd());
    // Not modal: the main window still takes input.
    EXPECT_TRUE(IsWindowEnabled(window_->hwnd()));
    // The client area 3480 × 4080 twips, at 6045, 1380 from the screen's corner.
    const SIZE client = clientSize(dialog->hwnd());
    // 3480 / 15 = 232 and 4080 / 15 = 272 pixels at 96 DPI.
    EXPECT_EQ(client.cx, 232);
    EXPECT_EQ(client.cy, 272);
    // The form's place is that of the client area, so the client origin is converted to the
    // screen; GetWindowRect would include the frame. 6045 / 15 = 403 and 1380 / 15 = 92.
    POINT origin{0, 0};
    ClientToScreen(dialog->hwnd(), &origin);
    EXPECT_EQ(origin.x, 403);
    EXPECT_EQ(origin.y, 92);
    for (const ControlForm& control : folderDialogForm().controls) {
        SCOPED_TRACE(static_cast<int>(control.role));
        HWND made = dialog->control(control.role);
        const RECT expected = win32::pixelRect(control.rect, 96);
        const POINT at = placeInParent(made);
        EXPECT_EQ(at.x, expected.left);
        EXPECT_EQ(at.y, expected.top);
        if (control.kind == ControlKind::Button) {
            EXPECT_EQ(textOfWindow(made), control.caption);
            EXPECT_EQ(clientSize(made).cx, expected.right - expected.left);
        }
    }
    // Enter presses OK and Esc cancel, as the system's identifiers say.
    EXPECT_EQ(GetDlgCtrlID(dialog->control(ControlRole::FolderOk)), IDOK);
    EXPECT_EQ(GetDlgCtrlID(dialog->control(ControlRole::FolderCancel)), IDCANCEL);
    click(dialog->control(ControlRole::FolderCancel));
}

// One click highlights a line, two open its folder (an ancestor too); OK
// takes the folder open, not the line highlighted.
TEST_F(FolderDialogTest, OneClickHighlightsALineAndADoubleClickOpensItsFolder) {
    const Text root = drives_.front();
    // The rows run in order on one dialog and each starts from the folder the row before left
    // open. The first opens nothing and expects here_, so the dialog must start there; the line
    // for inner is looked up only after alpha_ has been opened.
    const struct {
        Text line;
        bool twice;
        Text open; // after the click
    } clicks[] = {
        {here_ + U"\\beta", false, here_},
        {alpha_, true, alpha_},
        {alpha_ + U"\\inner", false, alpha_},
        {here_, true, here_},
        {alpha_, true, alpha_},
        {root, true, root},
    };
    FolderDialog* dialog = openDialog(1);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->directoryList().lines().front().name, root);
    for (const auto& c : clicks) {
        SCOPED_TRACE(toUtf8(c.line));
        clickLine(*dialog, c.line, c.twice);
        EXPECT_EQ(dialog->presenter().path(), c.open);
    }
    pressOk(*dialog);
    EXPECT_EQ(textOfWindow(field(1)), root);
}

TEST_F(FolderDialogTest, CancelEscapeAndTheCloseBoxLeaveTheFieldAsItWas) {
    enum class Way { Cancel, Escape, CloseBox };
    for (const Way way : {Way::Cancel, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        // Written anew in each round, so that a value left by the round before can't pass for an
        // untouched field.
        win32::setWindowText(field(1), U"keep");
        FolderDialog* dialog = openDialog(1);
        ASSERT_NE(dialog, nullptr);
        // Moves the dialog to another folder first. Otherwise closing it would have no choice to
        // discard, and the check on the field would prove little.
        clickLine(*dialog, alpha_, true);
        ASSERT_EQ(dialog->presenter().path(), alpha_);
        if (way == Way::Cancel) {
            click(dialog->control(ControlRole::FolderCancel));
        } else if (way == Way::Escape) {
            SetFocus(dialog->directoryList().handle());
            pressKey(VK_ESCAPE);
        } else {
            SendMessageW(dialog->hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
            settle();
        }
        EXPECT_EQ(window_->folderDialog(), nullptr);
        EXPECT_EQ(textOfWindow(field(1)), U"keep");
    }
}

TEST_F(FolderDialogTest, EnterConfirmsTheOpenFolder) {
    FolderDialog* dialog = openDialog(0);
    ASSERT_NE(dialog, nullptr);
    // The double-click leaves alpha_ both open and highlighted, which is the state in which Enter
    // confirms instead of opening a line.
    clickLine(*dialog, alpha_, true);
    SetFocus(dialog->directoryList().handle());
    pressKey(VK_RETURN);
    EXPECT_EQ(window_->folderDialog(), nullptr);
    EXPECT_EQ(textOfWindow(field(0)), alpha_);
}

TEST_F(FolderDialogTest, TheKeysStartInTheListAndEnterOpensTheLineThatIsHighlighted) {
    FolderDialog* dialog = openDialog(0);
    ASSERT_NE(dialog, nullptr);
    HWND list = dialog->directoryList().handle();
    EXPECT_EQ(GetFocus(), list);

    type(U"b"); // the letter typed highlights beta
    const LRESULT highlighted = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // Typing only moves the highlight; the path checked next is still here_ until Enter opens the
    // line.
    EXPECT_EQ(highlighted, lineOf(*dialog, here_ + U"\\beta"));
    EXPECT_EQ(dialog->presenter().path(), here_);
    pressKey(VK_RETURN);
    EXPECT_EQ(dialog->presenter().path(), here_ + U"\\beta");
    EXPECT_EQ(window_->folderDialog(), dialog);

    // With beta open, its parent is the line directly above it, so one step up highlights here_.
    pressKey(VK_UP); // the folder above it
    pressKey(VK_RETURN);
    EXPECT_EQ(dialog->presenter().path(), here_);
    EXPECT_EQ(GetFocus(), list);

    // On the open folder, Enter is OK.
    pressKey(VK_RETURN);
    EXPECT_EQ(window_->folderDialog(), nullptr);
    EXPECT_EQ(textOfWindow(field(0)), here_);
}

TEST_F(FolderDialogTest, TheDriveListShowsTheDriveOfTheFolderListed) {
    // A plain folder stands in as the second drive. alpha_\inner lies below both entries, and the
    // list must pick the deeper one, index 1; here_ lies only below the first, index 0.
    drives_ = {drives_.front(), alpha_};
    win32::setWindowText(field(0), alpha_ + U"\\inner");
    FolderDialog* dialog = openDialog(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendMessageW(dialog->driveList(), CB_GETCURSEL, 0, 0), 1);
    clickLine(*dialog, here_, true); // an ancestor on the other drive
    EXPECT_EQ(dialog->presenter().path(), here_);
    EXPECT_EQ(SendMessageW(dialog->driveList(), CB_GETCURSEL, 0, 0), 0);
    clickLine(*dialog, alpha_, true);
    EXPECT_EQ(SendMessageW(dialog->driveList(), CB_GETCURSEL, 0, 0), 1);
    click(dialog->control(ControlRole::FolderCancel));
}

TEST_F(FolderDialogTest, ADriveThatCannotBeReadIsRefusedSilently) {
    // An existing folder plays the readable drive, while the second entry names a folder that is
    // never made. The indices are 0 for the real root, 1 for the unreadable one and 2 for this
    // folder.
    const Text other = textOf(makeFolder("mnt\\usb"));
    makeFolder("mnt\\usb\\odds");
    drives_ = {drives_.front(), here_ + U"\\no-such-drive", other};
    FolderDialog* dialog = openDialog(0);
    ASSERT_NE(dialog, nullptr);
    // Gives the first drive an open folder other than its root, so that the return to it at the
    // end can show that the folder was remembered.
    clickLine(*dialog, alpha_, true);
    HWND drives = dialog->driveList();
    ASSERT_EQ(SendMessageW(drives, CB_GETCOUNT, 0, 0), 3);
    ASSERT_EQ(SendMessageW(drives, CB_GETCURSEL, 0, 0), 0);

    SetFocus(drives);
    pressKey(VK_DOWN); // the unreadable one
    // The refused choice falls back from 1 to 0, with the previous drive and the open folder
    // unchanged and no message box shown.
    EXPECT_EQ(SendMessageW(drives, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(dialog->presenter().previousDrive(), drives_.front());
    EXPECT_EQ(dialog->presenter().path(), alpha_);
    EXPECT_TRUE(boxes.shown.empty());

    // CB_SETCURSEL sends no selection notice, so this puts the selection on the unreadable entry
    // without trying to open it. The key then goes from 1 to 2; from 0 it would only reach the
    // refused entry again.
    SendMessageW(drives, CB_SETCURSEL, 1, 0);
    pressKey(VK_DOWN); // a readable one opens at its root
    EXPECT_EQ(SendMessageW(drives, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(dialog->presenter().previousDrive(), other);
    EXPECT_EQ(dialog->presenter().path(), other);

    // The same silent step in the other direction: from 1, Up reaches 0.
    SendMessageW(drives, CB_SETCURSEL, 1, 0);
    pressKey(VK_UP); // back: the folder last open there
    EXPECT_EQ(SendMessageW(drives, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(dialog->presenter().path(), alpha_);
    pressOk(*dialog);
    EXPECT_EQ(textOfWindow(field(0)), alpha_);
}

TEST(DriveList, LogicalDrivesAreRootsInLetterOrderAndShowAsLetters) {
    const std::vector<Text> drives = win32::logicalDrives();
    ASSERT_FALSE(drives.empty());
    for (std::size_t i = 0; i < drives.size(); ++i) {
        // Three characters each: a letter, a colon and a backslash.
        ASSERT_EQ(drives[i].size(), 3u);
        EXPECT_EQ(drives[i].substr(1), U":\\");
        if (i > 0) {
            // Strictly less, so a drive listed twice fails as well as one out of order.
            EXPECT_LT(drives[i - 1], drives[i]);
        }
    }
    // A letter root is shown in lower case without its backslash; a share's root has no letter and
    // is shown unchanged.
    EXPECT_EQ(win32::driveLine(U"C:\\"), U"c:");
    EXPECT_EQ(win32::driveLine(U"\\\\server\\share\\"), U"\\\\server\\share\\");
}

} // namespace
} // namespace oddsconv::test
