// What the main window does, on a window without a toolkit: start-up, the
// panes and their captions, the focus, the runs of the convert buttons and
// the settings saved once at close.
#include "fake_windows.hpp"
#include "frontend/notes_text.hpp"
#include "settings/venue_registry.hpp"
#include "support/window_test.hpp"

#include <gtest/gtest.h>

namespace oddsconv::test {
namespace {

// Compared character by character, so the half-width katakana matter: a full-width spelling of the
// same word would fail.
const Text kSpatCaption = U"SPAT4 ｵｯｽﾞ変換ﾂｰﾙ [ﾜｲﾄﾞ対応版]";
const Text kDnetCaption = U"D-net ｵｯｽﾞ変換ﾂｰﾙ";
const Text kNotesCaption = U"公営ｵｯｽﾞ変換ﾂｰﾙ";

using MainWindowTest = WindowTest;

// Constructing the window is the whole start-up: by the next line the venue file is written, the
// notes are filled and a pane is shown. With no settings to read, the notes pane comes up and the
// folder fields are empty.
TEST_F(MainWindowTest, FirstStartInAnEmptyFolder) {
    FakeMainWindow window;

    // The registry received the six built-in venues.
    const VenueTable venues = loadVenues(paths().venuePath);
    // An ASSERT, because row(0) below needs at least one venue.
    ASSERT_EQ(venues.venueCount(), 6);
    EXPECT_EQ(venues.row(0).name, U"名古屋");

    EXPECT_EQ(window.caption, kNotesCaption);
    EXPECT_EQ(window.visiblePanes(), std::vector<int>{2});
    EXPECT_EQ(window.logic().mode(), ConvertMode::Notes);
    // The notes as built, with their CR LF line ends.
    EXPECT_EQ(window.notes, notesText(builtInVenues()));
    // Six venues fill exactly one line, and the line break follows the sixth even though no venue
    // comes after it.
    EXPECT_TRUE(window.notes.ends_with(
        U"【登録開催地】\r\n「名古屋」「浦和」「船橋」「大井」「川崎」「笠松」\r\n"));
    for (const FolderField field : kFolderFields)
        EXPECT_EQ(window.field(field), U"");

    // Starting up must not write the settings; the file appears with the close that follows.
    EXPECT_FALSE(std::filesystem::exists(paths().settingsPath));
    window.closeBox();
    ASSERT_TRUE(std::filesystem::exists(paths().settingsPath));
    const LoadedSettings saved = loadSettings(paths().settingsPath);
    EXPECT_EQ(saved.convertMode, ConvertMode::Notes);
    EXPECT_EQ(saved.folders.spatPath, U"");
    EXPECT_EQ(saved.folders.dnetConv, U"");
}

// A line break follows each sixth venue and nothing else. With 7 venues the text ends right after
// the seventh, without a break; with 12 it ends with the break after the twelfth.
TEST_F(MainWindowTest, RegisteredVenuesAreListedSixToALine) {
    struct Case {
        int count;
        const char32_t* tail;
    };
    const Case cases[] = {
        {7, U"「場0」「場1」「場2」「場3」「場4」「場5」\r\n「場6」"},
        {12, U"「場0」「場1」「場2」「場3」「場4」「場5」\r\n「場6」「場7」「場8」「場9」「場10」"
             U"「場11」\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        VenueTable venues;
        for (int i = 0; i < c.count; ++i)
            venues.add({fromUtf8(std::to_string(i + 10)), fromUtf8("場" + std::to_string(i))});
        // Each case starts without a venue file, so the 12 venues cannot mix with the 7 of the
        // case before.
        std::filesystem::remove(paths().venuePath);
        ASSERT_TRUE(saveVenues(venues, paths().venuePath));

        FakeMainWindow window;
        EXPECT_TRUE(window.notes.ends_with(U"【登録開催地】\r\n" + Text(c.tail)))
            << toUtf8(window.notes);
        // The start-up must leave a registry that already has venues alone: adding the built-in
        // ones would raise the count above c.count.
        EXPECT_EQ(loadVenues(paths().venuePath).venueCount(), c.count);
    }
}

// visiblePanes gives pane indexes: 0 for SPAT4, 1 for D-net, 2 for the notes. Text is typed in two
// panes and read back after both have been hidden, which shows that switching moves panes and does
// not reload the fields.
TEST_F(MainWindowTest, MenusSwitchThePaneAndTheFieldsKeepTheirText) {
    FakeMainWindow window;
    window.presenter().menuChosen(MenuRole::ShowSpat4);
    EXPECT_EQ(window.caption, kSpatCaption);
    EXPECT_EQ(window.visiblePanes(), std::vector<int>{0});
    EXPECT_EQ(window.paneLeft(Pane::Spat4), 0);
    EXPECT_EQ(window.logic().mode(), ConvertMode::Spat4);
    window.type(FolderField::SpatSource, U"/srv/spat4");

    window.presenter().menuChosen(MenuRole::ShowDnet);
    EXPECT_EQ(window.caption, kDnetCaption);
    EXPECT_EQ(window.visiblePanes(), std::vector<int>{1});
    EXPECT_EQ(window.paneLeft(Pane::Dnet), 0);
    // A hidden pane is parked far to the left, at the same -20000 that the form gives the panes it
    // starts off screen.
    EXPECT_EQ(window.paneLeft(Pane::Spat4), -20000);
    EXPECT_EQ(window.logic().mode(), ConvertMode::Dnet);
    window.type(FolderField::DnetDest, U"/srv/ｵｯｽﾞ");

    window.presenter().menuChosen(MenuRole::ShowNotes);
    EXPECT_EQ(window.caption, kNotesCaption);
    EXPECT_EQ(window.visiblePanes(), std::vector<int>{2});
    // The notes pane is shown at left 30, while the two convert panes are shown at 0.
    EXPECT_EQ(window.paneLeft(Pane::Notes), 30);
    EXPECT_EQ(window.logic().mode(), ConvertMode::Notes);

    window.presenter().menuChosen(MenuRole::ShowSpat4);
    window.presenter().menuChosen(MenuRole::ShowSpat4); // the mode already shown: nothing changes
    EXPECT_EQ(window.caption, kSpatCaption);
    EXPECT_EQ(window.visiblePanes(), std::vector<int>{0});
    EXPECT_EQ(window.field(FolderField::SpatSource), U"/srv/spat4");
    EXPECT_EQ(window.field(FolderField::DnetDest), U"/srv/ｵｯｽﾞ");
}

// The shown pane's first control takes the keyboard focus: the source field
// of a convert pane, the notes on the notes pane.
TEST_F(MainWindowTest, TheShownPaneTakesTheFocusInItsFirstControl) {
    // Saved mode 1 starts the window on the SPAT4 pane, so the first focus check covers start-up
    // and not a menu choice.
    writeSettings({U"/spat/source", U"", U"/dnet/source", U""}, 1);
    FakeMainWindow window;
    EXPECT_EQ(window.focused, ControlRole::Spat4SourceField);
    // The steps run on one window and build on each other. The version entry comes last because it
    // switches no pane: the focus must stay on the notes from the step before.
    const struct {
        MenuRole menu;
        ControlRole focused;
    } steps[] = {{MenuRole::ShowDnet, ControlRole::DnetSourceField},
                 {MenuRole::ShowSpat4, ControlRole::Spat4SourceField},
                 {MenuRole::ShowNotes, ControlRole::Notes},
                 {MenuRole::Version, ControlRole::Notes}};
    for (const auto& step : steps) {
        window.presenter().menuChosen(step.menu);
        EXPECT_EQ(window.focused, step.focused);
    }
    EXPECT_EQ(window.versionBoxes, 1);
}

// Modes 0, 4 and -7 name no pane and show the notes, but the raw number is kept: a file with -7 is
// saved back with -7, not with the 3 of the notes pane.
TEST_F(MainWindowTest, SavedModeChoosesThePaneAndIsSavedBackAsItCame) {
    struct Case {
        std::int16_t mode;
        int pane;
        Text caption;
    };
    const Case cases[] = {
        {1, 0, kSpatCaption},  {2, 1, kDnetCaption},  {3, 2, kNotesCaption},
        {0, 2, kNotesCaption}, {4, 2, kNotesCaption}, {-7, 2, kNotesCaption},
    };
    const FolderTexts folders{U"/a/spat", U"/b/spat-dest", U"/c/dnet", U"/d/dnet-dest"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        writeSettings(folders, c.mode);
        FakeMainWindow window;
        EXPECT_EQ(window.caption, c.caption);
        EXPECT_EQ(window.visiblePanes(), std::vector<int>{c.pane});
        // Compared as a number, since the pane alone cannot tell mode 3 from 0, 4 or -7.
        EXPECT_EQ(modeNumber(window.logic().mode()), c.mode);
        EXPECT_EQ(window.field(FolderField::SpatSource), U"/a/spat");
        EXPECT_EQ(window.field(FolderField::SpatDest), U"/b/spat-dest");
        EXPECT_EQ(window.field(FolderField::DnetSource), U"/c/dnet");
        EXPECT_EQ(window.field(FolderField::DnetDest), U"/d/dnet-dest");
        window.closeBox();
        const LoadedSettings saved = loadSettings(paths().settingsPath);
        EXPECT_EQ(modeNumber(saved.convertMode), c.mode);
        EXPECT_EQ(saved.folders.dnetPath, U"/c/dnet");
    }
}

// The counterpart of the test above: an unknown number lasts only until the user picks a pane, and
// then the picked mode replaces it in the file.
TEST_F(MainWindowTest, ModeOutsideTheRangeTakesTheMenuChoiceAndIsThenSaved) {
    writeSettings({}, 9);
    FakeMainWindow window;
    window.presenter().menuChosen(MenuRole::ShowSpat4);
    EXPECT_EQ(window.visiblePanes(), std::vector<int>{0});
    window.closeBox();
    EXPECT_EQ(loadSettings(paths().settingsPath).convertMode, ConvertMode::Spat4);
}

// The SPAT4 folders are filled as well, with a guideline of their own and an old file in the
// destination, so a run that took a text from the wrong pane would leave traces there.
TEST_F(MainWindowTest, DnetConvertRunsWithExactlyTheDnetTexts) {
    const auto spatSource = makeFolder("spat-source");
    const auto spatDest = makeFolder("spat-dest");
    const auto dnetSource = makeFolder("dnet-source");
    const auto dnetDest = folder() / "dnet-dest"; // not there yet
    writeBytes(spatSource / "UY-1.pat", Guideline{}.bytes());
    writeBytes(spatDest / "keep.jra", "old");
    Guideline dnet;
    dnet.dnet = true;
    writeBytes(dnetSource / "UY-1.pat", dnet.bytes());

    // The D-net folders are left empty in the settings and typed afterwards, so the run can only
    // find them in the fields as they stand now.
    writeSettings({textOf(spatSource), textOf(spatDest), U"", U""}, 2);
    FakeMainWindow window;
    window.type(FolderField::DnetSource, textOf(dnetSource));
    window.type(FolderField::DnetDest, textOf(dnetDest));
    // One answer is enough: the first box asks Yes or No, and the second has just an OK button.
    window.boxes.answers = {true}; // create the destination

    window.presenter().convertPressed(Pane::Dnet);

    // An ASSERT, because the two boxes are indexed below; on failure it prints the texts that were
    // shown.
    ASSERT_EQ(window.boxes.shown.size(), 2u) << ::testing::PrintToString(window.boxes.texts());
    const MessageRequest& question = window.boxes.shown[0];
    EXPECT_EQ(question.title, Text(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));
    EXPECT_EQ(question.text, U"変換先ﾌｫﾙﾀﾞが存在しません。\r\n作成しますか？");
    EXPECT_EQ(question.icon, MessageIcon::Warning);
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    const MessageRequest& done = window.boxes.shown[1];
    EXPECT_EQ(done.text, U"変換しました。");
    EXPECT_EQ(done.icon, MessageIcon::Information);
    EXPECT_EQ(done.buttons, MessageButtons::Ok);
    EXPECT_EQ(done.title, Text(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));

    EXPECT_TRUE(std::filesystem::exists(dnetDest / "UY-A.JRA"));
    // Shows that the D-net file was read: the guideline in the SPAT4 source has the other layout.
    EXPECT_EQ(window.logic().run().sourceLayout(), SourceLayout::Dnet);
    // The SPAT4 pane's folders were not touched.
    EXPECT_TRUE(std::filesystem::exists(spatDest / "keep.jra"));
    // UY-A.JRA is the name the run writes, so finding it here would mean that the output went to
    // the SPAT4 destination.
    EXPECT_FALSE(std::filesystem::exists(spatDest / "UY-A.JRA"));
    EXPECT_EQ(window.logic().mode(), ConvertMode::Dnet);
}

// Both folders exist, so no question about creating the destination comes first and the refusal is
// the only box.
TEST_F(MainWindowTest, SpatConvertRefusesADnetGuidelineWithTheSpatMessage) {
    const auto source = makeFolder("source");
    const auto dest = makeFolder("dest");
    Guideline dnet;
    dnet.dnet = true;
    writeBytes(source / "UY-1.pat", dnet.bytes());
    writeSettings({textOf(source), textOf(dest), U"", U""}, 1);
    FakeMainWindow window;
    window.presenter().convertPressed(Pane::Spat4);
    EXPECT_EQ(window.boxes.texts(), std::vector<std::string>{"SPAT4の投票要項ではありません。"});
    EXPECT_EQ(window.boxes.shown.at(0).icon, MessageIcon::Error);
}

// The close box, the menu's end and the end of the session must each close the window and save the
// same things: the mode, the fields of the shown pane and those of the hidden one.
TEST_F(MainWindowTest, EveryWayOfClosingSavesTheFieldsAndTheModeOnce) {
    enum class Way { CloseBox, MenuEnd, SessionEnd };
    for (const Way way : {Way::CloseBox, Way::MenuEnd, Way::SessionEnd}) {
        SCOPED_TRACE(static_cast<int>(way));
        // Removes the file that the previous way saved, so that the settings read below can only
        // come from this one.
        std::filesystem::remove(paths().settingsPath);
        FakeMainWindow window;
        window.presenter().menuChosen(MenuRole::ShowDnet);
        window.replace(FolderField::DnetSource, U"/srv/d-net");
        window.replace(FolderField::SpatDest, U"/srv/velkora");
        switch (way) {
        case Way::CloseBox:
            window.closeBox();
            break;
        case Way::MenuEnd:
            window.presenter().menuChosen(MenuRole::Quit);
            break;
        case Way::SessionEnd:
            // Nothing else is called after this, so the end of the session has to save and close
            // by itself.
            window.presenter().sessionEnding();
            break;
        }
        EXPECT_TRUE(window.closed);

        const LoadedSettings saved = loadSettings(paths().settingsPath);
        EXPECT_EQ(saved.convertMode, ConvertMode::Dnet);
        EXPECT_EQ(saved.folders.dnetPath, U"/srv/d-net");
        EXPECT_EQ(saved.folders.spatConv, U"/srv/velkora");
        EXPECT_EQ(saved.folders.spatPath, U"");

        // Once: nothing after the first save writes the file again.
        std::filesystem::remove(paths().settingsPath);
        // With the file removed, a second save would show as a new file. Both paths are tried, the
        // direct save and the closing of the window, and neither may bring it back.
        window.presenter().saveOnce();
        window.presenter().closing();
        EXPECT_FALSE(std::filesystem::exists(paths().settingsPath));
    }
}

} // namespace
} // namespace oddsconv::test
