/*
 * Exercises the main window's logic with no window at all: first the mapping between mode numbers,
 * panes and folder fields, then whole sequences of load, pane choice, run and save. Each
 * MainWindowLogic works on a settings path in a temporary folder and is loaded before anything
 * else is asked of it. A scripted interface stands in for the user during the runs. The last test
 * carries a choice confirmed in a run by hand over to the automatic refresh.
 */
#include "frontend/main_window_logic.hpp"

#include "frontend/main_window_form.hpp"

#include "engine/test_support.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

using test::TempFolder;

TEST(Panes, ModesCaptionsAndFields) {
    struct Case {
        std::int16_t mode;
        Pane pane;
        Text caption;
    };
    const Case cases[] = {
        {1, Pane::Spat4, U"SPAT4 ｵｯｽﾞ変換ﾂｰﾙ [ﾜｲﾄﾞ対応版]"},
        {2, Pane::Dnet, U"D-net ｵｯｽﾞ変換ﾂｰﾙ"},
        {3, Pane::Notes, U"公営ｵｯｽﾞ変換ﾂｰﾙ"},
        // A saved mode that names no pane shows the notes pane.
        {0, Pane::Notes, U"公営ｵｯｽﾞ変換ﾂｰﾙ"},
        {-7, Pane::Notes, U"公営ｵｯｽﾞ変換ﾂｰﾙ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paneOfMode(modeOfNumber(c.mode)), c.pane) << c.mode;
        EXPECT_EQ(paneCaption(c.pane), c.caption) << c.mode;
    }
    // The "..." buttons 0 to 3 serve the fields in the order of the settings.
    const FolderTexts texts{U"a", U"b", U"c", U"d"};
    const Text expected[] = {U"a", U"b", U"c", U"d"};
    // Buttons count from 0 but picker targets from 1, so button 3 gives target 4. That leaves 0
    // and 5 as the nearest targets without a field, checked below.
    for (int button = 0; button < 4; ++button) {
        const auto field = fieldOfPickerTarget(pickerTargetOfButton(button));
        ASSERT_TRUE(field);
        EXPECT_EQ(fieldText(texts, *field), expected[button]);
    }
    EXPECT_FALSE(fieldOfPickerTarget(0));
    EXPECT_FALSE(fieldOfPickerTarget(5));
}

TEST(MainWindowLogic, KeepsAnUnknownModeAndSavesOnce) {
    TempFolder folder;
    const auto settingsPath = folder / "QB57.ini";
    // Mode 7 names no pane: the notes are shown for it, yet the number itself must survive a save.
    ASSERT_TRUE(saveSettings(settingsPath, {U"s", U"", U"", U""}, modeOfNumber(7)));
    MainWindowLogic logic(builtInVenues(), settingsPath);
    EXPECT_EQ(logic.load().spatPath, U"s");
    EXPECT_EQ(logic.shownPane(), Pane::Notes);
    logic.saveOnce({U"first", U"", U"", U""});
    // Both this pane choice and the second save come too late: the file must still hold "first"
    // and mode 7.
    logic.choosePane(Pane::Dnet);
    logic.saveOnce({U"second", U"", U"", U""});
    const LoadedSettings saved = loadSettings(settingsPath);
    EXPECT_EQ(saved.folders.spatPath, U"first");
    EXPECT_EQ(saved.convertMode, modeOfNumber(7));
}

// The pane passed to convert decides the service, not the pane chosen before: the same D-net file
// is refused for SPAT4 and converted for D-net.
TEST(MainWindowLogic, AConvertButtonRunsInItsPanesService) {
    TempFolder folder;
    TempFolder source;
    test::Guideline dnet;
    dnet.dnet = true;
    test::writeBytes(source / "UY-1.pat", dnet.bytes());
    MainWindowLogic logic(builtInVenues(), folder / "QB57.ini");
    logic.load();
    test::ScriptedInterface ui;
    // The SPAT4 button refuses a D-net guideline whatever the mode was.
    logic.choosePane(Pane::Dnet);
    EXPECT_EQ(logic.convert(Pane::Spat4, source.text(), folder.text(), ui),
              RunOutcome::GuidelineRefused);
    EXPECT_EQ(ui.lastMessage(), U"SPAT4の投票要項ではありません。");
    EXPECT_EQ(logic.convert(Pane::Dnet, source.text(), folder.text(), ui), RunOutcome::Converted);
    EXPECT_EQ(logic.lastRunOutcome(), RunOutcome::Converted);
}

TEST(MainWindowLogic, TheAutomaticRefreshTakesTheLastConfirmedChoiceByVenue) {
    TempFolder folder;
    TempFolder source;
    TempFolder dest;
    // Listed in file order, so choice index 1 means venue 56 and index 3 means venue 61.
    const char* venues[] = {"26", "56", "57", "61", "62"};
    for (int i = 0; i < 5; ++i) {
        test::Guideline g;
        g.venue = venues[i];
        test::writeBytes(source / ("UY-" + std::to_string(i + 1) + ".pat"), g.bytes());
    }
    MainWindowLogic logic(builtInVenues(), folder / "QB57.ini");
    logic.load();
    logic.choosePane(Pane::Spat4);
    test::ScriptedInterface ui;
    // Descending indexes close the run without a conversion, so this choice must not be the one
    // remembered.
    ui.choiceAnswer = std::vector<int>{3, 1}; // refused: not in list order
    EXPECT_EQ(logic.convert(Pane::Spat4, source.text(), dest.text(), ui), RunOutcome::ChoiceClosed);
    ui.choiceAnswer = std::vector<int>{1, 3};
    EXPECT_EQ(logic.convert(Pane::Spat4, source.text(), dest.text(), ui), RunOutcome::Converted);

    const AutoRefresh::Clock::time_point now{};
    // The folders are those of the run by hand, and the tick that follows is the first, so it
    // refreshes without waiting.
    ASSERT_TRUE(logic.setAutoRefresh(true, {source.text(), dest.text(), U"", U""}));
    logic.autoRefreshTick(now);
    const auto& last = logic.autoRefresh()->last();
    ASSERT_TRUE(last && *last) << toUtf8((*last).error().message());
    // The refresh had nobody to ask, so these venues can only come from the confirmed choice {1,
    // 3}.
    EXPECT_EQ((*last)->venues, (std::vector<int>{56, 61}));
}

} // namespace
} // namespace oddsconv
