// Start-up: the profile files in the current folder, the venue registry, and
// the main window.
#pragma once

#include "frontend/startup.hpp"
#include "qt/message_boxes.hpp"

#include <filesystem>
#include <memory>

class QApplication;

namespace oddsconv::qt {

class MainWindow;

// The application-wide set-up, before any window or font is made: the
// stand-in fonts, the window font, the program's icon and Qt's Japanese
// texts for the standard buttons. False when the Japanese texts were not
// found (the buttons then read in English).
bool prepareApplication(QApplication& app);

// Loads Qt's own Japanese translation; false when it is not installed.
bool installJapaneseTranslation(QApplication& app);

// The main window, loaded and shown without blocking. The settings are
// saved once whichever way the program ends: the window's close, the desktop
// session ending, or the application quitting.
std::unique_ptr<MainWindow> openMainWindow(const StartupState& state, MessageBoxes& boxes);

} // namespace oddsconv::qt
