// Start-up: the profile files in the current folder, the venue registry, and
// the main window.
#pragma once

#include "settings/profile_paths.hpp"
#include "settings/venue_registry.hpp"

#include <filesystem>
#include <memory>

class QApplication;

namespace oddsconv {

class FmMain;
class MessageBoxes;

struct StartupState {
    ProfilePaths paths;
    VenueTable venues;
};

// The application-wide set-up, before any window or font is made: the
// stand-in fonts, the window font, the program's icon and Qt's Japanese
// texts for the standard buttons. False when the Japanese texts were not
// found (the buttons then read in English).
bool prepareApplication(QApplication& app);

// Loads Qt's own Japanese translation; false when it is not installed.
bool installJapaneseTranslation(QApplication& app);

// Steps 1 to 3: the two profile paths in the folder, and the venue registry,
// which receives the six built-in venues when it holds none.
StartupState prepareStartup(const std::filesystem::path& currentFolder);

// Step 4: the main window, loaded and shown without blocking. The settings are
// saved once whichever way the program ends: the window's close, the desktop
// session ending, or the application quitting.
std::unique_ptr<FmMain> openMainWindow(const StartupState& state, MessageBoxes& boxes);

} // namespace oddsconv
