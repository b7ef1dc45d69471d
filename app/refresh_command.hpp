// oddsconv-cli --refresh and --watch: one refresh, or a refresh at the start
// and whenever the source folder has changed and settled, until Ctrl+C or
// SIGTERM (between refreshes, never in the middle of one).
#pragma once

#include "app/run_report.hpp"
#include "engine/refresh_run.hpp"
#include "settings/venue_registry.hpp"

#include <chrono>
#include <optional>
#include <vector>

namespace oddsconv {

struct RefreshSetup {
    RefreshRequest request;
    std::chrono::milliseconds interval{10'000};
    bool quiet = false;
};

// One refresh: "変換しました。" and the summary on stdout (unless quiet), or
// the failure on stderr. The exit status: 0 when every output was written.
int refreshOnce(RefreshRun& run, const RefreshSetup& setup, const RunLog& log);

// Refreshes until a stop is requested: one line per refresh on stdout (time
// and summary, unless quiet), failures on stderr, and the loop goes on after
// a failure. The choice of meetings is fixed by the first refresh that
// succeeds (lines of --select become venue codes). The exit status: 0.
int watchSource(RefreshRun& run, RefreshSetup setup, const RunLog& log);

} // namespace oddsconv
