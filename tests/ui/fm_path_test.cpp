/*
 * Exercises the folder chooser as opened from the main window's four "..." buttons, over a small
 * real folder tree and a list of drives that the tests can change. A test sets fields or drives
 * first, opens the chooser, moves about in it by mouse or keys, and ends it by OK, by cancelling
 * or by closing a window. What counts in the end is the text in the field the chooser serves. The
 * chooser is deleted once it has closed and events have run, so pointers to it are good only until
 * then.
 */
#include "ui/fm_path.hpp"

#include "ui/directory_list.hpp"
#include "ui/qt_text.hpp"
#include "ui_fixture.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace oddsconv::test {
namespace {

using namespace Qt::StringLiterals;

class FmPathTest : public UiTest {
protected:
    // The base set-up comes first because the folders are made inside the test folder it provides.
    // The tests also rely on that being the current folder: they find beta as here_ plus /beta.
    void SetUp() override {
        UiTest::SetUp();
        here_ = textOf(std::filesystem::current_path());
        alpha_ = textOf(makeFolder("alpha"));
        makeFolder("alpha/inner");
        makeFolder("beta");
        writeSettings({}, 1); // the SPAT4 pane
        window_ = start();
        drives_ = {U"/"};
        // The list is read through this at the time of the call, so a test can assign drives_
        // after set-up, as long as it does so before opening the chooser.
        window_->setDriveSource([this] { return drives_; });
    }
    // The window goes before the base class clears up, while the settings path and drives_, which
    // its drive source refers to, are still there.
    void TearDown() override {
        window_->close();
        window_.reset();
        UiTest::TearDown();
    }

    // Presses a "..." button as a user can: on its pane, shown first.
    FmPath* openChooser(int button) {
        (button < 2 ? window_->menuSpat() : window_->menuDnet())->trigger();
        // Buttons 0 and 1 are on the SPAT4 pane, 2 and 3 on the D-net pane. The pane is switched
        // first, since a mouse click is meant for a button that can be seen.
        QTest::mouseClick(window_->command2(button), Qt::LeftButton);
        FmPath* chooser = window_->folderChooser();
        EXPECT_NE(chooser, nullptr);
        if (chooser) {
            EXPECT_TRUE(chooser->isVisible());
        }
        return chooser;
    }

    // The line of the directory list that names the folder.
    static QTreeWidgetItem* lineOf(FmPath& chooser, TextView folder) {
        // Walks the whole tree, nested lines included, and compares full paths, as the text of a
        // line alone could be the same for two folders.
        for (QTreeWidgetItemIterator it(chooser.dir1()); *it; ++it) {
            if (DirectoryList::folderOf(*it) == folder)
                return *it;
        }
        // Records the failure but does not end the test; the caller gets null and must check for
        // it.
        ADD_FAILURE() << "no line for " << toUtf8(folder);
        return nullptr;
    }

    static void click(FmPath& chooser, TextView folder, bool twice) {
        QTreeWidgetItem* line = lineOf(chooser, folder);
        if (!line)
            return;
        DirectoryList* list = chooser.dir1();
        // visualItemRect() gives viewport coordinates, which is why the events below go to the
        // viewport and not to the list itself. The point is taken once, before the first press, so
        // both halves of a double-click land on the same spot.
        const QPoint at = list->visualItemRect(line).center();
        // A double-click arrives as press, release, double-click, release.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice) {
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        }
        settle();
    }

    // Accepts the chooser and waits until it is gone. The reference passed in is dead afterwards,
    // so anything needed from the chooser has to be read before the call.
    void pressOk(FmPath& chooser) {
        QTest::mouseClick(chooser.command1(), Qt::LeftButton);
        settle(); // the closed chooser is deleted
        EXPECT_EQ(window_->folderChooser(), nullptr);
    }

    Text here_;
    Text alpha_;
    std::vector<Text> drives_;
    std::unique_ptr<FmMain> window_;
};

