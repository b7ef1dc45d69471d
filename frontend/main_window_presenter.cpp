#include "frontend/main_window_presenter.hpp"

#include <algorithm>

namespace oddsconv {

MainWindowPresenter::MainWindowPresenter(MainWindowView& view, VenueTable venues,
                                         std::filesystem::path settingsPath,
                                         const FileSystem& files)
    : view_(view), logic_(std::move(venues), std::move(settingsPath), files) {}

void MainWindowPresenter::load() {
    view_.setNotes(logic_.notes());
    const FolderTexts folders = logic_.load();
    for (const FolderField field : kFolderFields)
        view_.setFieldText(field, fieldText(folders, field));
    // A mode outside 1 to 3 shows the notes pane and is saved back as it came.
    showPane(logic_.shownPane());
    const bool on = logic_.startSavedAutoRefresh(folderTexts());
    showAutoRefresh(on ? std::optional(clock_()) : std::nullopt);
}

void MainWindowPresenter::menuChosen(MenuRole entry) {
    switch (entry) {
    case MenuRole::ShowSpat4:
        choosePane(Pane::Spat4);
        return;
    case MenuRole::ShowDnet:
        choosePane(Pane::Dnet);
        return;
    case MenuRole::ShowNotes:
        choosePane(Pane::Notes);
        return;
    case MenuRole::AutoRefresh:
        toggleAutoRefresh();
        return;
    case MenuRole::Quit:
        view_.closeWindow();
        return;
    case MenuRole::Version:
        view_.showVersionBox();
        return;
    case MenuRole::File:
    case MenuRole::Help:
        return;
    }
}

void MainWindowPresenter::choosePane(Pane pane) {
    logic_.choosePane(pane);
    showPane(pane);
    const AutoRefresh* autoRefresh = logic_.autoRefresh();
    showAutoRefresh(autoRefresh ? autoRefresh->nextTick() : std::nullopt);
}

// The shown pane stands at its left position and takes the keyboard focus in
// its first control; the others are moved out of the window. The focus moves
// before the others are hidden, so that it never passes through their fields
// (which would select a field's whole text, as the Tab key does).
void MainWindowPresenter::showPane(Pane pane) {
    view_.setCaption(logic_.caption());
    view_.placePane(pane, shownLeft(pane), true);
    view_.focus(firstControl(pane));
    for (const Pane other : kPanes) {
        if (other != pane)
            view_.placePane(other, kOutOfWindow, false);
    }
}

void MainWindowPresenter::toggleAutoRefresh() {
    const bool on = logic_.setAutoRefresh(!logic_.autoRefreshOn(), folderTexts());
    // The first refresh is due at once.
    showAutoRefresh(on ? std::optional(clock_()) : std::nullopt);
}

void MainWindowPresenter::convertPressed(Pane pane) {
    logic_.convert(pane, view_.fieldText(sourceFieldOf(pane)), view_.fieldText(destFieldOf(pane)),
                   view_.userInterface());
    showAutoRefresh(std::nullopt); // a convert by hand stops the automatic refresh
}

void MainWindowPresenter::browsePressed(int index) {
    logic_.pressBrowse(index);
    if (!view_.folderDialogOpen()) {
        const std::optional<FolderField> target = logic_.pickerField();
        view_.openFolderDialog(target ? view_.fieldText(*target) : Text());
    }
    // A dialog already open keeps its folder; its OK now serves this field.
    view_.raiseFolderDialog();
}

void MainWindowPresenter::folderChosen(const Text& folder) {
    if (const std::optional<FolderField> target = logic_.pickerField())
        view_.setFieldText(*target, folder);
}

// A folder field of the pane the automatic refresh serves stops it.
void MainWindowPresenter::folderEdited(FolderField field) {
    if (logic_.folderChanged(field, view_.fieldText(field)))
        showAutoRefresh(std::nullopt);
}

void MainWindowPresenter::timerFired() {
    showAutoRefresh(logic_.autoRefreshTick(clock_()));
}

void MainWindowPresenter::notificationsReady() {
    showAutoRefresh(logic_.autoRefreshNotified(clock_()));
}

// The state of the automatic refresh in the window: the menu's check, the
// caption's end, the convert buttons' tooltips, and the timer for the next
// look.
void MainWindowPresenter::showAutoRefresh(std::optional<Clock::time_point> next) {
    view_.setMenuEntry(MenuRole::AutoRefresh, logic_.autoRefreshOn(),
                       logic_.autoRefreshMenuEnabled());
    view_.setCaption(logic_.caption());
    const AutoRefresh* autoRefresh = logic_.autoRefresh();
    const std::optional<Pane> served = logic_.autoRefreshPane();
    for (const Pane pane : {Pane::Spat4, Pane::Dnet})
        view_.setTooltip(convertRole(pane),
                         pane == served && autoRefresh ? TextView(autoRefresh->tooltip()) : U"");
    std::optional<std::chrono::milliseconds> wait;
    if (next) {
        const auto due = std::chrono::duration_cast<std::chrono::milliseconds>(*next - clock_());
        wait = std::clamp(due, std::chrono::milliseconds(0), std::chrono::milliseconds(86'400'000));
    }
    view_.setTimer(wait);
    view_.notificationsChanged();
}

FolderTexts MainWindowPresenter::folderTexts() const {
    FolderTexts texts;
    for (const FolderField field : kFolderFields)
        fieldText(texts, field) = view_.fieldText(field);
    return texts;
}

void MainWindowPresenter::saveOnce() {
    logic_.saveOnce(folderTexts());
}

// A close is never refused.
void MainWindowPresenter::closing() {
    saveOnce();
    view_.closeFolderDialog();
}

void MainWindowPresenter::sessionEnding() {
    logic_.endSession();
    view_.closeWindow();
}

#ifdef _WIN32
std::vector<void*> MainWindowPresenter::notificationHandles() const {
    const AutoRefresh* autoRefresh = logic_.autoRefresh();
    return autoRefresh && logic_.autoRefreshOn() ? autoRefresh->notificationHandles()
                                                 : std::vector<void*>{};
}
#else
std::optional<int> MainWindowPresenter::notificationDescriptor() const {
    const AutoRefresh* autoRefresh = logic_.autoRefresh();
    return autoRefresh && logic_.autoRefreshOn() ? autoRefresh->notificationDescriptor()
                                                 : std::nullopt;
}
#endif

} // namespace oddsconv
