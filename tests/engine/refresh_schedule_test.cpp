#include "engine/refresh_schedule.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace oddsconv {
namespace {

using namespace std::chrono_literals;
using Clock = RefreshSchedule::Clock;
using Ending = RefreshSchedule::Ending;

struct Scenario {
    const char* what;
    std::vector<int> changes;   // ms after the start, in order
    std::deque<Ending> endings; // of the refreshes in turn; Succeeded when none is left
    std::vector<int> refreshes; // the expected starts, ms
};

// The schedule over a scripted clock: changes come at their times, each
// refresh takes no time and ends as the scenario says; the refreshes start
// when the schedule says (settle 500 ms, so a cap of 2.5 s; retry 10 s).
TEST(RefreshSchedule, RefreshesWhenTheSourceIsQuietAtLeastEveryCapAndAfterFailures) {
    std::vector<int> continuous;
    for (int t = 1000; t <= 8600; t += 400)
        continuous.push_back(t);
    const Scenario scenarios[] = {
        {"quiet", {}, {}, {0}},
        {"one change", {1000}, {}, {0, 1500}},
        {"a burst", {1000, 1300, 1600}, {}, {0, 2100}},
        {"changes that never pause", continuous, {}, {0, 3500, 6300, 9100}},
        {"the source changed while it was read",
         {1000},
         {Ending::Succeeded, Ending::SourceChanged},
         {0, 1500, 2000}},
        {"a failure, then a change", {5000}, {Ending::Failed}, {0, 5500}},
        {"failures without changes", {}, {Ending::Failed, Ending::Failed}, {0, 10000, 20000}},
        {"a change during the settle of a retry",
         {1000, 1200},
         {Ending::Succeeded, Ending::SourceChanged},
         {0, 1700, 2200}},
    };
    const RefreshSchedule::Timing timing{500ms, 10s, 5, 10s};
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        const Clock::time_point start{};
        RefreshSchedule schedule(timing, start);
        std::deque<Ending> endings = s.endings;
        std::vector<int> started;
        std::size_t next = 0;
        const auto end = start + 30s;
        for (;;) {
            const auto due = schedule.refreshDue();
            const auto change =
                next < s.changes.size() ? start + std::chrono::milliseconds(s.changes[next]) : end;
            if ((!due || *due >= end) && change >= end)
                break;
            if (due && *due <= change) {
                started.push_back(static_cast<int>((*due - start) / 1ms));
                const Ending ending = endings.empty() ? Ending::Succeeded : endings.front();
                if (!endings.empty())
                    endings.pop_front();
                schedule.refreshed(*due, ending);
            } else {
                schedule.changed(change);
                ++next;
            }
        }
        EXPECT_EQ(started, s.refreshes);
    }
}

// With nothing to do, the watch wakes only for the slow look: at most four
// times in 30 s with the default period.
TEST(RefreshSchedule, AnIdleWatchWakesOnlyForTheSlowLook) {
    const Clock::time_point start{};
    RefreshSchedule schedule({}, start);
    EXPECT_EQ(schedule.nextWake(), start); // the refresh at the start
    schedule.refreshed(start, Ending::Succeeded);
    int wakes = 0;
    for (auto now = schedule.nextWake(); now < start + 30s; now = schedule.nextWake()) {
        ++wakes;
        EXPECT_FALSE(schedule.refreshDueBy(now));
        schedule.looked(now);
    }
    EXPECT_LE(wakes, 4);
    EXPECT_EQ(schedule.timing().settle, kDefaultSettle);
}

} // namespace
} // namespace oddsconv
