// oddsconv-cli --refresh and --watch: one refresh of a quiet source, or a
// refresh at the start and whenever the files that matter have changed and
// settled, until Ctrl+C or SIGTERM (a set being put in place is finished
// first).
#pragma once

#include "app/run_report.hpp"
#include "engine/refresh_run.hpp"
#include "engine/refresh_schedule.hpp"
#include "settings/venue_registry.hpp"

#include <chrono>
#include <optional>
#include <vector>

namespace oddsconv {

struct RefreshSetup {
    RefreshRequest request;
    // The slow look at everything, and the poll where notifications fail.
    std::chrono::milliseconds interval{10'000};
    std::chrono::milliseconds settle = kDefaultSettle;
    bool quiet = false;
};

// One refresh, once the source has been quiet for the settle time (within a
// bound): "変換しました。" and the summary on stdout (unless quiet), or the
// failure on stderr. The exit status: 0 when every output was put in place.
int refreshOnce(RefreshRun& run, const RefreshSetup& setup, const RunLog& log);

// Refreshes until a stop is requested, woken by notifications of the source
// and destination folders (or, where they do not work, by looks every
// interval): one line per refresh on stdout (time and summary, unless
// quiet), failures on stderr, and the loop goes on after a failure. The
// choice of meetings is fixed by the first refresh that succeeds (lines of
// --select become venue codes). The exit status: 0.
int watchSource(RefreshRun& run, const RefreshSetup& setup, const RunLog& log);

} // namespace oddsconv
