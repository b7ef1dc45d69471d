// When a watch refreshes: once at its start, and again whenever the source
// folder's .pat files have changed (names, sizes, times of change) and then
// stayed as they are for the settle time, so that a refresh never starts
// while the client is still rewriting its files. The folder is looked at
// every interval, and again after the settle time once it has changed; a
// failed refresh is tried again at the next look. The clock is the caller's,
// so tests can script it.
#pragma once

#include "engine/file_system.hpp"

#include <chrono>
#include <optional>
#include <vector>

namespace oddsconv {

class RefreshSchedule {
public:
    using Clock = std::chrono::steady_clock;
    using Stamps = std::optional<std::vector<FileStamp>>; // nothing: could not be listed

    RefreshSchedule(std::chrono::milliseconds interval, std::chrono::milliseconds settle);

    // One look at the folder at `now`; true when a refresh is due now.
    bool look(Clock::time_point now, const Stamps& stamps);

    // How the refresh that look() called for ended.
    void refreshed(bool succeeded);

    // When to look next.
    Clock::time_point nextLook() const { return next_; }

    std::chrono::milliseconds interval() const { return interval_; }

private:
    std::chrono::milliseconds interval_;
    std::chrono::milliseconds settle_;
    bool started_ = false;
    Stamps seen_;      // at the last look
    Stamps converted_; // at the last refresh that succeeded
    Clock::time_point changedAt_{};
    Clock::time_point lookedAt_{};
    Clock::time_point next_{};
    bool retry_ = false; // the last refresh failed
};

// The settle time of a watch: two seconds, or the interval when that is shorter.
std::chrono::milliseconds settleTime(std::chrono::milliseconds interval);

} // namespace oddsconv
