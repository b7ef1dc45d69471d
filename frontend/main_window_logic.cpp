#include "frontend/main_window_logic.hpp"

#include "frontend/notes_text.hpp"

namespace oddsconv {

MainWindowLogic::MainWindowLogic(VenueTable venues, std::filesystem::path settingsPath,
                                 const FileSystem& files)
    : settingsPath_(std::move(settingsPath)), notes_(notesText(venues)),
      run_(std::move(venues), files) {}

FolderTexts MainWindowLogic::load() {
    LoadedSettings settings = loadSettings(settingsPath_);
    mode_ = settings.convertMode;
    return std::move(settings.folders);
}

RunOutcome MainWindowLogic::convert(Pane pane, const Text& source, const Text& dest,
                                    UserInterface& ui) {
    run_.setSourceFolder(source);
    run_.setDestFolder(dest);
    // The pane's own service: a menu set the mode to it before the pane could
    // be shown.
    run_.setConvertMode(modeOfPane(pane));
    lastRunOutcome_ = run_.runConversion(ui);
    return *lastRunOutcome_;
}

void MainWindowLogic::saveOnce(const FolderTexts& texts) {
    if (saved_)
        return;
    saved_ = true;
    saveSettings(settingsPath_, texts, mode_);
}

} // namespace oddsconv
