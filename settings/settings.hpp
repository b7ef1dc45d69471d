// The saved folders and mode of the main window, in the settings file:
// section FOLDER with SpatPath, SpatConv, DnetPath and DnetConv, section
// OPTION with Process and the automatic refresh's keys.
#pragma once

#include "settings/convert_mode.hpp"
#include "text/unicode.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace oddsconv {

// The four folder fields, as typed.
struct FolderTexts {
    Text spatPath; // SPAT4 source
    Text spatConv; // SPAT4 destination
    Text dnetPath; // D-net source
    Text dnetConv; // D-net destination
};

struct LoadedSettings {
    FolderTexts folders;
    ConvertMode convertMode;
};

// Missing keys read as empty folders and mode 3.
LoadedSettings loadSettings(const std::filesystem::path& settingsPath);

// Writes the four folders and the mode, in that order; true when every write
// succeeded.
bool saveSettings(const std::filesystem::path& settingsPath, const FolderTexts& folders,
                  ConvertMode convertMode);

// The window's automatic refresh, in section OPTION: AutoConvert "1" (on)
// or "0", AutoInterval in seconds (1 to 86400), and the meeting choice of
// each convert pane by venue code, SpatVenues and DnetVenues (for example
// "26,57,62", in the order of the meeting files A, B and C). Missing or other
// values: off, 10 seconds, no choice.
struct AutoRefreshSettings {
    bool enabled = false;
    int intervalSeconds = 10;
    std::optional<std::vector<int>> spatVenues;
    std::optional<std::vector<int>> dnetVenues;
};
AutoRefreshSettings loadAutoRefresh(const std::filesystem::path& settingsPath);

// Writes AutoConvert alone (the window writes it only when the user changed
// it); true on success.
bool saveAutoConvert(const std::filesystem::path& settingsPath, bool enabled);

// Writes the meeting choice of the SPAT4 (SpatVenues) or the D-net pane
// (DnetVenues) alone; true on success. A choice that is none of one to three
// codes 0 to 99, or another mode, writes nothing and gives false.
bool saveAutoVenues(const std::filesystem::path& settingsPath, ConvertMode mode,
                    std::span<const int> venues);

// A saved meeting choice: one to three venue codes of one or two digits,
// separated by commas, blanks around each allowed. Anything else is none.
std::optional<std::vector<int>> parseVenueCodes(TextView value);

// The mode stored as Process: a decimal number with blanks around it allowed,
// a fraction rounded to the nearest integer, halves to the even neighbour.
// Values outside 1 to 3 are taken as they are. Empty text, text that is not
// such a number, and numbers outside the 16-bit range give the notes pane.
ConvertMode parseProcess(TextView value);

} // namespace oddsconv
