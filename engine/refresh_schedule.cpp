#include "engine/refresh_schedule.hpp"

#include <algorithm>

namespace oddsconv {

RefreshSchedule::RefreshSchedule(std::chrono::milliseconds interval,
                                 std::chrono::milliseconds settle)
    : interval_(interval), settle_(settle) {}

bool RefreshSchedule::look(Clock::time_point now, const Stamps& stamps) {
    lookedAt_ = now;
    next_ = now + interval_;
    if (!started_) {
        started_ = true;
        seen_ = stamps;
        changedAt_ = now;
        return true;
    }
    if (stamps != seen_) {
        // Changed since the last look: wait until it has been still a while.
        seen_ = stamps;
        changedAt_ = now;
        next_ = now + settle_;
        return false;
    }
    const bool pending = retry_ || stamps != converted_;
    if (!pending)
        return false;
    if (now - changedAt_ < settle_) {
        next_ = changedAt_ + settle_;
        return false;
    }
    return true;
}

void RefreshSchedule::refreshed(bool succeeded) {
    retry_ = !succeeded;
    if (succeeded)
        converted_ = seen_;
    next_ = lookedAt_ + interval_;
}

std::chrono::milliseconds settleTime(std::chrono::milliseconds interval) {
    return std::min(interval, std::chrono::milliseconds(2000));
}

} // namespace oddsconv
