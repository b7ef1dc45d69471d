// The three panes of the main window and the four folder fields, as every
// front end has them: which pane a mode shows, which fields a pane holds, and
// which field takes the chooser's folder.
#pragma once

#include "settings/convert_mode.hpp"
#include "settings/settings.hpp"
#include "text/unicode.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace oddsconv {

// In the order of the panes of the main window's form.
enum class Pane { Spat4 = 0, Dnet = 1, Notes = 2 };

inline constexpr std::array<Pane, 3> kPanes{Pane::Spat4, Pane::Dnet, Pane::Notes};

constexpr int paneIndex(Pane pane) {
    return static_cast<int>(pane);
}

// The pane a mode shows: a mode outside 1 to 3 (from a settings file) shows
// the notes pane, where no convert button can start a run that would refuse
// every file.
Pane paneOfMode(ConvertMode mode);

// The mode whose service a convert pane serves (the notes pane serves none and
// gives Notes).
ConvertMode modeOfPane(Pane pane);

// The four folder fields, in the order of the settings file and of the
// folder dialog's target: the SPAT4 source and destination, then D-net's.
enum class FolderField { SpatSource, SpatDest, DnetSource, DnetDest };

inline constexpr std::array<FolderField, 4> kFolderFields{
    FolderField::SpatSource, FolderField::SpatDest, FolderField::DnetSource, FolderField::DnetDest};

// The pane that holds the field, and whether it is its source field.
Pane paneOfField(FolderField field);
bool isSourceField(FolderField field);

// The source and destination field of a convert pane.
FolderField sourceFieldOf(Pane pane);
FolderField destFieldOf(Pane pane);

// A field's text in the settings, read and written.
const Text& fieldText(const FolderTexts& texts, FolderField field);
Text& fieldText(FolderTexts& texts, FolderField field);

// The chooser's target (PickerTarget): the "..." button with index i sets it
// to i + 1; 1 to 4 name a field, any other value none.
std::int16_t pickerTargetOfButton(int buttonIndex);
std::optional<FolderField> fieldOfPickerTarget(std::int16_t target);

} // namespace oddsconv
