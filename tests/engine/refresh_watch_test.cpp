// The watch logic over real folders and a scripted clock: which changes call
// for a refresh, and when it comes.
#include "engine/refresh_watch.hpp"

#include "test_support.hpp"
#include "tools/sample_data.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = RefreshWatch::Clock;

struct WatchFixture : ::testing::Test {
    test::TempFolder source;
    test::TempFolder dest;
    Clock::time_point now{};
    RefreshRun run{builtInVenues()};
    std::optional<RefreshWatch> watch;

    void start(int meetings, std::optional<std::vector<int>> venues = std::nullopt,
               bool notified = true) {
        ASSERT_TRUE(
            sample::writeSampleFolder(source.path(), {sample::Layout::Spat4, meetings, 2, 1}));
        RunControl control = test::instantControl();
        control.attempts = 1;
        run.setControl(control);
        RefreshSchedule::Timing timing{500ms, 10s, 5, 10s};
        watch.emplace(
            run, RefreshRequest{source.text(), dest.text(), ConvertMode::Spat4, venues, {}, false},
            timing, [this] { return now; });
        watch->setNotified(notified);
        ASSERT_EQ(watch->nextWake(), now);
        const auto first = watch->wake(); // the refresh at the start
        ASSERT_TRUE(first && *first) << toUtf8(first->error().report());
    }
    // Lets the clock run to the time given, waking the watch when it asks;
    // the times of the refreshes it made, from the start.
    std::vector<std::chrono::milliseconds> runUntil(Clock::time_point until) {
        std::vector<std::chrono::milliseconds> refreshes;
        while (watch->nextWake() <= until) {
            now = std::max(now, watch->nextWake());
            if (watch->wake())
                refreshes.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(
                    now - Clock::time_point{}));
        }
        now = until;
        return refreshes;
    }
    void rewrite(const std::string& name) {
        std::string bytes = test::readBytes(source / name);
        bytes[80] = bytes[80] == '1' ? '2' : '1';
        test::writeBytes(source / name, bytes);
    }
};

// On a day of many meetings, only the files of the chosen ones and the
// guideline files count: changes to the others call for no refresh.
TEST_F(WatchFixture, OnlyTheChosenMeetingsAndTheGuidelinesCount) {
    start(26, std::vector<int>{26, 56, 57});
    struct Case {
        std::string file;
        bool refreshes;
    };
    const Case cases[] = {
        {"ZO6101.pat", false}, // venue 61: not chosen
        {"JO6102.pat", false}, {"DE2601.pat", true},
        {"JO5602.pat", true}, // the wide odds of a chosen meeting
        {"UY-1.pat", true},    {"notes.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (!fs::exists(source / c.file))
            test::writeBytes(source / c.file, std::string(100, ' '));
        rewrite(c.file);
        const auto changedAt = now;
        watch->sourceChanged(fromUtf8(c.file), now);
        const auto refreshes = runUntil(now + 2s);
        if (c.refreshes) {
            ASSERT_EQ(refreshes.size(), 1u);
            EXPECT_EQ(refreshes[0], std::chrono::duration_cast<std::chrono::milliseconds>(
                                        changedAt + 500ms - Clock::time_point{}));
        } else {
            EXPECT_TRUE(refreshes.empty());
        }
    }
}

// A file of the set that the user removes, or the whole folder, is put back
// after the settle time; our own put-in-place (a name moved aside and back)
// is no reason.
TEST_F(WatchFixture, ALostDestinationIsMadeAgain) {
    start(1);
    watch->destinationLost(U".oddsconv-1-2-3.old", now);
    watch->destinationLost(U"ZO-111.JRA", now); // still there
    EXPECT_TRUE(runUntil(now + 2s).empty());

    fs::remove(dest / "ZO-111.JRA");
    watch->destinationLost(U"ZO-111.JRA", now);
    EXPECT_EQ(runUntil(now + 2s).size(), 1u);
    EXPECT_TRUE(fs::exists(dest / "ZO-111.JRA"));

    fs::remove_all(dest.path());
    watch->destinationLost(U"", now);
    EXPECT_EQ(runUntil(now + 2s).size(), 1u);
    EXPECT_TRUE(fs::exists(dest / "UY-A.JRA"));
}

// Without notifications the looks every rescan period find the changes; a
// change is then converted once it has been seen quiet, and a destination
// that lost a file is made whole at the next look too.
TEST_F(WatchFixture, WithoutNotificationsTheLooksFindTheChanges) {
    start(1, std::nullopt, /*notified=*/false);
    const auto startAt = now;
    rewrite("ZO2601.pat");
    fs::remove(dest / "DE-111.JRA");
    const auto refreshes = runUntil(startAt + 25s);
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0], 10500ms); // found at the look at 10 s, still quiet 0.5 s later
    EXPECT_TRUE(fs::exists(dest / "DE-111.JRA"));
}

} // namespace
} // namespace oddsconv
