// The window's automatic refresh, apart from drawing it: what it is bound to,
// what stops it, and each pane's meeting choice.
#include "frontend/auto_refresh_state.hpp"
#include "frontend/main_window_logic.hpp"

#include "engine/refresh_run.hpp"
#include "engine/test_support.hpp"
#include "settings/profile_file.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

TEST(AutoRefreshState, AChangedFieldOfItsPaneStopsItAndTheNoteSaysWhy) {
    AutoRefreshState state;
    EXPECT_FALSE(state.on());
    EXPECT_EQ(state.stopped(), AutoRefreshStop::NotStarted);
    state.start({Pane::Dnet, U"/src", U"/odds", std::vector<int>{61}});
    ASSERT_TRUE(state.on());
    EXPECT_EQ(state.target()->dest, U"/odds");

    struct Case {
        FolderField field;
        Text text;
    };
    // Fields of the other pane, and a field that holds the text taken.
    const Case kept[] = {{FolderField::SpatSource, U"x"},
                         {FolderField::SpatDest, U"/odds2"},
                         {FolderField::DnetSource, U"/src"},
                         {FolderField::DnetDest, U"/odds"}};
    for (const Case& c : kept) {
        EXPECT_FALSE(state.fieldChanged(c.field, c.text)) << toUtf8(c.text);
        EXPECT_TRUE(state.on());
    }
    EXPECT_EQ(state.stopNote(), U"");

    EXPECT_TRUE(state.fieldChanged(FolderField::DnetDest, U"/odd")); // half typed
    EXPECT_FALSE(state.on());
    EXPECT_EQ(state.stopped(), AutoRefreshStop::FolderEdited);
    EXPECT_EQ(state.stopNote(), U"自動変換 停止 (ﾌｫﾙﾀﾞ変更)");
    EXPECT_FALSE(state.fieldChanged(FolderField::DnetDest, U"/other")); // off already

    // Stopped by the user, or by a run of his own, there is nothing to tell.
    for (const AutoRefreshStop why : {AutoRefreshStop::ByUser, AutoRefreshStop::PaneSwitched,
                                      AutoRefreshStop::ConvertedByHand}) {
        state.stop(why);
        EXPECT_EQ(state.stopNote(), U"");
    }
}

// A source folder of guideline files only, one per venue.
void writeMeetings(const fs::path& folder, std::initializer_list<const char*> venues,
                   bool dnet = false) {
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove(entry.path());
    int n = 0;
    for (const char* venue : venues) {
        test::Guideline g;
        g.venue = venue;
        g.dnet = dnet;
        test::writeBytes(folder / ("UY-" + std::to_string(++n) + ".pat"), g.bytes());
    }
}

class AutoRefreshLogicTest : public ::testing::Test {
protected:
    fs::path settingsPath() const { return here / "QB57.ini"; }
    // The window loaded from the settings file.
    MainWindowLogic& open() {
        logic.emplace(builtInVenues(), settingsPath());
        texts = logic->load();
        return *logic;
    }
    void close() { logic->saveOnce(texts); }
    const std::optional<std::expected<RefreshSummary, RefreshFailure>>& last() const {
        return logic->autoRefresh()->last();
    }
    Text option(TextView key) const { return profileRead(U"OPTION", key, settingsPath()); }

    TempFolder here;
    TempFolder source;
    TempFolder dest;
    std::optional<MainWindowLogic> logic;
    FolderTexts texts;
    AutoRefresh::Clock::time_point now{};
};

TEST_F(AutoRefreshLogicTest, ItKeepsTheFoldersItWasTurnedOnWithUntilAFieldOfItsPaneChanges) {
    writeMeetings(source.path(), {"26"});
    TempFolder other; // another viewer's folder, which must keep its files
    test::writeBytes(other / "ZO-11A.JRA", "keep\r\n");
    ASSERT_TRUE(
        saveSettings(settingsPath(), {source.text(), dest.text(), U"", U""}, ConvertMode::Spat4));
    open();
    ASSERT_TRUE(logic->setAutoRefresh(true, texts));
    logic->autoRefreshTick(now);
    ASSERT_TRUE(last() && *last()) << toUtf8(last()->error().message());
    EXPECT_TRUE(fs::exists(dest / "UY-A.JRA"));

    // Typing in the destination, letter by letter, towards the other folder.
    const Text typed = other.text();
    EXPECT_TRUE(logic->folderChanged(FolderField::SpatDest, typed.substr(0, typed.size() - 1)));
    EXPECT_FALSE(logic->autoRefreshOn());
    EXPECT_EQ(logic->caption(), U"SPAT4 ｵｯｽﾞ変換ﾂｰﾙ [ﾜｲﾄﾞ対応版] - 自動変換 停止 (ﾌｫﾙﾀﾞ変更)");
    EXPECT_FALSE(logic->autoRefreshTick(now + std::chrono::hours(1)));
    EXPECT_FALSE(logic->folderChanged(FolderField::SpatDest, typed));
    EXPECT_EQ(test::readBytes(other / "ZO-11A.JRA"), "keep\r\n");

    // Turned on again, it takes the fields as they are then.
    texts.spatConv = typed;
    ASSERT_TRUE(logic->setAutoRefresh(true, texts));
    EXPECT_EQ(logic->caption(), U"SPAT4 ｵｯｽﾞ変換ﾂｰﾙ [ﾜｲﾄﾞ対応版]");
    logic->autoRefreshTick(now);
    EXPECT_TRUE(fs::exists(other / "UY-A.JRA"));

    // The user changed it, so it is saved off at close.
    EXPECT_TRUE(logic->folderChanged(FolderField::SpatSource, U""));
    close();
    EXPECT_EQ(option(U"AutoConvert"), U"");
    open();
    ASSERT_TRUE(logic->setAutoRefresh(true, texts));
    close();
    EXPECT_EQ(option(U"AutoConvert"), U"1");
    open();
    ASSERT_TRUE(logic->startSavedAutoRefresh(texts));
    EXPECT_TRUE(logic->folderChanged(FolderField::SpatDest, U"x"));
    close();
    EXPECT_EQ(option(U"AutoConvert"), U"0");
}

