// What the main window does, apart from drawing it: its mode and shown pane,
// the settings it loads when it opens and saves exactly once when it closes,
// the runs its convert buttons start, and the field the folder chooser
// serves. Every front end (the Qt windows, the Win32 windows) draws this and
// forwards its events here.
#pragma once

#include "engine/conversion_run.hpp"
#include "engine/file_system.hpp"
#include "engine/user_interface.hpp"
#include "frontend/auto_refresh.hpp"
#include "frontend/panes.hpp"
#include "settings/settings.hpp"
#include "settings/venue_registry.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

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
    // mode; choosing the pane already shown changes nothing, the other convert
    // pane stops the automatic refresh.
    void choosePane(Pane pane);

    // The window caption: the pane's, and the automatic refresh's note.
    Text caption() const;

    // The convert button of a pane, with the texts of its two fields as typed.
    // Stops the automatic refresh; a meeting choice confirmed in the
    // selection dialog becomes the pane's choice for it, by venue code.
    RunOutcome convert(Pane pane, const Text& source, const Text& dest, UserInterface& ui);
    std::optional<RunOutcome> lastRunOutcome() const { return lastRunOutcome_; }
    const ConversionRun& run() const { return run_; }

    // A "..." button (index 0 to 3): the chooser now serves its field.
    void pressBrowse(int buttonIndex) { pickerTarget_ = pickerTargetOfButton(buttonIndex); }
    std::int16_t pickerTarget() const { return pickerTarget_; }
    std::optional<FolderField> pickerField() const { return fieldOfPickerTarget(pickerTarget_); }

    // The automatic refresh ("自動変換(&A)" in the ﾌｧｲﾙ menu). The user turns
    // it on for the convert pane that is shown, which binds it to that
    // pane's two folder texts as given (the fields now) and to the pane's
    // meeting choice; he turns it off with the same entry. Showing the other
    // convert pane, converting by hand or changing a folder field of its
    // pane turns it off; the notes pane leaves it running. It is saved
    // (AutoConvert) at close when the user changed it. setAutoRefresh gives
    // whether it is on now.
    bool setAutoRefresh(bool on, const FolderTexts& texts);
    // At the start: on again, on the loaded texts, when it was saved on and a
    // convert pane is shown.
    bool startSavedAutoRefresh(const FolderTexts& texts);
    bool autoRefreshOn() const { return autoRefresh_ && autoRefresh_->on(); }
    // A folder field now holds the text (typed, or filled by the chooser).
    // True when that stopped the automatic refresh.
    bool folderChanged(FolderField field, TextView text);
    // The front end's timer fired. Gives when to fire next, or nothing while
    // the automatic refresh is off.
    std::optional<AutoRefresh::Clock::time_point>
    autoRefreshTick(AutoRefresh::Clock::time_point now);
    // The automatic refresh's notifications are ready (see AutoRefresh); the
    // same answer as a tick.
    std::optional<AutoRefresh::Clock::time_point>
    autoRefreshNotified(AutoRefresh::Clock::time_point now);
    const AutoRefresh* autoRefresh() const { return autoRefresh_ ? &*autoRefresh_ : nullptr; }
    // Whether the menu entry can be used: on a convert pane, or to turn a
    // running refresh off.
    bool autoRefreshMenuEnabled() const { return shownPane() != Pane::Notes || autoRefreshOn(); }
    // The convert pane whose button tells how the refreshes go, while on.
    std::optional<Pane> autoRefreshPane() const;

    // The meeting choice of a convert pane by venue code: saved
    // (SpatVenues, DnetVenues), or confirmed in its selection dialog since.
    const std::optional<std::vector<int>>& venueChoice(Pane pane) const;

    // Closing, whichever way it happens: saves the four texts and the mode,
    // the automatic refresh's state when the user changed it and each pane's
    // meeting choice confirmed since the start, unless that has been done
    // already. A failed write goes unnoticed.
    void saveOnce(const FolderTexts& texts);

    // The user's session ends (the window system says so): a run in
    // progress, at one of its questions, ends at its next safe point with
    // the destination as it was.
    void endSession() { ending_ = true; }
    bool saved() const { return saved_; }

private:
    std::filesystem::path settingsPath_;
    Text notes_;
    ConversionRun run_;
    bool ending_ = false; // the session ends: a run in progress stops
    ConvertMode mode_ = ConvertMode::Notes;
    std::optional<RunOutcome> lastRunOutcome_;
    std::int16_t pickerTarget_ = 0;
    bool saved_ = false;
    const FileSystem& files_;
    AutoRefreshSettings autoSettings_;
    bool autoWanted_ = false; // as the user last left it
    std::optional<AutoRefresh> autoRefresh_;
    // By convert pane (SPAT4, D-net): the meeting choice, and whether it was
    // confirmed since the start.
    std::array<std::optional<std::vector<int>>, 2> venueChoice_;
    std::array<bool, 2> venueConfirmed_{};
};

} // namespace oddsconv
