// The window's automatic refresh ("自動変換"), apart from drawing it: while
// it is on, the shown pane's folders are refreshed at the start and whenever
// the source has changed and settled (the rule of the command line's
// --watch), with the meetings of the last confirmed selection by venue code.
// A refresh never opens a box: its outcome is a status for the window's
// caption and the convert button's tooltip. The front end owns the timer and
// calls tick() when it fires, with the time of a clock that tests script.
#pragma once

#include "engine/refresh_run.hpp"
#include "engine/refresh_schedule.hpp"
#include "frontend/panes.hpp"

#include <chrono>
#include <optional>
#include <vector>

namespace oddsconv {

class AutoRefresh {
public:
    using Clock = RefreshSchedule::Clock;

    AutoRefresh(VenueTable venues, const FileSystem& files, std::chrono::seconds interval,
                ReadRetry retry = {});

    bool on() const { return on_; }
    // Starts for a convert pane (the first tick is due at once); false, and
    // off, for the notes pane.
    bool start(Pane pane, Clock::time_point now);
    void stop();

    // The meetings to refresh, by venue code, from the last confirmed choice.
    void rememberVenues(std::vector<int> venues) { venues_ = std::move(venues); }
    const std::optional<std::vector<int>>& venues() const { return venues_; }

    // The timer fired: looks at the source and refreshes when due, with the
    // pane's two folder texts. Gives the time of the next tick, or nothing
    // when off.
    std::optional<Clock::time_point> tick(Clock::time_point now, const Text& source,
                                          const Text& dest);
    std::optional<Clock::time_point> nextTick() const;

    // The end of the window caption ("自動変換 14:03:05" after a refresh that
    // succeeded, "自動変換 失敗" after one that failed), and the tooltip of the
    // convert button (the time, or the failure's message, path and reason).
    // Empty while off or before the first refresh.
    const Text& captionNote() const { return captionNote_; }
    const Text& tooltip() const { return tooltip_; }

    // How the last refresh ended.
    const std::optional<std::expected<RefreshSummary, RefreshFailure>>& last() const {
        return last_;
    }

private:
    RefreshRun run_;
    const FileSystem& files_;
    std::chrono::seconds interval_;
    bool on_ = false;
    Pane pane_ = Pane::Spat4;
    std::optional<RefreshSchedule> schedule_;
    std::optional<std::vector<int>> venues_;
    Text captionNote_;
    Text tooltip_;
    std::optional<std::expected<RefreshSummary, RefreshFailure>> last_;
};

} // namespace oddsconv
