// A watch over a source folder and its destination, apart from waiting:
// oddsconv-cli --watch and the window's automatic refresh each wait in their
// own way (for notifications, a stop, a timer) and tell this what came.
//
// It keeps the schedule (engine/refresh_schedule.hpp), tells which changes
// matter (the chosen meetings' files and every guideline of the source; in
// the destination, a file of the set that went, or the folder itself), and
// makes the refreshes when they are due. While notifications work it looks
// at the stamps only every rescan period, as a check; without them those
// looks are the only way it learns of changes.
#pragma once

#include "engine/file_system.hpp"
#include "engine/refresh_run.hpp"
#include "engine/refresh_schedule.hpp"
#include "engine/source_relevance.hpp"

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace oddsconv {

class RefreshWatch {
public:
    using Clock = RefreshSchedule::Clock;
    using Outcome = std::expected<RefreshSummary, RefreshFailure>;

    // clock: the time now (tests script it).
    RefreshWatch(RefreshRun& run, RefreshRequest request, RefreshSchedule::Timing timing,
                 std::function<Clock::time_point()> clock,
                 const FileSystem& files = systemFileSystem());

    const std::filesystem::path& source() const { return source_; }
    const std::filesystem::path& dest() const { return dest_; }

    // Whether notifications tell of the changes; false: looks every rescan
    // period are the only way.
    void setNotified(bool notified) { notified_ = notified; }
    bool notified() const { return notified_; }

    // Notifications: a file of the source changed, a file of the
    // destination went (or, with an empty name, the folder itself), or
    // changes were lost.
    void sourceChanged(TextView name, Clock::time_point now);
    void destinationLost(TextView name, Clock::time_point now);
    void changesLost(Clock::time_point now);

    // The clock has reached nextWake() (or later): looks and refreshes as
    // due. The outcome of the refresh it made, if it made one.
    std::optional<Outcome> wake();
    Clock::time_point nextWake() const { return schedule_.nextWake(); }

    // The request of the next refresh: once one has succeeded, the meetings
    // are fixed by venue code for the rest of the day.
    const RefreshRequest& request() const { return request_; }
    const RefreshSchedule& schedule() const { return schedule_; }

private:
    std::optional<std::vector<FileStamp>> relevantStamps() const;
    bool destinationComplete() const;

    RefreshRun& run_;
    RefreshRequest request_;
    std::function<Clock::time_point()> clock_;
    const FileSystem& files_;
    std::filesystem::path source_;
    std::filesystem::path dest_;
    RefreshSchedule schedule_;
    bool notified_ = false;
    SourceRelevance relevance_;
    // At the last refresh that succeeded: the stamps of the files that
    // matter, and the outputs put in place.
    std::optional<std::vector<FileStamp>> converted_;
    std::set<Text> outputs_;
    // At the last look: the stamps seen, and whether the destination held
    // the whole set.
    std::optional<std::optional<std::vector<FileStamp>>> seen_;
    bool destinationWhole_ = true;
};

} // namespace oddsconv
