// The window's automatic refresh ("自動変換"), apart from drawing it: while
// it is on, the folders it was started on are refreshed at the start and
// whenever the files that matter have changed and settled (the watch logic
// of the command line's --watch, engine/refresh_watch.hpp), with the pane's
// confirmed meeting choice by venue code when the source holds more than
// three meetings. It never reads the folder fields while it runs; a change
// of one of its pane's fields stops it. A refresh never opens a box: its
// outcome is a status for the window's caption and the convert button's
// tooltip.
//
// The front end owns the waiting: a timer that calls tick() when it fires
// (with the time of a clock that tests script), and, where the folders can be
// watched, the notifications' descriptor (POSIX) or handles (Windows), which
// make it call notified() when they are ready.
#pragma once

#include "engine/refresh_run.hpp"
#include "engine/refresh_schedule.hpp"
#include "engine/refresh_watch.hpp"
#include "engine/watched_folders.hpp"
#include "frontend/auto_refresh_state.hpp"
#include "frontend/panes.hpp"

#include <chrono>
#include <optional>

namespace oddsconv {

class AutoRefresh {
public:
    using Clock = RefreshSchedule::Clock;

    AutoRefresh(VenueTable venues, const FileSystem& files, std::chrono::seconds interval,
                ReadRetry retry = {});

    bool on() const { return state_.on(); }
    const AutoRefreshState& state() const { return state_; }
    // The pane it serves, while on.
    std::optional<Pane> pane() const;

    // Starts on a convert pane's folders and choice (the first tick is due
    // at once); false, and off, for the notes pane.
    bool start(AutoRefreshTarget target);
    void stop(AutoRefreshStop why);

    // A folder field changed: stops the refresh when the field is its pane's
    // and no longer holds the text it was started with. True when it stopped.
    bool fieldChanged(FolderField field, TextView text);

    // The timer fired: looks at the source and refreshes when due. Gives the
    // time of the next tick, or nothing when off.
    std::optional<Clock::time_point> tick(Clock::time_point now);
    std::optional<Clock::time_point> nextTick() const;

    // The notifications of the folders it serves, while on and where the
    // system gives them: what becomes ready when changes came.
#ifdef _WIN32
    std::vector<void*> notificationHandles() const;
#else
    std::optional<int> notificationDescriptor() const;
#endif
    // Notifications are ready: takes the changes. Gives the time of the next
    // tick, as tick() does.
    std::optional<Clock::time_point> notified(Clock::time_point now);
    // Whether notifications tell of the changes (else the looks at every
    // interval are the only way).
    bool notifiedOfChanges() const {
        return watch_ && watch_->notified();
    }

    // The end of the window caption ("自動変換 14:03:05" after a refresh that
    // succeeded, "自動変換 失敗" after one that failed, or why it stopped when
    // the user did not stop it himself), and the tooltip of the convert button
    // of its pane (the time, or the failure's message, path and reason).
    // Empty before the first refresh, and the tooltip while off.
    Text captionNote() const;
    const Text& tooltip() const {
        return tooltip_;
    }

    // How the last refresh ended.
    const std::optional<std::expected<RefreshSummary, RefreshFailure>>& last() const {
        return last_;
    }

    // Without notifications (tests script the changes through notified()).
    void setNotifications(bool on) {
        notifications_ = on;
    }

private:
    void showOutcome(const RefreshWatch::Outcome& outcome);

    RefreshRun run_;
    const FileSystem& files_;
    std::chrono::seconds interval_;
    AutoRefreshState state_;
    Clock::time_point now_{};
    std::optional<RefreshWatch> watch_;
    bool notifications_ = true;
    std::optional<WatchedFolders> folders_;
    Text refreshNote_;
    Text tooltip_;
    std::optional<std::expected<RefreshSummary, RefreshFailure>> last_;
};

} // namespace oddsconv
