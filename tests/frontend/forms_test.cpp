// Every window's caption, client size and controls (role, caption, twips in
// the parent) and the main window's menus, as the windows are to show them.
#include "frontend/folder_dialog_form.hpp"
#include "frontend/main_window_form.hpp"
#include "frontend/meeting_dialog_form.hpp"
#include "frontend/version_box_form.hpp"
#include "version.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

using enum ControlRole;

// Rectangles read left, top, width, height: the meeting prompt's {105, 90, 4140, 300} starts 105
// twips from its parent's left edge and is 4140 wide.
struct ExpectedControl {
    ControlRole role;
    Text caption;
    TwipsRect rect;
};

// form is a reference, so the checks read the object that the form function returns and not a
// copy. The captions and numbers beside it are spelled out here, so a layout change has to be made
// in both places.
struct ExpectedForm {
    const WindowForm& form;
    Text caption;
    int clientWidth;
    int clientHeight;
    std::vector<ExpectedControl> controls; // in the form's order
};

// Controls are compared by position, so a reordered list fails even when each control is right.
// The D-net and notes panes are expected at left -20000: being 6915 wide, the D-net pane ends at
// -13085, far outside the client, so just the SPAT4 pane lies in view in this layout.
TEST(Forms, EveryWindowsCaptionsAndRectangles) {
    // Built from the program's version constant, so a new version number needs no change here.
    const Text version = U"Ver " + fromUtf8(kProgramVersion);
    const ExpectedForm forms[] = {
        {mainWindowForm(),
         U"D-net",
         6900,
         2250,
         {
             {Spat4Pane, U"", {0, 0, 6915, 2175}},
             {Spat4SourceFrame, U"変換元", {60, 90, 6800, 700}},
             {Spat4SourceField, U"", {105, 270, 6090, 285}},
             {Spat4SourceBrowse, U"...", {6300, 270, 345, 285}},
             {Spat4DestFrame, U"変換先", {60, 900, 6800, 700}},
             {Spat4DestField, U"", {105, 270, 6090, 285}},
             {Spat4DestBrowse, U"...", {6300, 270, 345, 285}},
             {Spat4Convert, U"SPAT4 変換", {2100, 1710, 2670, 435}},
             {DnetPane, U"", {-20000, 0, 6915, 2175}},
             {DnetSourceFrame, U"変換元", {60, 90, 6800, 700}},
             {DnetSourceField, U"", {105, 270, 6090, 285}},
             {DnetSourceBrowse, U"...", {6300, 270, 345, 285}},
             {DnetDestFrame, U"変換先", {60, 900, 6800, 700}},
             {DnetDestField, U"", {105, 270, 6090, 285}},
             {DnetDestBrowse, U"...", {6300, 270, 345, 285}},
             {DnetConvert, U"D-net 変換", {2100, 1710, 2670, 435}},
             {NotesPane, U"", {-20000, 0, 6825, 2175}},
             {Notes, U"", {45, 45, 6750, 2055}},
         }},
        {folderDialogForm(),
         U"ﾌｫﾙﾀﾞの指定",
         3480,
         4080,
         {
             {DriveList, U"", {90, 105, 3345, 300}},
             {DirectoryList, U"", {90, 525, 3300, 3030}},
             {FolderOk, U"OK", {360, 3675, 1515, 360}},
             {FolderCancel, U"ｷｬﾝｾﾙ", {1890, 3675, 1515, 360}},
         }},
        {meetingDialogForm(),
         U"投票要項の選択",
         2385,
         2730,
         {
             {MeetingPrompt, U"変換する開催を３場まで選択", {105, 90, 4140, 300}},
             {MeetingList, U"", {150, 345, 2055, 1860}},
             {MeetingOk, U"OK", {180, 2280, 2010, 405}},
         }},
        {versionBoxForm(),
         U"ﾊﾞｰｼﾞｮﾝ",
         2010,
         1605,
         {
             {VersionFrame, U"", {90, 105, 1860, 960}},
             {ServicesLabel, U"SPAT4・D-net", {15, 60, 1770, 210}},
             {ToolLabel, U"ｵｯｽﾞ変換ﾂｰﾙ", {30, 270, 1740, 240}},
             {VersionLabel, version, {30, 585, 1740, 255}},
             {VersionOk, U"OK", {270, 1155, 1500, 360}},
         }},
    };
    for (const ExpectedForm& expected : forms) {
        const WindowForm& form = expected.form;
        SCOPED_TRACE(form.name);
        EXPECT_EQ(form.caption, expected.caption);
        EXPECT_EQ(form.clientWidth, expected.clientWidth);
        EXPECT_EQ(form.clientHeight, expected.clientHeight);
        // Stops before an index can run past the shorter list. Being an ASSERT, it leaves the
        // whole function, so windows later in the table go unchecked in that run.
        ASSERT_EQ(form.controls.size(), expected.controls.size());
        for (std::size_t i = 0; i < expected.controls.size(); ++i) {
            const ExpectedControl& control = expected.controls[i];
            // Rectangles repeat, {105, 270, 6090, 285} for all four folder fields, so the index
            // tells which control failed.
            SCOPED_TRACE(i);
            EXPECT_EQ(form.controls[i].role, control.role);
            EXPECT_EQ(form.controls[i].caption, control.caption);
            EXPECT_EQ(form.controls[i].rect, control.rect);
        }
    }
    // The corner carries just a left and a top; its width and height are expected to be zero.
    EXPECT_EQ(folderDialogForm().corner, (TwipsRect{6045, 1380, 0, 0}));
}

