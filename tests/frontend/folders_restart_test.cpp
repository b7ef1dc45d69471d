// Folders with characters that Shift_JIS lacks (𠮷, an emoji) survive a
// restart of the window: what both front ends show is what the window's
// logic loads, and its run converts from them.
#include "frontend/main_window_logic.hpp"

#include "engine/test_support.hpp"
#include "tools/sample_data.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;

TEST(FoldersRestart, FoldersOutsideShiftJisComeBackAndConvert) {
    test::TempFolder root;
    const fs::path source = root / "𠮷田 SPAT4";
    const fs::path dest = root / "😀 オッズ";
    ASSERT_TRUE(sample::writeSampleFolder(source, {sample::Layout::Spat4, 1, 1, 1}));
    const auto settingsPath = root / "QB57.ini";
    const FolderTexts typed{test::textOf(source), test::textOf(dest), U"/𠮷/D-net", U"/😀"};
    {
        MainWindowLogic window(builtInVenues(), settingsPath);
        window.load();
        window.choosePane(Pane::Spat4);
        window.saveOnce(typed);
    }
    MainWindowLogic again(builtInVenues(), settingsPath);
    const FolderTexts loaded = again.load();
    EXPECT_EQ(loaded.spatPath, typed.spatPath);
    EXPECT_EQ(loaded.spatConv, typed.spatConv);
    EXPECT_EQ(loaded.dnetPath, typed.dnetPath);
    EXPECT_EQ(loaded.dnetConv, typed.dnetConv);
    EXPECT_EQ(again.shownPane(), Pane::Spat4);
    test::ScriptedInterface ui; // Yes to creating the destination
    EXPECT_EQ(again.convert(Pane::Spat4, loaded.spatPath, loaded.spatConv, ui),
              RunOutcome::Converted)
        << toUtf8(ui.lastMessage());
    EXPECT_TRUE(fs::exists(dest / "UY-A.JRA"));
}

} // namespace
} // namespace oddsconv
