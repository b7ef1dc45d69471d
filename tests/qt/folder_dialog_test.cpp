// The Qt folder dialog: built from its form, its lists worked with the mouse
// and the keys.
#include "qt/folder_dialog.hpp"

#include "frontend/folder_dialog_form.hpp"
#include "qt/directory_list.hpp"
#include "qt/qt_text.hpp"
#include "qt/twips.hpp"
#include "qt_fixture.hpp"

#include <QAccessible>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace oddsconv::test {
namespace {

using namespace Qt::StringLiterals;
using qt::DirectoryList;
using qt::FolderDialog;
using qt::toQString;

// Drives the folder dialog through real mouse and key events on a running main window, then checks
// the open path, the drive list and the text left in the field. The fixture starts the window over
// a small folder tree and feeds it a drive list held in drives_, which a test may replace before
// it opens the dialog. A test then presses a browse button, works the list by folder name and ends
// with OK, Cancel, Escape or the close box. The dialog belongs to the window and is gone after
// closing, so its pointer is good only until then.
class FolderDialogTest : public FolderTreeTest<QtWindowTest> {
protected:
    void SetUp() override {
        FolderTreeTest::SetUp();
        window_ = start();
        drives_ = {U"/"};
        // The lambda reads drives_ when it is called, so a test that assigns drives_ before
        // openDialog gets its own drives listed.
        window_->setDriveSource([this] { return drives_; });
    }
    void TearDown() override {
        // Teardown runs in the reverse of SetUp: the window is destroyed before the base fixture
        // cleans up.
        window_->close();
        window_.reset();
        FolderTreeTest::TearDown();
    }

    // Buttons 0 and 1 belong to the SPAT4 pane, 2 and 3 to the D-net pane; the index is not
    // checked.
    QLineEdit* field(int button) const {
        return window_->field(kFolderFields[std::size_t(button)]);
    }

    // Presses a "..." button as a user can: on its pane, shown first.
    FolderDialog* openDialog(int button) {
        window_->menuEntry(button < 2 ? MenuRole::ShowSpat4 : MenuRole::ShowDnet)->trigger();
        QTest::mouseClick(window_->browseButton(button), Qt::LeftButton);
        FolderDialog* dialog = window_->folderDialog();
        // ASSERT_NE cannot be used in a function that returns a value, so callers repeat the null
        // check with an ASSERT before they use the dialog.
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(dialog->isVisible());
        }
        return dialog;
    }

    // The line of the directory list that names the folder.
    static QTreeWidgetItem* lineOf(FolderDialog& dialog, TextView folder) {
        // Walks the whole tree and compares complete paths, so the folder must be spelt exactly as
        // the list holds it. A missing line fails the test but does not end it, and the caller
        // gets null.
        for (QTreeWidgetItemIterator it(dialog.directoryList()); *it; ++it) {
            if (DirectoryList::folderOf(*it) == folder)
                return *it;
        }
        ADD_FAILURE() << "no line for " << toUtf8(folder);
        return nullptr;
    }

    void click(FolderDialog& dialog, TextView folder, bool twice) {
        QTreeWidgetItem* line = lineOf(dialog, folder);
        if (!line)
            return;
        DirectoryList* list = dialog.directoryList();
        // visualItemRect answers in viewport coordinates, which is why the mouse events go to the
        // viewport and not to the list itself.
        const QPoint at = list->visualItemRect(line).center();
        // A double-click arrives as press, release, double-click, release.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice) {
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        }
        settle();
    }

    void pressOk(FolderDialog& dialog) {
        QTest::mouseClick(dialog.control(ControlRole::FolderOk), Qt::LeftButton);
        settle(); // the closed dialog is deleted
        // The reference passed in is dangling from here on; anything a test wants from the dialog
        // must be read before OK is pressed.
        EXPECT_EQ(window_->folderDialog(), nullptr);
    }

    std::unique_ptr<qt::MainWindow> window_;
};

