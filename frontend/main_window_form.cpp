/*
 * Holds the layout of the main window and its menus as constant tables and answers questions about
 * them by lookup. Both convert panes come from one template, filled in with the roles of a row of
 * kConvertPanes, and are joined with the notes pane into the control list of the window form. The
 * lookups between panes, fields, buttons and roles lean on the order of these tables, so a row
 * that moves in one must move wherever its index is used. The references and spans handed out
 * point into static tables and stay valid while the program runs.
 */
#include "frontend/main_window_form.hpp"

#include <algorithm>
#include <array>

namespace oddsconv {

namespace {

using enum ControlRole;
using Kind = ControlKind;

// The names that screen readers give the controls which show no text of
// their own (or only "...").
constexpr TextView kSourceFieldName = U"変換元";
constexpr TextView kDestFieldName = U"変換先";
constexpr TextView kBrowseSourceName = U"変換元の参照";
constexpr TextView kBrowseDestName = U"変換先の参照";
constexpr TextView kNotesName = U"説明";

struct PaneRoles {
    ControlRole pane;
    ControlRole sourceFrame;
    ControlRole sourceField;
    ControlRole sourceBrowse;
    ControlRole destFrame;
    ControlRole destField;
    ControlRole destBrowse;
    ControlRole convert;
};

// Row 0 is SPAT4 and row 1 is D-net; rolesOf and kControls pick the rows by these numbers.
constexpr std::array kConvertPanes{
    PaneRoles{Spat4Pane, Spat4SourceFrame, Spat4SourceField, Spat4SourceBrowse, Spat4DestFrame,
              Spat4DestField, Spat4DestBrowse, Spat4Convert},
    PaneRoles{DnetPane, DnetSourceFrame, DnetSourceField, DnetSourceBrowse, DnetDestFrame,
              DnetDestField, DnetDestBrowse, DnetConvert},
};

// The controls of a convert pane, in their tab order; the controls of a frame
// are placed in the frame.
constexpr std::array<ControlForm, 8> convertPane(const PaneRoles& r, int left,
                                                 TextView convertCaption) {
    // Only the pane itself takes the left argument. The controls inside name their pane or frame
    // as parent, so moving the pane needs no change to their positions.
    return {{
        {r.pane, Kind::Pane, std::nullopt, U"", {left, 0, 6915, 2175}},
        {r.sourceFrame, Kind::Frame, r.pane, U"変換元", {60, 90, 6800, 700}},
        {r.sourceField, Kind::Field, r.sourceFrame, U"", {105, 270, 6090, 285}, kSourceFieldName},
        {r.sourceBrowse,
         Kind::Button,
         r.sourceFrame,
         U"...",
         {6300, 270, 345, 285},
         kBrowseSourceName,
         kJoinsGroup},
        {r.destFrame, Kind::Frame, r.pane, U"変換先", {60, 900, 6800, 700}},
        {r.destField, Kind::Field, r.destFrame, U"", {105, 270, 6090, 285}, kDestFieldName},
        {r.destBrowse,
         Kind::Button,
         r.destFrame,
         U"...",
         {6300, 270, 345, 285},
         kBrowseDestName,
         kJoinsGroup},
        {r.convert, Kind::Button, r.pane, convertCaption, {2100, 1710, 2670, 435}},
    }};
}

constexpr std::array<ControlForm, 2> kNotesPane{{
    {NotesPane, Kind::Pane, std::nullopt, U"", {kOutOfWindow, 0, 6825, 2175}},
    {Notes, Kind::NotesText, NotesPane, U"", {45, 45, 6750, 2055}, kNotesName},
}};

// Concatenates the arrays at compile time. The comma fold runs from left to right, so with parts
// of 8, 8 and 2 controls the copies start at 0, 8 and 16, and the result holds 18.
template <std::size_t... N>
constexpr std::array<ControlForm, (N + ...)> joined(const std::array<ControlForm, N>&... parts) {
    std::array<ControlForm, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)),
      at += N),
     ...);
    return all;
}

// The SPAT4 pane stands in the window at first, the others out of it.
constexpr auto kControls =
    joined(convertPane(kConvertPanes[0], 0, U"SPAT4 変換"),
           convertPane(kConvertPanes[1], kOutOfWindow, U"D-net 変換"), kNotesPane);

// Loading sets this caption first; each pane's caption replaces it.
constexpr WindowForm kMainWindow{
    "MainWindow", U"D-net", 6900, 2250, WindowFrame::Resizable, WindowPlace::SystemDefault,
    {},           kControls};

