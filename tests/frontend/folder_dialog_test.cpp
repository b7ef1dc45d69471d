// What the folder dialog does for the main window, on windows without a
// toolkit: the folder it opens on, the field its OK fills, a second "..."
// press while it is open, cancel, and its end with the main window.
#include "fake_windows.hpp"
#include "support/window_test.hpp"

#include <gtest/gtest.h>

namespace oddsconv::test {
namespace {

#ifdef _WIN32
const Text kSeparator = U"\\";
#else
const Text kSeparator = U"/";
#endif

class FolderDialogTest : public FolderTreeTest<WindowTest> {
protected:
    void SetUp() override {
        FolderTreeTest::SetUp();
        drives_ = {textOf(std::filesystem::current_path().root_path())};
        window_.emplace(drives_);
    }

    // Presses a "..." button as a user can: on its pane, shown first.
    FakeFolderDialog* openDialog(int button) {
        window_->presenter().menuChosen(button < 2 ? MenuRole::ShowSpat4 : MenuRole::ShowDnet);
        window_->presenter().browsePressed(button);
        FakeFolderDialog* dialog = window_->folderDialog();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    std::optional<FakeMainWindow> window_;
};

TEST_F(FolderDialogTest, OpensInTheFieldsFolderOrElseInTheCurrentFolder) {
    const auto file = folder() / "not-a-folder.txt";
    writeBytes(file, "x");
    struct Case {
        int button;
        Text field;
        Text opened;
    };
    const Case cases[] = {
        {0, alpha_, alpha_},
        {1, alpha_ + kSeparator, alpha_},
        {2, U"alpha" + kSeparator + U"inner" + kSeparator + U"..", alpha_}, // relative
        {3, here_ + kSeparator + U"no-such-folder", here_},
        {0, U"", here_},
        {1, textOf(file), here_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.field));
        const FolderField field = kFolderFields[static_cast<std::size_t>(c.button)];
        window_->replace(field, c.field);
        FakeFolderDialog* dialog = openDialog(c.button);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(window_->logic().pickerTarget(), c.button + 1);
        EXPECT_EQ(dialog->presenter.path(), c.opened);
        EXPECT_EQ(dialog->shownDrive, std::size_t{0});
        dialog->presenter.okPressed();
        EXPECT_EQ(window_->folderDialog(), nullptr);
        EXPECT_EQ(window_->field(field), c.opened);
    }
}

TEST_F(FolderDialogTest, OkTakesTheFolderOpenedLast) {
    FakeFolderDialog* dialog = openDialog(0);
    ASSERT_NE(dialog, nullptr);
    dialog->doubleClick(alpha_);
    dialog->doubleClick(alpha_ + kSeparator + U"inner");
    dialog->doubleClick(here_); // an ancestor
    EXPECT_EQ(dialog->presenter.path(), here_);
    dialog->doubleClick(alpha_);
    dialog->presenter.okPressed();
    EXPECT_EQ(window_->field(FolderField::SpatSource), alpha_);
}

TEST_F(FolderDialogTest, CancelLeavesTheFieldAsItWas) {
    window_->replace(FolderField::SpatDest, U"keep");
    FakeFolderDialog* dialog = openDialog(1);
    ASSERT_NE(dialog, nullptr);
    dialog->doubleClick(alpha_);
    dialog->presenter.cancelPressed();
    EXPECT_EQ(window_->folderDialog(), nullptr);
    EXPECT_EQ(window_->field(FolderField::SpatDest), U"keep");
}

TEST_F(FolderDialogTest, ASecondPressWhileOpenServesTheLastButtonWithoutReloading) {
    window_->replace(FolderField::SpatDest, here_ + kSeparator + U"beta");
    FakeFolderDialog* dialog = openDialog(0);
    ASSERT_NE(dialog, nullptr);
    dialog->doubleClick(alpha_);

    EXPECT_EQ(openDialog(1), dialog);
    EXPECT_EQ(dialog->raised, 2);
    EXPECT_EQ(window_->logic().pickerTarget(), 2);
    EXPECT_EQ(dialog->presenter.path(), alpha_); // not moved to the destination's folder
    dialog->presenter.okPressed();
    EXPECT_EQ(window_->field(FolderField::SpatDest), alpha_);
    EXPECT_EQ(window_->field(FolderField::SpatSource), U"");

    // Closed, the next press loads afresh.
    FakeFolderDialog* again = openDialog(0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->presenter.path(), here_);
}

TEST_F(FolderDialogTest, TheDialogClosesWithTheMainWindow) {
    FakeFolderDialog* dialog = openDialog(0);
    ASSERT_NE(dialog, nullptr);
    dialog->doubleClick(alpha_);
    window_->closeBox();
    EXPECT_EQ(window_->folderDialog(), nullptr);
    // The dialog's OK never came, so the field stays as loaded.
    EXPECT_EQ(loadSettings(paths().settingsPath).folders.spatPath, U"");
}

} // namespace
} // namespace oddsconv::test