TEST_F(FolderDialogTest, TheDialogIsBuiltFromItsFormAndLeavesTheMainWindowUsable) {
    FolderDialog* dialog = openDialog(0);
    ASSERT_NE(dialog, nullptr);
    const WindowForm& form = folderDialogForm();
    EXPECT_EQ(dialog->windowTitle(), toQString(form.caption));
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->size(), qt::twipsSize(form.clientWidth, form.clientHeight));
    // The form's corner is an offset from the primary screen, whose own top left need not be 0,0
    // on a desktop with several screens.
    const QPoint corner = QGuiApplication::primaryScreen()->geometry().topLeft() +
                          qt::twipsRect(form.corner).topLeft();
    EXPECT_EQ(dialog->geometry().topLeft(), corner);
    for (const ControlForm& control : form.controls) {
        QWidget* widget = dialog->control(control.role);
        EXPECT_EQ(widget->geometry(), qt::twipsRect(control.rect));
        // The cast gives null for the lists, so captions are compared for push buttons alone while
        // the geometry is compared for every control.
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), toQString(control.caption));
        }
    }
    // Qt on Linux names a combo box by its current text (or a label's
    // relation) whatever its own name; the name is there for other systems.
    EXPECT_EQ(dialog->driveList()->accessibleName(), toQString(U"ﾄﾞﾗｲﾌﾞ"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(dialog->directoryList());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), toQString(U"ﾌｫﾙﾀﾞ一覧"));
    QTest::mouseClick(dialog->control(ControlRole::FolderCancel), Qt::LeftButton);
}

TEST_F(FolderDialogTest, DoubleClickOpensAFolderAndASingleClickOnlyHighlightsIt) {
    FolderDialog* dialog = openDialog(0);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->presenter().path(), here_);

    // A single click leaves the open path at here_, while the double-click on alpha_ moves it
    // there and lists its subfolder. The last click highlights inner without opening it, so OK
    // must write alpha_: the field takes the open folder, not the highlighted one.
    click(*dialog, here_ + U"/beta", false);
    EXPECT_EQ(dialog->presenter().path(), here_);
    click(*dialog, alpha_, true);
    EXPECT_EQ(dialog->presenter().path(), alpha_);
    EXPECT_NE(lineOf(*dialog, alpha_ + U"/inner"), nullptr);
    click(*dialog, alpha_ + U"/inner", false);
    pressOk(*dialog);
    EXPECT_EQ(field(0)->text(), toQString(alpha_));
}

TEST_F(FolderDialogTest, AncestorsAreListedAndOpenByDoubleClick) {
    FolderDialog* dialog = openDialog(1);
    ASSERT_NE(dialog, nullptr);
    click(*dialog, U"/", true);
    EXPECT_EQ(dialog->presenter().path(), U"/");
    pressOk(*dialog);
    EXPECT_EQ(field(1)->text(), QStringLiteral("/"));
}

