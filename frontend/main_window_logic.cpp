/*
 * Keeps the state behind the main window and turns its events into settings, conversion runs and
 * automatic refreshes. load must come first: it reads the settings and creates the automatic
 * refresh, and until then the refresh calls do nothing. The shown pane follows from mode_, while
 * autoWanted_ holds the on/off state to be saved, which can differ from whether a refresh is
 * running now. convert stops the refresh and records the venues confirmed during the run; saveOnce
 * finally writes back what changed.
 */
#include "frontend/main_window_logic.hpp"

#include "engine/meeting_choice.hpp"
#include "frontend/main_window_form.hpp"
#include "frontend/notes_text.hpp"
#include "platform/stop_signal.hpp"

namespace oddsconv {

namespace {

// The place of a convert pane in the arrays of pane choices; the notes pane
// has none.
std::optional<std::size_t> choiceSlot(Pane pane) {
    if (pane == Pane::Notes)
        return std::nullopt;
    return static_cast<std::size_t>(paneIndex(pane));
}

} // namespace

// The callbacks given to run_ capture this, so the object must stay at its address once built.
// files is kept as a reference and must outlive it.
MainWindowLogic::MainWindowLogic(VenueTable venues, std::filesystem::path settingsPath,
                                 const FileSystem& files)
    : settingsPath_(std::move(settingsPath)), notes_(notesText(venues)), run_(venues, files),
      files_(files) {
    // A run of the convert buttons ends at its next safe point when the
    // session ends or the process is told to stop.
    RunControl control;
    control.stopRequested = [this] { return ending_ || platform::StopSignal::requested(); };
    // Once the session is ending this returns true at once, without entering the timed wait.
    control.wait = [this](std::chrono::milliseconds time) {
        return ending_ || platform::StopSignal::waitFor(time);
    };
    run_.setControl(std::move(control));
}

FolderTexts MainWindowLogic::load() {
    LoadedSettings settings = loadSettings(settingsPath_);
    mode_ = settings.convertMode;
    autoSettings_ = loadAutoRefresh(settingsPath_);
    autoWanted_ = autoSettings_.enabled;
    venueChoice_ = {autoSettings_.spatVenues, autoSettings_.dnetVenues};
    autoRefresh_.emplace(run_.venues(), files_,
                         std::chrono::seconds(autoSettings_.intervalSeconds));
    return std::move(settings.folders);
}

// shownPane() is derived from mode_, so mode_ is set last. With a refresh serving SPAT4, going to
// the notes and back leaves it running, while going from the notes to D-net stops it.
void MainWindowLogic::choosePane(Pane pane) {
    // The notes pane serves no service: a refresh runs on behind it.
    if (pane != shownPane() && pane != Pane::Notes && autoRefresh_ &&
        autoRefresh_->pane() != pane) {
        // The saved wish is dropped only if a refresh was really running; one saved as on but not
        // started, because the window opened on the notes pane, stays on in the settings.
        if (autoRefreshOn())
            autoWanted_ = false;
        autoRefresh_->stop(AutoRefreshStop::PaneSwitched);
    }
    mode_ = modeOfPane(pane);
}

Text MainWindowLogic::caption() const {
    const Text note = autoRefresh_ ? autoRefresh_->captionNote() : Text();
    return note.empty() ? paneCaption(shownPane()) : paneCaption(shownPane()) + U" - " + note;
}

bool MainWindowLogic::setAutoRefresh(bool on, const FolderTexts& texts) {
    if (!autoRefresh_)
        return false;
    const Pane pane = shownPane();
    if (on && pane != Pane::Notes) {
        // If start fails, the wish goes off with it. A request to turn on while the notes pane is
        // shown takes the other branch and stops the refresh.
        autoWanted_ = autoRefresh_->start({pane, fieldText(texts, sourceFieldOf(pane)),
                                           fieldText(texts, destFieldOf(pane)), venueChoice(pane)});
    } else {
        autoWanted_ = false;
        autoRefresh_->stop(AutoRefreshStop::ByUser);
    }
    return autoWanted_;
}

// Unlike setAutoRefresh, a failed start leaves autoWanted_ as it was, so the setting remains on
// for the next launch.
bool MainWindowLogic::startSavedAutoRefresh(const FolderTexts& texts) {
    const Pane pane = shownPane();
    if (!autoWanted_ || !autoRefresh_ || pane == Pane::Notes)
        return false;
    return autoRefresh_->start({pane, fieldText(texts, sourceFieldOf(pane)),
                                fieldText(texts, destFieldOf(pane)), venueChoice(pane)});
}

bool MainWindowLogic::folderChanged(FolderField field, TextView text) {
    if (!autoRefresh_ || !autoRefresh_->fieldChanged(field, text))
        return false;
    // The user changed what it ran on: saved off.
    autoWanted_ = false;
    return true;
}

std::optional<AutoRefresh::Clock::time_point>
MainWindowLogic::autoRefreshTick(AutoRefresh::Clock::time_point now) {
    if (!autoRefreshOn())
        return std::nullopt;
    return autoRefresh_->tick(now);
}

std::optional<AutoRefresh::Clock::time_point>
MainWindowLogic::autoRefreshNotified(AutoRefresh::Clock::time_point now) {
    if (!autoRefreshOn())
        return std::nullopt;
    return autoRefresh_->notified(now);
}

std::optional<Pane> MainWindowLogic::autoRefreshPane() const {
    return autoRefresh_ ? autoRefresh_->pane() : std::nullopt;
}

// Returns a reference, so the notes pane needs an object that outlives the call: the static empty
// choice.
const std::optional<std::vector<int>>& MainWindowLogic::venueChoice(Pane pane) const {
    static const std::optional<std::vector<int>> none;
    const std::optional<std::size_t> slot = choiceSlot(pane);
    return slot ? venueChoice_[*slot] : none;
}

namespace {

// Takes down the venues of a choice that the user confirms in the selection
// dialog.
class ChoiceRecorder final : public UserInterface {
public:
    ChoiceRecorder(UserInterface& ui, const ConversionRun& run) : ui_(ui), run_(run) {}

