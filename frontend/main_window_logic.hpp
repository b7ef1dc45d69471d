// What the main window does, apart from drawing it: its mode and shown pane,
// the settings it loads when it opens and saves exactly once when it closes,
// the runs its convert buttons start, and the field the folder chooser
// serves. Every front end (the Qt windows, the Win32 windows) draws this and
// forwards its events here.
#pragma once

#include "engine/conversion_run.hpp"
#include "engine/file_system.hpp"
#include "engine/user_interface.hpp"
#include "frontend/panes.hpp"
#include "settings/settings.hpp"
#include "settings/venue_registry.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace oddsconv {

class MainWindowLogic {
public:
    MainWindowLogic(VenueTable venues, std::filesystem::path settingsPath,
                    const FileSystem& files = systemFileSystem());

    // Loading: the notes text is built, then the settings are read; gives the
    // four folder texts for the fields, and mode() is the saved mode.
    FolderTexts load();

    const Text& notes() const { return notes_; }
    ConvertMode mode() const { return mode_; }
    Pane shownPane() const { return paneOfMode(mode_); }

    // A menu entry that shows a pane (MenuSpat, MenuDnet, MenuWar) sets the
    // mode; choosing the pane already shown changes nothing.
    void choosePane(Pane pane) { mode_ = modeOfPane(pane); }

    // The convert button of a pane, with the texts of its two fields as typed.
    RunOutcome convert(Pane pane, const Text& source, const Text& dest, UserInterface& ui);
    std::optional<RunOutcome> lastRunOutcome() const { return lastRunOutcome_; }
    const ConversionRun& run() const { return run_; }

    // A "..." button (index 0 to 3): the chooser now serves its field.
    void pressBrowse(int buttonIndex) { pickerTarget_ = pickerTargetOfButton(buttonIndex); }
    std::int16_t pickerTarget() const { return pickerTarget_; }
    std::optional<FolderField> pickerField() const { return fieldOfPickerTarget(pickerTarget_); }

    // Closing, whichever way it happens: saves the four texts and the mode,
    // unless that has been done already. A failed write goes unnoticed.
    void saveOnce(const FolderTexts& texts);
    bool saved() const { return saved_; }

private:
    std::filesystem::path settingsPath_;
    Text notes_;
    ConversionRun run_;
    ConvertMode mode_ = ConvertMode::Notes;
    std::optional<RunOutcome> lastRunOutcome_;
    std::int16_t pickerTarget_ = 0;
    bool saved_ = false;
};

} // namespace oddsconv
