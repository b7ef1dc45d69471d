/*
 * Runs a refresh once or in a loop and reports the outcome to the terminal and the log. Both
 * functions first adapt the run's control to their way of waiting, then handle a result that is
 * either a summary or an error. In the loop, RefreshWatch says when the next wake is due and
 * WatchedFolders does the waiting in between, both on the same steady clock.
 */
#include "app/refresh_command.hpp"

#include "app/terminal_interface.hpp"
#include "engine/file_service.hpp"
#include "engine/refresh_watch.hpp"
#include "engine/watched_folders.hpp"
#include "platform/local_time.hpp"
#include "platform/stop_signal.hpp"

#include <cstdio>

namespace oddsconv {

namespace {

using Steady = std::chrono::steady_clock;

std::chrono::milliseconds since(Steady::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start);
}

Text summaryOf(const RefreshSummary& done, std::chrono::milliseconds elapsed) {
    Text line = runSummary(done.venues, done.written, done.unchanged, done.removed, elapsed);
    if (!done.warnings.empty())
        line += U" " + done.warnings.text();
    return line;
}

Text now() {
    return platform::localTimeText(std::chrono::system_clock::now());
}

} // namespace

int refreshOnce(RefreshRun& run, const RefreshSetup& setup, const RunLog& log) {
    // A lone refresh waits for a quiet source, as a watch does, within the
    // bound of the watch's cap.
    RunControl control = run.control();
    control.settle = setup.settle;
    // The limit scales with --settle: at 1000 ms it is capFactor times 1000 ms.
    control.quietLimit = RefreshSchedule::Timing{}.capFactor * setup.settle;
    run.setControl(control);
    const auto started = Steady::now();
    const auto result = run.refresh(setup.request);
    if (!result) {
        const Text message = result.error().report();
        writeTerminal(ConsoleStream::Error, message + U"\n");
        log.append(message);
        return 1;
    }
    const Text summary = summaryOf(*result, since(started));
    if (!setup.quiet)
        writeTerminal(ConsoleStream::Output, U"変換しました。\n" + summary + U"\n");
    log.append(U"変換しました。 " + summary);
    return 0;
}

int watchSource(RefreshRun& run, const RefreshSetup& setup, const RunLog& log) {
    // The schedule waits for the quiet time and reads again after a change
    // during a read; the run itself does neither.
    RunControl control = run.control();
    control.settle = setup.settle;
    control.attempts = 1;
    control.quietLimit = std::chrono::milliseconds(0);
    run.setControl(control);
    RefreshSchedule::Timing timing;
    timing.settle = setup.settle;
    timing.rescan = setup.interval;
    timing.retry = setup.interval;
    RefreshWatch watch(run, setup.request, timing, [] { return Steady::now(); });
    WatchedFolders folders(watch, [] { return Steady::now(); });
    // The loop looks for a stop request between passes, once the wake and the wait have returned.
    while (!platform::StopSignal::requested()) {
        folders.refresh();
        const auto started = Steady::now();
        // The result has two layers: an empty one means there is nothing to report and leads
        // straight to the wait, a full one holds a summary or an error.
        if (const auto result = watch.wake()) {
            if (*result) {
                const Text summary = summaryOf(**result, since(started));
                if (!setup.quiet)
                    writeTerminal(ConsoleStream::Output, now() + U" " + summary + U"\n");
                log.append(summary);
            } else {
                // A report may span several lines, so it is joined first to keep one line per
                // refresh.
                const Text message = oneLine(result->error().report());
                writeTerminal(ConsoleStream::Error, now() + U" " + message + U"\n");
                log.append(message);
            }
            folders.refresh(); // a destination made anew is watched again
        }
        // Worked out after the refresh, so the time that took is counted: if the next wake was due
        // 200 ms ago, this is -200 and the clamp below makes it 0.
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(watch.nextWake() - Steady::now());
        folders.wait(std::max(wait, std::chrono::milliseconds(0)));
    }
    return 0;
}

} // namespace oddsconv