// Covers how a field's text becomes the starting folder, and that OK writes the folder back in its
// full form.
TEST_F(FmPathTest, OpensInTheFieldsFolderOrElseInTheCurrentFolder) {
    const auto file = folder() / "not-a-folder.txt";
    writeBytes(file, "x");
    struct Case {
        int button;
        Text field;
        Text opened;
    };
    // The first three texts all lead to alpha: a trailing slash is dropped, and alpha/inner/.. is
    // taken from the current folder and reduced. A missing folder, an empty field and the path of
    // a file each give the current folder instead.
    const Case cases[] = {
        {0, alpha_, alpha_},
        {1, alpha_ + U"/", alpha_},
        {2, U"alpha/inner/..", alpha_}, // relative to the current folder
        {3, here_ + U"/no-such-folder", here_},
        {0, U"", here_},
        {1, textOf(file), here_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.field));
        // In the order of the buttons, so that c.button picks the field the button serves.
        QLineEdit* fields[] = {window_->text1(0), window_->text2(0), window_->text1(1),
                               window_->text2(1)};
        QLineEdit* field = fields[c.button];
        field->setText(toQString(c.field));
        FmPath* chooser = openChooser(c.button);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(window_->pickerTarget(), c.button + 1);
        EXPECT_EQ(chooser->path(), c.opened);
        EXPECT_EQ(chooser->drive1()->currentText(), QStringLiteral("/"));
        pressOk(*chooser);
        // OK without any move still replaces the text: alpha/inner/.. becomes the full path of
        // alpha.
        EXPECT_EQ(field->text(), toQString(c.opened));
    }
}

TEST_F(FmPathTest, DoubleClickOpensAFolderAndASingleClickOnlyHighlightsIt) {
    FmPath* chooser = openChooser(0);
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->path(), here_);

    click(*chooser, here_ + U"/beta", false);
    EXPECT_EQ(chooser->path(), here_);
    click(*chooser, alpha_, true);
    EXPECT_EQ(chooser->path(), alpha_);
    EXPECT_NE(lineOf(*chooser, alpha_ + U"/inner"), nullptr);
    // inner is highlighted but not opened, so OK must return alpha, the folder that is open.
    click(*chooser, alpha_ + U"/inner", false);
    pressOk(*chooser);
    EXPECT_EQ(window_->text1(0)->text(), toQString(alpha_));
}

// The root is the extreme case of an ancestor: its path has to stay a single slash, in the chooser
// and in the field.
TEST_F(FmPathTest, AncestorsAreListedAndOpenByDoubleClick) {
    FmPath* chooser = openChooser(1);
    ASSERT_NE(chooser, nullptr);
    click(*chooser, U"/", true);
    EXPECT_EQ(chooser->path(), U"/");
    pressOk(*chooser);
    EXPECT_EQ(window_->text2(0)->text(), QStringLiteral("/"));
}

