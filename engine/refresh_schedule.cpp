/*
 * Works out when the next refresh is due from the times the caller reports. changed() opens a
 * burst or extends it, refreshed() clears what was waiting and sets what waits next, and
 * refreshDue() derives the answer afresh from that state. A due refresh stays due until
 * refreshed() is called.
 */
#include "engine/refresh_schedule.hpp"

#include <algorithm>

namespace oddsconv {

RefreshSchedule::RefreshSchedule(Timing timing, Clock::time_point start)
    : timing_(timing), start_(start), nextLook_(start + timing.rescan) {}

void RefreshSchedule::changed(Clock::time_point now) {
    if (!burst_)
        burst_ = now;
    lastChange_ = std::max(lastChange_, now);
}

void RefreshSchedule::refreshed(Clock::time_point now, Ending ending) {
    first_ = false;
    retryAt_.reset();
    burst_.reset();
    switch (ending) {
    case Ending::Succeeded:
        break;
    case Ending::SourceChanged:
        // The settle wait again, from now: not a retry at once.
        burst_ = now;
        lastChange_ = now;
        break;
    case Ending::Failed:
        retryAt_ = now + timing_.retry;
        break;
    }
}

std::optional<RefreshSchedule::Clock::time_point> RefreshSchedule::refreshDue() const {
    std::optional<Clock::time_point> due;
    if (first_)
        due = start_;
    if (burst_) {
        const auto quiet = lastChange_ + timing_.settle;
        const auto cap = *burst_ + timing_.capFactor * timing_.settle;
        // With a settle of 450 ms and a factor of 5, a burst begun at 0 and last changed at 2000
        // ms is due at 2250, not 2450.
        const auto settled = std::min(quiet, cap);
        due = due ? std::min(*due, settled) : settled;
    }
    if (retryAt_)
        due = due ? std::min(*due, *retryAt_) : *retryAt_;
    return due;
}

RefreshSchedule::Clock::time_point RefreshSchedule::nextWake() const {
    const auto due = refreshDue();
    return due ? std::min(*due, nextLook_) : nextLook_;
}

} // namespace oddsconv
