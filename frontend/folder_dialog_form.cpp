/*
 * Describes the folder dialog as constant data in twips, with the two lists above a row of two
 * buttons, and hands it out by reference.
 */
#include "frontend/folder_dialog_form.hpp"

#include <array>

namespace oddsconv {

namespace {

using enum ControlRole;
using Kind = ControlKind;

// The array is static because the form holds only a span of it. The buttons share top 3675 and
// height 360, so they end at 4035 within the client height of 4080; OK ends at 360 + 1515 = 1875,
// just left of cancel at 1890.
constexpr std::array<ControlForm, 4> kControls{{
    {DriveList, Kind::DriveList, std::nullopt, U"", {90, 105, 3345, 300}, U"ﾄﾞﾗｲﾌﾞ"},
    {DirectoryList, Kind::DirectoryList, std::nullopt, U"", {90, 525, 3300, 3030}, U"ﾌｫﾙﾀﾞ一覧"},
    {FolderOk, Kind::Button, std::nullopt, U"OK", {360, 3675, 1515, 360}, U"", kEnterPresses},
    {FolderCancel,
     Kind::Button,
     std::nullopt,
     U"ｷｬﾝｾﾙ",
     {1890, 3675, 1515, 360},
     U"",
     kEscapePresses | kJoinsGroup},
}};

// The client area at a fixed place from the top left corner of the screen.
constexpr WindowForm kFolderDialog{"FolderDialog",
                                   U"ﾌｫﾙﾀﾞの指定",
                                   3480,
                                   4080,
                                   WindowFrame::FixedDialog,
                                   WindowPlace::ScreenCorner,
                                   {6045, 1380, 0, 0},
                                   kControls};

} // namespace

const WindowForm& folderDialogForm() {
    return kFolderDialog;
}

} // namespace oddsconv
