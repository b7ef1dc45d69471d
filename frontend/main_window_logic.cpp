#include "frontend/main_window_logic.hpp"

#include "engine/meeting_choice.hpp"
#include "frontend/notes_text.hpp"

namespace oddsconv {

MainWindowLogic::MainWindowLogic(VenueTable venues, std::filesystem::path settingsPath,
                                 const FileSystem& files)
    : settingsPath_(std::move(settingsPath)), notes_(notesText(venues)), run_(venues, files),
      files_(files) {}

FolderTexts MainWindowLogic::load() {
    LoadedSettings settings = loadSettings(settingsPath_);
    mode_ = settings.convertMode;
    autoSettings_ = loadAutoRefresh(settingsPath_);
    autoWanted_ = autoSettings_.enabled;
    autoRefresh_.emplace(run_.venues(), files_,
                         std::chrono::seconds(autoSettings_.intervalSeconds));
    return std::move(settings.folders);
}

void MainWindowLogic::choosePane(Pane pane) {
    if (pane != shownPane() && autoRefreshOn())
        setAutoRefresh(false, {});
    mode_ = modeOfPane(pane);
}

Text MainWindowLogic::caption() const {
    const Text& note = autoRefresh_ ? autoRefresh_->captionNote() : Text();
    return note.empty() ? paneCaption(shownPane()) : paneCaption(shownPane()) + U" - " + note;
}

bool MainWindowLogic::setAutoRefresh(bool on, AutoRefresh::Clock::time_point now) {
    if (!autoRefresh_)
        return false;
    autoWanted_ = on && autoRefresh_->start(shownPane(), now);
    if (!autoWanted_)
        autoRefresh_->stop();
    return autoWanted_;
}

bool MainWindowLogic::startSavedAutoRefresh(AutoRefresh::Clock::time_point now) {
    return autoWanted_ && autoRefresh_ && autoRefresh_->start(shownPane(), now);
}

std::optional<AutoRefresh::Clock::time_point>
MainWindowLogic::autoRefreshTick(AutoRefresh::Clock::time_point now, const FolderTexts& texts) {
    if (!autoRefreshOn())
        return std::nullopt;
    const Pane pane = shownPane();
    return autoRefresh_->tick(now, fieldText(texts, sourceFieldOf(pane)),
                              fieldText(texts, destFieldOf(pane)));
}

namespace {

// Remembers the venues of a choice that the user confirms in the selection
// dialog, for the automatic refresh.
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
            for (const int p : *marks)
                chosen.push_back(static_cast<std::int16_t>(p + 1));
            venues = venuesOf(run_.meetingTable(), chosen);
        }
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
    if (autoRefreshOn())
        setAutoRefresh(false, {});
    ChoiceRecorder recorder(ui, run_);
    lastRunOutcome_ = run_.runConversion(recorder);
    if (recorder.venues && autoRefresh_)
        autoRefresh_->rememberVenues(std::move(*recorder.venues));
    return *lastRunOutcome_;
}

void MainWindowLogic::saveOnce(const FolderTexts& texts) {
    if (saved_)
        return;
    saved_ = true;
    saveSettings(settingsPath_, texts, mode_);
    if (autoWanted_ != autoSettings_.enabled)
        saveAutoConvert(settingsPath_, autoWanted_);
}

} // namespace oddsconv
