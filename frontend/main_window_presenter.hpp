// What the main window does with each of its events, apart from drawing: it
// loads the notes, the saved folders and mode and shows the mode's pane; the
// menus switch panes (the shown one takes the focus in its first control),
// turn the automatic refresh on and off, show the version box and close the
// window; the convert buttons start runs with their pane's two texts; the
// "..." buttons open the folder dialog for their field; every close saves
// the settings once. The state lives in MainWindowLogic; each front end's
// main window is the view and forwards its events here.
#pragma once

#include "frontend/main_window_logic.hpp"
#include "frontend/main_window_view.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace oddsconv {

class MainWindowPresenter {
public:
    using Clock = AutoRefresh::Clock;

    MainWindowPresenter(MainWindowView& view, VenueTable venues, std::filesystem::path settingsPath,
                        const FileSystem& files = systemFileSystem());

    // Loading, once the view's controls are there.
    void load();

    void menuChosen(MenuRole entry);
    void convertPressed(Pane pane);
    void browsePressed(int index);
    // A folder field's text changed (typed, or set by the folder dialog).
    void folderEdited(FolderField field);
    // The folder dialog's OK.
    void folderChosen(const Text& folder);
    // The automatic refresh's timer fired, or its notifications are ready.
    void timerFired();
    void notificationsReady();
    // The window closes, whichever way: saves once, and the folder dialog
    // goes with it.
    void closing();
    // The user's session ends: a run in progress stops at its next safe
    // point; the window then closes as on every other way.
    void sessionEnding();
    // Saves the settings unless that was done already.
    void saveOnce();

    // The four folder fields in the order of the settings file.
    FolderTexts folderTexts() const;

    const MainWindowLogic& logic() const { return logic_; }
    // The automatic refresh's clock (tests script one).
    void setClock(std::function<Clock::time_point()> clock) { clock_ = std::move(clock); }

    // The notifications the automatic refresh waits for, while it is on.
#ifdef _WIN32
    std::vector<void*> notificationHandles() const;
#else
    std::optional<int> notificationDescriptor() const;
#endif

private:
    void choosePane(Pane pane);
    void showPane(Pane pane);
    void toggleAutoRefresh();
    void showAutoRefresh(std::optional<Clock::time_point> next);

    MainWindowView& view_;
    MainWindowLogic logic_;
    std::function<Clock::time_point()> clock_ = [] { return Clock::now(); };
};

} // namespace oddsconv