// A control lies in a pane, frame or box of its own window that comes
// before it; the keys Enter and Esc each press at most one button.
TEST(Forms, ParentsComeFirstAndEachKeyPressesOneButton) {
    for (const WindowForm* form :
         {&mainWindowForm(), &folderDialogForm(), &meetingDialogForm(), &versionBoxForm()}) {
        SCOPED_TRACE(form->name);
        // Counted afresh for each window, since a key pressed in one window has no bearing on the
        // buttons of another.
        int enter = 0;
        int escape = 0;
        for (std::size_t i = 0; i < form->controls.size(); ++i) {
            const ControlForm& control = form->controls[i];
            if (control.parent) {
                bool before = false;
                // The search covers just the controls before i, so a parent that is absent, comes
                // later or is the control itself leaves before false.
                for (std::size_t p = 0; p < i; ++p)
                    before = before || form->controls[p].role == *control.parent;
                EXPECT_TRUE(before) << i;
                // Reached even when the check above failed, as EXPECT does not return. A button,
                // field or list named as the parent fails the next check.
                const ControlKind holder = form->control(*control.parent).kind;
                EXPECT_TRUE(holder == ControlKind::Pane || holder == ControlKind::Frame ||
                            holder == ControlKind::Box);
            }
            enter += control.flags.enterPresses ? 1 : 0;
            escape += control.flags.escapePresses ? 1 : 0;
        }
        // A second button with the same key shows up here as a count of 2. Zero passes, so a
        // window may do without such a button.
        EXPECT_LE(enter, 1);
        EXPECT_LE(escape, 1);
    }
}

TEST(Forms, TheMainMenusWithTheirAccessKeys) {
    // A separator has no role, and its key of 0 is a filler that the loop below does not compare.
    struct Entry {
        Text caption; // empty: a separator
        std::optional<MenuRole> role;
        char32_t key;
    };
    const std::vector<Entry> file = {{U"SPAT4変換(&S)", MenuRole::ShowSpat4, U'S'},
                                     {U"D-net変換(&D)", MenuRole::ShowDnet, U'D'},
                                     {U"自動変換(&A)", MenuRole::AutoRefresh, U'A'},
                                     {U"", std::nullopt, 0},
                                     {U"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", MenuRole::Quit, U'X'}};
    const std::vector<Entry> help = {{U"説明(&C)", MenuRole::ShowNotes, U'C'},
                                     {U"", std::nullopt, 0},
                                     {U"ﾊﾞｰｼﾞｮﾝ(&V)", MenuRole::Version, U'V'}};
    // entries points at the two vectors above, so one loop serves both menus although they hold
    // five and three entries.
    const struct {
        Text caption;
        char32_t key;
        const std::vector<Entry>* entries;
    } columns[] = {{U"ﾌｧｲﾙ(&F)", U'F', &file}, {U"ﾍﾙﾌﾟ(&H)", U'H', &help}};

    const auto menus = mainMenus();
    ASSERT_EQ(menus.size(), std::size(columns));
    for (std::size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(menus[m].caption, columns[m].caption);
        EXPECT_EQ(accessKeyOf(menus[m].caption), columns[m].key);
        const std::vector<Entry>& entries = *columns[m].entries;
        ASSERT_EQ(menus[m].entries.size(), entries.size());
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const MenuEntry& entry = menus[m].entries[e];
            SCOPED_TRACE(toUtf8(entries[e].caption));
            // Both sides are booleans: the kind must be Separator exactly where the expected
            // caption is empty, so an extra separator and a lost one both fail.
            EXPECT_EQ(entry.kind == MenuEntryKind::Separator, entries[e].caption.empty());
            EXPECT_EQ(entry.role, entries[e].role);
            if (!entries[e].caption.empty()) {
                EXPECT_EQ(entry.caption, entries[e].caption);
                EXPECT_EQ(accessKeyOf(entry.caption), entries[e].key);
            }
        }
    }
    // Entry 2 of the first menu is the automatic refresh. The loop above tells separators from the
    // rest, but not a checkable entry from a plain one.
    EXPECT_EQ(mainMenus()[0].entries[2].kind, MenuEntryKind::Checkable);
    // A caption without "&" yields an empty optional, not a key of 0.
    EXPECT_EQ(accessKeyOf(U"OK"), std::nullopt);
}

} // namespace
} // namespace oddsconv
