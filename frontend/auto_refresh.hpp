// The window's automatic refresh ("自動変換"), apart from drawing it: while
// it is on, the folders it was started on are refreshed at the start and
// whenever the source has changed and settled (the rule of the command
// line's --watch), with the pane's confirmed meeting choice by venue code
// when the source holds more than three meetings. It never reads the folder
// fields while it runs; a change of one of its pane's fields stops it. A
// refresh never opens a box: its outcome is a status for the window's
// caption and the convert button's tooltip. The front end owns the timer and
// calls tick() when it fires, with the time of a clock that tests script.
#pragma once

#include "engine/refresh_run.hpp"
#include "engine/refresh_schedule.hpp"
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

    // The end of the window caption ("自動変換 14:03:05" after a refresh that
    // succeeded, "自動変換 失敗" after one that failed, or why it stopped when
    // the user did not stop it himself), and the tooltip of the convert button
    // of its pane (the time, or the failure's message, path and reason).
    // Empty before the first refresh, and the tooltip while off.
    Text captionNote() const;
    const Text& tooltip() const { return tooltip_; }

    // How the last refresh ended.
    const std::optional<std::expected<RefreshSummary, RefreshFailure>>& last() const {
        return last_;
    }

private:
    RefreshRun run_;
    const FileSystem& files_;
    std::chrono::seconds interval_;
    AutoRefreshState state_;
    std::optional<RefreshSchedule> schedule_;
    Text refreshNote_;
    Text tooltip_;
    std::optional<std::expected<RefreshSummary, RefreshFailure>> last_;
};

} // namespace oddsconv