    void showMessage(TextView text, MessageIcon icon) override { ui_.showMessage(text, icon); }
    bool askYesNo(TextView question, MessageIcon icon) override {
        return ui_.askYesNo(question, icon);
    }
    std::optional<std::vector<int>> chooseMeetings(const std::vector<Text>& lines) override {
        auto marks = ui_.chooseMeetings(lines);
        if (marks && checkMeetingChoice(*marks, lines.size())) {
            std::vector<std::int16_t> chosen;
            // Marks count from 0 and the table's meetings from 1: marks 0 and 2 become 1 and 3.
            // They are turned into venue codes here, while the run is still at its question.
            for (const int p : *marks)
                chosen.push_back(static_cast<std::int16_t>(p + 1));
            venues = venuesOf(run_.meetingTable(), chosen);
        }
        // The answer goes back unchanged, so recording does not affect the run.
        return marks;
    }

    std::optional<std::vector<int>> venues;

private:
    UserInterface& ui_;
    const ConversionRun& run_;
};

} // namespace

RunOutcome MainWindowLogic::convert(Pane pane, const Text& source, const Text& dest,
                                    UserInterface& ui) {
    run_.setSourceFolder(source);
    run_.setDestFolder(dest);
    // The pane's own service: a menu set the mode to it before the pane could
    // be shown.
    run_.setConvertMode(modeOfPane(pane));
    if (autoRefresh_) {
        if (autoRefreshOn())
            autoWanted_ = false;
        autoRefresh_->stop(AutoRefreshStop::ConvertedByHand);
    }
    ChoiceRecorder recorder(ui, run_);
    lastRunOutcome_ = run_.runConversion(recorder);
    // The confirmed venues are kept whatever the outcome of the run; without a confirmed valid
    // choice, the pane's earlier one stays.
    if (const std::optional<std::size_t> slot = choiceSlot(pane); slot && recorder.venues) {
        venueChoice_[*slot] = std::move(recorder.venues);
        venueConfirmed_[*slot] = true;
    }
    return *lastRunOutcome_;
}

void MainWindowLogic::saveOnce(const FolderTexts& texts) {
    if (saved_)
        return;
    // Set before the writes, so a second call returns early even if a write failed.
    saved_ = true;
    saveSettings(settingsPath_, texts, mode_);
    // Compared with the loaded value: a refresh switched off and on again writes nothing.
    if (autoWanted_ != autoSettings_.enabled)
        saveAutoConvert(settingsPath_, autoWanted_);
    for (const Pane pane : {Pane::Spat4, Pane::Dnet}) {
        // Safe to dereference, as the loop leaves out the notes pane, the one without a slot.
        const std::size_t slot = *choiceSlot(pane);
        if (venueConfirmed_[slot] && venueChoice_[slot])
            saveAutoVenues(settingsPath_, modeOfPane(pane), *venueChoice_[slot]);
    }
}

} // namespace oddsconv
