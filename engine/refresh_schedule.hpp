// When a watch (oddsconv-cli --watch, the window's automatic refresh)
// refreshes: at its start; then when the files that matter (the chosen
// meetings' files and every guideline) have been quiet for the settle time
// after a change, so that a refresh never reads a file the client is still
// writing; and at least every capFactor × settle while changes go on, so
// that a client that never pauses still gets its refreshes. A refresh that
// found the source changing while it read goes back to the settle wait; one
// that failed otherwise is tried again after the retry time (or sooner, on a
// change).
//
// Changes are told by the caller: from notifications, or from looks at the
// files' stamps (every rescan period while notifications work, as a check,
// and every rescan period as the only way when they do not). The clock is
// the caller's, so that tests script it; the class holds no timer.
#pragma once

#include <chrono>
#include <optional>

namespace oddsconv {

// The settle time of a watch and of --refresh unless --settle says
// otherwise: longer than a client's pause inside one file, short enough that
// the viewer follows the client within half a second.
inline constexpr std::chrono::milliseconds kDefaultSettle{450};

class RefreshSchedule {
public:
    using Clock = std::chrono::steady_clock;

    struct Timing {
        std::chrono::milliseconds settle = kDefaultSettle;
        std::chrono::milliseconds rescan{10'000}; // the slow look at everything
        int capFactor = 5;
        std::chrono::milliseconds retry{10'000}; // after a failed refresh
    };

    RefreshSchedule(Timing timing, Clock::time_point start);

    // A file that matters changed at `now`.
    void changed(Clock::time_point now);

    enum class Ending {
        Succeeded,
        SourceChanged, // the source changed while it was read
        Failed,
    };
    // The refresh that was due has ended at `now`.
    void refreshed(Clock::time_point now, Ending ending);

    // A look at the stamps was made at `now`.
    void looked(Clock::time_point now) { nextLook_ = now + timing_.rescan; }

    // When the next refresh is due; nothing while nothing waits.
    std::optional<Clock::time_point> refreshDue() const;
    bool refreshDueBy(Clock::time_point now) const {
        const auto due = refreshDue();
        return due && *due <= now;
    }
    // When the next look at the stamps is due.
    Clock::time_point lookDue() const { return nextLook_; }
    // The earlier of the two: when the caller wakes next.
    Clock::time_point nextWake() const;

    const Timing& timing() const { return timing_; }

private:
    Timing timing_;
    bool first_ = true; // the refresh at the start is still to come
    Clock::time_point start_;
    std::optional<Clock::time_point> burst_; // the first change since the last refresh
    Clock::time_point lastChange_{};
    std::optional<Clock::time_point> retryAt_; // after a failure
    Clock::time_point nextLook_;
};

} // namespace oddsconv
