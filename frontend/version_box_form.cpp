/*
 * Describes the version box as constants that build on each other: the version line goes into a
 * label's caption, the labels name the frame as their parent, and the form takes the controls.
 */
#include "frontend/version_box_form.hpp"

#include "version.hpp"

#include <array>

namespace oddsconv {

namespace {

using enum ControlRole;
using Kind = ControlKind;

// "Ver " and the version of the build.
const Text kVersionLine = U"Ver " + fromUtf8(kProgramVersion);

// The labels lie in the box.
const std::array<ControlForm, 5> kControls{{
    {VersionFrame, Kind::Box, std::nullopt, U"", {90, 105, 1860, 960}},
    {ServicesLabel,
     Kind::Label,
     VersionFrame,
     U"SPAT4・D-net",
     {15, 60, 1770, 210},
     U"",
     kCentred | kTransparent},
    {ToolLabel, Kind::Label, VersionFrame, U"ｵｯｽﾞ変換ﾂｰﾙ", {30, 270, 1740, 240}, U"", kCentred},
    {VersionLabel,
     Kind::Label,
     VersionFrame,
     kVersionLine,
     {30, 585, 1740, 255},
     U"",
     kCentred | kTransparent},
    {VersionOk,
     Kind::Button,
     std::nullopt,
     U"OK",
     {270, 1155, 1500, 360},
     U"",
     kEnterPresses | kEscapePresses},
}};

// Stays below the controls and the version line, as objects of one file are initialised in the
// order of their definition.
const WindowForm kVersionBox{
    "VersionBox", U"ﾊﾞｰｼﾞｮﾝ", 2010, 1605, WindowFrame::FixedDialog, WindowPlace::CentredOnScreen,
    {},           kControls};

} // namespace

// The reference stays valid until the program's static objects are destroyed.
const WindowForm& versionBoxForm() {
    return kVersionBox;
}

} // namespace oddsconv
