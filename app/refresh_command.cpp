#include "app/refresh_command.hpp"

#include "app/terminal_interface.hpp"
#include "engine/file_service.hpp"
#include "engine/refresh_schedule.hpp"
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

int watchSource(RefreshRun& run, RefreshSetup setup, const RunLog& log) {
    platform::StopSignal::install();
    const std::filesystem::path source = toPath(setup.request.sourceFolder);
    RefreshSchedule schedule(setup.interval, settleTime(setup.interval));
    while (!platform::StopSignal::requested()) {
        const auto stamps = systemFileSystem().stampFiles(source, U"*.pat");
        if (schedule.look(Steady::now(),
                          stamps ? RefreshSchedule::Stamps(*stamps) : std::nullopt)) {
            const auto started = Steady::now();
            const auto result = run.refresh(setup.request);
            schedule.refreshed(result.has_value());
            if (result) {
                // The meetings stay those of this refresh for the rest of the day.
                setup.request.venues = result->venues;
                setup.request.lines.reset();
                const Text summary = summaryOf(*result, since(started));
                if (!setup.quiet)
                    writeTerminal(ConsoleStream::Output, now() + U" " + summary + U"\n");
                log.append(summary);
            } else {
                const Text message = oneLine(result.error().report());
                writeTerminal(ConsoleStream::Error, now() + U" " + message + U"\n");
                log.append(message);
            }
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
            schedule.nextLook() - Steady::now());
        if (platform::StopSignal::waitFor(std::max(wait, std::chrono::milliseconds(0))))
            break;
    }
    return 0;
}

} // namespace oddsconv
