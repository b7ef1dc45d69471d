// The saved folders and mode of the main window, in the settings file:
// section FOLDER with SpatPath, SpatConv, DnetPath and DnetConv, section
// OPTION with Process.
#pragma once

#include "settings/code_page.hpp"
#include "settings/convert_mode.hpp"

#include <cstdint>
#include <filesystem>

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
// or "0", AutoInterval in seconds (1 to 86400). Missing or other values: off,
// 10 seconds.
struct AutoRefreshSettings {
    bool enabled = false;
    int intervalSeconds = 10;
};
AutoRefreshSettings loadAutoRefresh(const std::filesystem::path& settingsPath);

// Writes AutoConvert alone (the window writes it only when the user changed
// it); true on success.
bool saveAutoConvert(const std::filesystem::path& settingsPath, bool enabled);

// The mode stored as Process: a decimal number with blanks around it allowed,
// a fraction rounded to the nearest integer, halves to the even neighbour.
// Values outside 1 to 3 are taken as they are. Empty text, text that is not
// such a number, and numbers outside the 16-bit range give the notes pane.
ConvertMode parseProcess(TextView value);

} // namespace oddsconv