// In the order of the fields (and of the settings file).
constexpr std::array kBrowseButtons{Spat4SourceBrowse, Spat4DestBrowse, DnetSourceBrowse,
                                    DnetDestBrowse};
// Indexed by the value of FolderField, so the order here must follow that enum.
constexpr std::array kFields{Spat4SourceField, Spat4DestField, DnetSourceField, DnetDestField};

// A pane other than Dnet gets the SPAT4 row, the notes pane included; paneRole and firstControl
// therefore test for Notes before they call this.
const PaneRoles& rolesOf(Pane pane) {
    return kConvertPanes[pane == Pane::Dnet ? 1 : 0];
}

// MenuFile: MenuSpat, MenuDnet, MenuAuto, MenuBlank2, MenuEnd.
constexpr std::array kFileEntries{
    MenuEntry{MenuEntryKind::Command, MenuRole::ShowSpat4, U"SPAT4変換(&S)"},
    MenuEntry{MenuEntryKind::Command, MenuRole::ShowDnet, U"D-net変換(&D)"},
    MenuEntry{MenuEntryKind::Checkable, MenuRole::AutoRefresh, U"自動変換(&A)"},
    MenuEntry{MenuEntryKind::Separator, std::nullopt, U""},
    MenuEntry{MenuEntryKind::Command, MenuRole::Quit, U"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"},
};

// MenuHelp: MenuWar, MenuBlank1, MenuVer.
constexpr std::array kHelpEntries{
    MenuEntry{MenuEntryKind::Command, MenuRole::ShowNotes, U"説明(&C)"},
    MenuEntry{MenuEntryKind::Separator, std::nullopt, U""},
    MenuEntry{MenuEntryKind::Command, MenuRole::Version, U"ﾊﾞｰｼﾞｮﾝ(&V)"},
};

constexpr std::array kMenus{
    MenuColumn{MenuRole::File, U"ﾌｧｲﾙ(&F)", kFileEntries},
    MenuColumn{MenuRole::Help, U"ﾍﾙﾌﾟ(&H)", kHelpEntries},
};

} // namespace

const WindowForm& mainWindowForm() {
    return kMainWindow;
}

// The first piece of each caption is made a Text because two plain literals cannot be added; from
// there each + works on a Text.
Text paneCaption(Pane pane) {
    switch (pane) {
    case Pane::Spat4:
        return Text(U"SPAT4") + U" " + U"ｵｯｽﾞ変換ﾂｰﾙ" + U" " + U"[ﾜｲﾄﾞ対応版]";
    case Pane::Dnet:
        return Text(U"D-net") + U" " + U"ｵｯｽﾞ変換ﾂｰﾙ";
    case Pane::Notes:
        break;
    }
    return Text(U"公営") + U"ｵｯｽﾞ変換ﾂｰﾙ";
}

int shownLeft(Pane pane) {
    return pane == Pane::Notes ? 30 : 0;
}

ControlRole paneRole(Pane pane) {
    return pane == Pane::Notes ? NotesPane : rolesOf(pane).pane;
}

// The index is not checked, so the field must be one of the four that kFields covers.
ControlRole fieldRole(FolderField field) {
    return kFields[static_cast<std::size_t>(field)];
}

ControlRole convertRole(Pane pane) {
    return rolesOf(pane).convert;
}

std::optional<Pane> paneOfConvert(ControlRole role) {
    if (role == Spat4Convert)
        return Pane::Spat4;
    if (role == DnetConvert)
        return Pane::Dnet;
    return std::nullopt;
}

// at() throws std::out_of_range for an index past 3, and for a negative one too, since the cast
// turns it into a huge number.
ControlRole browseRole(int index) {
    return kBrowseButtons.at(static_cast<std::size_t>(index));
}

// The inverse of browseRole, by linear search: DnetSourceBrowse gives 2, and a role that is no
// browse button gives nothing.
std::optional<int> browseIndex(ControlRole role) {
    for (std::size_t i = 0; i < kBrowseButtons.size(); ++i) {
        if (kBrowseButtons[i] == role)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

// Searches through fieldRole instead of a second table, so the two directions cannot disagree.
std::optional<FolderField> fieldOfRole(ControlRole role) {
    for (const FolderField field : kFolderFields) {
        if (fieldRole(field) == role)
            return field;
    }
    return std::nullopt;
}

ControlRole firstControl(Pane pane) {
    return pane == Pane::Notes ? Notes : rolesOf(pane).sourceField;
}

std::span<const MenuColumn> mainMenus() {
    return kMenus;
}

} // namespace oddsconv