TEST_F(FmPathTest, CancelEscapeAndTheCloseBoxLeaveTheFieldAsItWas) {
    enum class Way { Cancel, Escape, CloseBox };
    for (const Way way : {Way::Cancel, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        window_->text2(0)->setText(QStringLiteral("keep"));
        FmPath* chooser = openChooser(1);
        ASSERT_NE(chooser, nullptr);
        // Moves away from the starting folder first, so there is a choice to throw away. If
        // closing counted as OK, the field would hold alpha instead of keep.
        click(*chooser, alpha_, true);
        ASSERT_EQ(chooser->path(), alpha_);
        if (way == Way::Cancel)
            QTest::mouseClick(chooser->command2(), Qt::LeftButton);
        else if (way == Way::Escape)
            QTest::keyClick(chooser, Qt::Key_Escape);
        else
            chooser->close();
        settle();
        EXPECT_EQ(window_->folderChooser(), nullptr);
        EXPECT_EQ(window_->text2(0)->text(), QStringLiteral("keep"));
    }
}

TEST_F(FmPathTest, ASecondPressWhileOpenServesTheLastButtonWithoutReloading) {
    // The destination names beta so that a reload on the second press would be noticed: the
    // chooser would then stand in beta, not in alpha.
    window_->text2(0)->setText(toQString(here_ + U"/beta"));
    FmPath* chooser = openChooser(0);
    ASSERT_NE(chooser, nullptr);
    click(*chooser, alpha_, true);

    // The same chooser is reused and only its target changes, from 1 to 2. OK then fills the
    // destination and leaves the source empty.
    EXPECT_EQ(openChooser(1), chooser);
    EXPECT_EQ(window_->pickerTarget(), 2);
    EXPECT_EQ(chooser->path(), alpha_); // not moved to the destination's folder
    pressOk(*chooser);
    EXPECT_EQ(window_->text2(0)->text(), toQString(alpha_));
    EXPECT_TRUE(window_->text1(0)->text().isEmpty());

    // Closed, the next press loads afresh.
    FmPath* again = openChooser(0);
    ASSERT_NE(again, nullptr);
    // The source field is still empty, so the new chooser starts in the current folder and not in
    // alpha, where the last one ended.
    EXPECT_EQ(again->path(), here_);
    QTest::mouseClick(again->command2(), Qt::LeftButton);
}

TEST_F(FmPathTest, ADriveThatCannotBeReadIsRefusedSilently) {
    const Text other = textOf(makeFolder("mnt/usb"));
    makeFolder("mnt/usb/odds");
    // Index 0 is the root, 1 a folder that does not exist and 2 a real folder standing in for a
    // mounted drive.
    drives_ = {U"/", here_ + U"/no-such-mount", other};
    FmPath* chooser = openChooser(0);
    ASSERT_NE(chooser, nullptr);
    click(*chooser, alpha_, true);
    QComboBox* drives = chooser->drive1();
    ASSERT_EQ(drives->count(), 3);
    ASSERT_EQ(drives->currentIndex(), 0);

    QTest::keyClick(drives, Qt::Key_Down); // the unreadable one
    // The refusal puts the box back on the root and keeps the open folder, with no message.
    EXPECT_EQ(drives->currentIndex(), 0);
    EXPECT_EQ(chooser->previousDrive(), U"/");
    EXPECT_EQ(chooser->path(), alpha_);
    EXPECT_TRUE(boxes.shown.empty());

    // Setting the index in code does not count as a user's choice, so the box stays on 1. Only
    // from there can Down reach 2; from 0 it would meet the unreadable drive again.
    drives->setCurrentIndex(1);
    QTest::keyClick(drives, Qt::Key_Down); // a readable one opens at its root
    EXPECT_EQ(drives->currentIndex(), 2);
    EXPECT_EQ(chooser->previousDrive(), other);
    EXPECT_EQ(chooser->path(), other);

    drives->setCurrentIndex(1);
    QTest::keyClick(drives, Qt::Key_Up); // back: the folder last open there
    EXPECT_EQ(drives->currentIndex(), 0);
    // Each drive keeps its own last folder: going back to the root drive returns to alpha, not to
    // the root itself.
    EXPECT_EQ(chooser->path(), alpha_);
    pressOk(*chooser);
    EXPECT_EQ(window_->text1(0)->text(), toQString(alpha_));
}

TEST_F(FmPathTest, TheKeysStartInTheListAndEnterOpensTheLineThatIsHighlighted) {
    FmPath* chooser = openChooser(0);
    ASSERT_NE(chooser, nullptr);
    DirectoryList* list = chooser->dir1();
    EXPECT_EQ(chooser->focusWidget(), list);

    // Typing moves the highlight only; the path stays the same until Enter opens the line.
    QTest::keyClicks(list, u"be"_s); // the letters typed highlight beta
    EXPECT_EQ(DirectoryList::folderOf(list->currentItem()), here_ + U"/beta");
    EXPECT_EQ(chooser->path(), here_);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(chooser->path(), here_ + U"/beta");
    EXPECT_EQ(window_->folderChooser(), chooser);

    QTest::keyClick(list, Qt::Key_Up); // the folder above it
    // The Enter key of the keypad opens a line just as Return does.
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(chooser->path(), here_);

    // On the open folder, Enter is OK.
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    EXPECT_EQ(window_->folderChooser(), nullptr);
    EXPECT_EQ(window_->text1(0)->text(), toQString(here_));
}

TEST_F(FmPathTest, TheDriveListShowsTheDriveOfTheFolderListed) {
    // alpha lies inside the root, so a path below it fits both drives. The closer one must be
    // shown: alpha/inner belongs to alpha, while its parent here_ belongs to the root.
    drives_ = {U"/", alpha_};
    window_->text1(0)->setText(toQString(alpha_ + U"/inner"));
    FmPath* chooser = openChooser(0);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->drive1()->currentText(), toQString(alpha_));
    click(*chooser, here_, true); // an ancestor on the other drive
    EXPECT_EQ(chooser->path(), here_);
    EXPECT_EQ(chooser->drive1()->currentIndex(), 0);
    click(*chooser, alpha_, true);
    EXPECT_EQ(chooser->drive1()->currentIndex(), 1);
    QTest::mouseClick(chooser->command2(), Qt::LeftButton);
}

TEST_F(FmPathTest, TheChooserClosesWithTheMainWindow) {
    FmPath* chooser = openChooser(0);
    ASSERT_NE(chooser, nullptr);
    click(*chooser, alpha_, true);
    window_->close();
    // Hidden at once, but deleted only when events run, so the pointer may still be used here and
    // no longer after settle().
    EXPECT_FALSE(chooser->isVisible());
    settle();
    EXPECT_EQ(window_->folderChooser(), nullptr);
    // The chooser's OK never came, so the field stays as loaded.
    EXPECT_EQ(loadSettings(paths().settingsPath).folders.spatPath, U"");
}

// Needs no window and asks the real system, whose mounts differ between machines, so the root in
// first place is all it can expect.
TEST(DriveList, MountedFileSystemsStartWithTheRoot) {
    const std::vector<Text> drives = mountedFileSystems();
    // Ends the test on an empty list, as front() on an empty vector is undefined.
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front(), U"/");
}

} // namespace
} // namespace oddsconv::test