TEST_F(AutoRefreshLogicTest, TheNotesPaneLeavesItRunningAndTheOtherConvertPaneStopsIt) {
    writeMeetings(source.path(), {"26"});
    ASSERT_TRUE(
        saveSettings(settingsPath(), {source.text(), dest.text(), U"", U""}, ConvertMode::Spat4));
    ASSERT_TRUE(saveAutoConvert(settingsPath(), true));
    open();
    ASSERT_TRUE(logic->startSavedAutoRefresh(texts));
    logic->autoRefreshTick(now);

    logic->choosePane(Pane::Notes);
    EXPECT_TRUE(logic->autoRefreshOn());
    EXPECT_TRUE(logic->autoRefreshMenuEnabled()); // to turn it off
    EXPECT_EQ(logic->autoRefreshPane(), Pane::Spat4);
    EXPECT_TRUE(logic->caption().starts_with(U"公営ｵｯｽﾞ変換ﾂｰﾙ - 自動変換 "));
    // It goes on refreshing behind the notes.
    writeMeetings(source.path(), {"26", "61"});
    logic->autoRefreshTick(now + std::chrono::seconds(10));
    logic->autoRefreshTick(now + std::chrono::seconds(12));
    EXPECT_TRUE(fs::exists(dest / "UY-B.JRA"));

    logic->choosePane(Pane::Spat4);
    EXPECT_TRUE(logic->autoRefreshOn());
    logic->choosePane(Pane::Notes);
    close(); // saved as it was: on
    EXPECT_EQ(option(U"AutoConvert"), U"1");
    EXPECT_EQ(loadSettings(settingsPath()).convertMode, ConvertMode::Notes);

    open();
    EXPECT_FALSE(logic->startSavedAutoRefresh(texts)); // no service on the notes pane
    EXPECT_FALSE(logic->autoRefreshMenuEnabled());
    logic->choosePane(Pane::Spat4);
    ASSERT_TRUE(logic->setAutoRefresh(true, texts));
    logic->choosePane(Pane::Notes);
    logic->choosePane(Pane::Dnet);
    EXPECT_FALSE(logic->autoRefreshOn());
    EXPECT_EQ(logic->caption(), U"D-net ｵｯｽﾞ変換ﾂｰﾙ");
    close();
    EXPECT_EQ(option(U"AutoConvert"), U"0");
}

TEST_F(AutoRefreshLogicTest, EachPaneKeepsItsOwnChoiceForDaysOfFourMeetingsOrMore) {
    writeMeetings(source.path(), {"26", "56", "57", "61", "62"});
    TempFolder dnetSource;
    writeMeetings(dnetSource.path(), {"26", "56", "57", "61", "62"}, /*dnet=*/true);
    TempFolder dnetDest;
    ASSERT_TRUE(saveSettings(settingsPath(),
                             {source.text(), dest.text(), dnetSource.text(), dnetDest.text()},
                             ConvertMode::Spat4));
    open();
    test::ScriptedInterface ui;
    ui.choiceAnswer = std::vector<int>{1, 3};
    ASSERT_EQ(logic->convert(Pane::Spat4, source.text(), dest.text(), ui), RunOutcome::Converted);
    EXPECT_EQ(logic->venueChoice(Pane::Spat4), (std::vector<int>{56, 61}));
    EXPECT_FALSE(logic->venueChoice(Pane::Dnet));
    logic->choosePane(Pane::Dnet);
    close();
    EXPECT_EQ(option(U"SpatVenues"), U"56,61");
    EXPECT_EQ(test::readBytes(settingsPath()).find("DnetVenues"), std::string::npos);

    // The next start on that day: the saved choice, for the SPAT4 pane only.
    open();
    ASSERT_TRUE(logic->setAutoRefresh(true, texts));
    logic->autoRefreshTick(now);
    ASSERT_TRUE(last() && !*last());
    EXPECT_EQ(last()->error().what, kTooManyMeetings);
    logic->choosePane(Pane::Spat4);
    ASSERT_TRUE(logic->setAutoRefresh(true, texts));
    logic->autoRefreshTick(now);
    ASSERT_TRUE(last() && *last()) << toUtf8(last()->error().message());
    EXPECT_EQ((*last())->venues, (std::vector<int>{56, 61}));

    // A day of three meetings without 61: every meeting.
    writeMeetings(source.path(), {"26", "56", "57"});
    ASSERT_TRUE(logic->setAutoRefresh(true, texts));
    logic->autoRefreshTick(now);
    ASSERT_TRUE(last() && *last()) << toUtf8(last()->error().message());
    EXPECT_EQ((*last())->venues, (std::vector<int>{26, 56, 57}));

    // Unconfirmed since the start, the choice is not written at close (the
    // file keeps what it holds then).
    ASSERT_TRUE(profileWrite(U"OPTION", U"SpatVenues", U"62", settingsPath()));
    close();
    EXPECT_EQ(option(U"SpatVenues"), U"62");
}

} // namespace
} // namespace oddsconv
