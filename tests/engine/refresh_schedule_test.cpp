#include "engine/refresh_schedule.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

using namespace std::chrono_literals;
using Stamps = RefreshSchedule::Stamps;

Stamps folder(std::uint64_t size, std::int64_t modified = 1) {
    return std::vector<FileStamp>{{U"ZO2601.pat", size, modified}};
}

// A watch over a scripted clock: at each second, what the folder holds, and
// whether the schedule refreshes then (and how the refresh ends).
TEST(RefreshSchedule, RefreshesAtStartAndAfterAChangeHasSettled) {
    struct Step {
        int second;
        Stamps stamps;
        bool refresh;
        int nextIn; // seconds to the next look
        bool succeeds = true;
    };
    const Step steps[] = {
        {0, folder(10), true, 10},            // at the start
        {10, folder(10), false, 10},          // nothing changed
        {20, folder(11), false, 2},           // changed: look again after the settle time
        {22, folder(12), false, 2},           // still being written
        {24, folder(12), true, 10},           // still for the settle time
        {34, folder(12), false, 10},          // converted already
        {44, folder(12, 2), false, 2},        // a new time of change is a change
        {46, folder(12, 2), true, 10, false}, // the refresh fails...
        {56, folder(12, 2), true, 10},        // ...and is tried again at the next look
        {66, std::nullopt, false, 2},         // the folder cannot be listed: a change
        {68, std::nullopt, true, 10, false},
        {78, folder(12, 2), false, 2}, // back as it was converted: settle first
        {80, folder(12, 2), true, 10}, // tried again after the failure
    };
    RefreshSchedule schedule(10s, 2s);
    const RefreshSchedule::Clock::time_point start{};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.second);
        const auto now = start + std::chrono::seconds(step.second);
        const bool due = schedule.look(now, step.stamps);
        EXPECT_EQ(due, step.refresh);
        if (due)
            schedule.refreshed(step.succeeds);
        EXPECT_EQ(schedule.nextLook() - now, std::chrono::seconds(step.nextIn));
    }
    EXPECT_EQ(settleTime(10s), 2s);
    EXPECT_EQ(settleTime(1s), 1s);
}

} // namespace
} // namespace oddsconv