TEST_F(FolderDialogTest, CancelEscapeAndTheCloseBoxLeaveTheFieldAsItWas) {
    enum class Way { Cancel, Escape, CloseBox };
    for (const Way way : {Way::Cancel, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        // Set again on each pass, so that one way of closing cannot hide a change made by the one
        // before.
        field(1)->setText(QStringLiteral("keep"));
        FolderDialog* dialog = openDialog(1);
        ASSERT_NE(dialog, nullptr);
        // Opening another folder first makes the dialog's path differ from the field; a wrongly
        // accepted dialog would then show up as alpha_ in place of "keep".
        click(*dialog, alpha_, true);
        ASSERT_EQ(dialog->presenter().path(), alpha_);
        if (way == Way::Cancel)
            QTest::mouseClick(dialog->control(ControlRole::FolderCancel), Qt::LeftButton);
        else if (way == Way::Escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        settle();
        EXPECT_EQ(window_->folderDialog(), nullptr);
        EXPECT_EQ(field(1)->text(), QStringLiteral("keep"));
    }
}

TEST_F(FolderDialogTest, ADriveThatCannotBeReadIsRefusedSilently) {
    const Text other = textOf(makeFolder("mnt/usb"));
    makeFolder("mnt/usb/odds");
    // Index 0 is the root, index 1 a path that does not exist, and index 2 a real folder that
    // plays the part of a mounted drive.
    drives_ = {U"/", here_ + U"/no-such-mount", other};
    FolderDialog* dialog = openDialog(0);
    ASSERT_NE(dialog, nullptr);
    click(*dialog, alpha_, true);
    QComboBox* drives = dialog->driveList();
    ASSERT_EQ(drives->count(), 3);
    ASSERT_EQ(drives->currentIndex(), 0);

    // Down moves from 0 to 1, the drive is refused, and the selection falls back to 0 with the
    // open folder kept and no message box shown.
    QTest::keyClick(drives, Qt::Key_Down); // the unreadable one
    EXPECT_EQ(drives->currentIndex(), 0);
    EXPECT_EQ(dialog->presenter().previousDrive(), U"/");
    EXPECT_EQ(dialog->presenter().path(), alpha_);
    EXPECT_TRUE(boxes.shown.empty());

    // Setting the index in code does not set off the refusal, so the selection rests on 1 and the
    // next Down reaches 2. The same step further down lets Up go from 1 to 0.
    drives->setCurrentIndex(1);
    QTest::keyClick(drives, Qt::Key_Down); // a readable one opens at its root
    EXPECT_EQ(drives->currentIndex(), 2);
    EXPECT_EQ(dialog->presenter().previousDrive(), other);
    EXPECT_EQ(dialog->presenter().path(), other);

    drives->setCurrentIndex(1);
    QTest::keyClick(drives, Qt::Key_Up); // back: the folder last open there
    EXPECT_EQ(drives->currentIndex(), 0);
    // Returning to the root drive brings back alpha_, the folder open there before the switch, and
    // not "/".
    EXPECT_EQ(dialog->presenter().path(), alpha_);
    pressOk(*dialog);
    EXPECT_EQ(field(0)->text(), toQString(alpha_));
}

TEST_F(FolderDialogTest, TheKeysStartInTheListAndEnterOpensTheLineThatIsHighlighted) {
    FolderDialog* dialog = openDialog(0);
    ASSERT_NE(dialog, nullptr);
    DirectoryList* list = dialog->directoryList();
    EXPECT_EQ(dialog->focusWidget(), list);

    QTest::keyClicks(list, u"be"_s); // the letters typed highlight beta
    EXPECT_EQ(DirectoryList::folderOf(list->currentItem()), here_ + U"/beta");
    EXPECT_EQ(dialog->presenter().path(), here_);
    // Return on a highlighted line that is not the open folder opens it and leaves the dialog up.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(dialog->presenter().path(), here_ + U"/beta");
    EXPECT_EQ(window_->folderDialog(), dialog);

    // The highlight is on beta after it was opened, so Up lands on its parent here_. The keypad's
    // Enter has a key code of its own and must open the line just as Return does.
    QTest::keyClick(list, Qt::Key_Up); // the folder above it
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialog->presenter().path(), here_);

    // On the open folder, Enter is OK.
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    EXPECT_EQ(window_->folderDialog(), nullptr);
    EXPECT_EQ(field(0)->text(), toQString(here_));
}

TEST_F(FolderDialogTest, TheDriveListShowsTheDriveOfTheFolderListed) {
    // Both drives contain alpha_/inner, since "/" is a prefix of every absolute path; the deeper
    // one, alpha_, must be shown. Opening here_, which lies outside alpha_, switches the list to
    // index 0, and opening alpha_ again switches it back to 1.
    drives_ = {U"/", alpha_};
    field(0)->setText(toQString(alpha_ + U"/inner"));
    FolderDialog* dialog = openDialog(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->driveList()->currentText(), toQString(alpha_));
    click(*dialog, here_, true); // an ancestor on the other drive
    EXPECT_EQ(dialog->presenter().path(), here_);
    EXPECT_EQ(dialog->driveList()->currentIndex(), 0);
    click(*dialog, alpha_, true);
    EXPECT_EQ(dialog->driveList()->currentIndex(), 1);
    QTest::mouseClick(dialog->control(ControlRole::FolderCancel), Qt::LeftButton);
}

// Needs no window, so it runs without the fixture. The mounts differ between machines, hence only
// the first entry is compared, after a check that front() has something to return.
TEST(DriveList, MountedFileSystemsStartWithTheRoot) {
    const std::vector<Text> drives = qt::mountedFileSystems();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front(), U"/");
}

} // namespace
} // namespace oddsconv::test
