// oddsconv-cli: the conversion run from a terminal or a scheduler.
#include "app/cli_options.hpp"
#include "app/console.hpp"
#include "app/refresh_command.hpp"
#include "app/run_report.hpp"
#include "app/terminal_interface.hpp"
#include "engine/conversion_run.hpp"
#include "engine/meeting_choice.hpp"
#include "settings/profile_paths.hpp"
#include "settings/settings.hpp"
#include "settings/venue_registry.hpp"
#include "version.hpp"

#include "platform/files.hpp"
#include "platform/stop_signal.hpp"

#include <chrono>
#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include "platform/wide_text.hpp"
#endif

using namespace oddsconv;

namespace {

// The run with the arguments (without the program name) as UTF-8; the exit
// code of the program.
int runCli(const std::vector<std::string>& arguments) {
    Console& console = processConsole();
    const std::vector<std::string_view> args(arguments.begin(), arguments.end());
    const auto options = parseCliOptions(args);
    if (!options) {
        writeTerminal(console, ConsoleStream::Error,
                      U"oddsconv-cli: " + options.error() + U"\n\n" + Text(kCliUsage));
        return 2;
    }
    if (options->help) {
        writeTerminal(console, ConsoleStream::Output, kCliUsage);
        return 0;
    }
    if (options->version) {
        writeTerminal(console, ConsoleStream::Output,
                      U"oddsconv-cli " + fromUtf8(kProgramVersion) + U"\n");
        return 0;
    }

    const auto here = platform::currentFolder();
    if (!here) {
        writeTerminal(console, ConsoleStream::Error,
                      U"oddsconv-cli: カレントフォルダを読み込めません: " +
                          platform::systemReason(here.error()) + U"\n");
        return 1;
    }
    const ProfilePaths paths = profilePathsIn(*here);
    VenueTable venues = prepareVenueRegistry(paths.venuePath);
    const LoadedSettings settings = loadSettings(paths.settingsPath);

    const ConvertMode mode = options->mode.value_or(settings.convertMode);
    if (mode != ConvertMode::Spat4 && mode != ConvertMode::Dnet) {
        writeTerminal(console, ConsoleStream::Error,
                      U"oddsconv-cli: --mode の指定がなく、QB57.ini の Process も SPAT4 "
                      U"(1)、D-net (2) のどちらでもありません。\n\n" +
                          Text(kCliUsage));
        return 2;
    }
    const bool spat4 = mode == ConvertMode::Spat4;
    const Text source = options->source ? fromUtf8(*options->source)
                        : spat4         ? settings.folders.spatPath
                                        : settings.folders.dnetPath;
    const Text dest = options->dest ? fromUtf8(*options->dest)
                      : spat4       ? settings.folders.spatConv
                                    : settings.folders.dnetConv;

    const RunLog log(options->log ? std::optional(platform::pathFromText(fromUtf8(*options->log)))
                                  : std::nullopt);
    // Ctrl+C and SIGTERM (the console closing on Windows) end every kind of
    // run at its next safe point: a set being put in place is finished, work
    // staged is dropped.
    platform::StopSignal::install();
    if (options->command != CliCommand::Run) {
        RefreshSetup setup{{source, dest, mode, options->venues, options->select, false},
                           std::chrono::seconds(options->intervalSeconds),
                           std::chrono::milliseconds(options->settleMilliseconds),
                           options->quiet};
        RefreshRun refresh(std::move(venues));
        return options->command == CliCommand::Watch ? watchSource(refresh, setup, log)
                                                     : refreshOnce(refresh, setup, log);
    }

    ConversionRun run(std::move(venues));
    run.setConvertMode(mode);
    run.setSourceFolder(source);
    run.setDestFolder(dest);
    run.setChosenVenues(options->venues);
    TerminalInterface ui(options->yes, options->select, console);
    ui.setQuiet(options->quiet);
    const RunOutcome outcome = run.runConversion(ui);
    if (outcome != RunOutcome::Converted) {
        const Text said = outcome == RunOutcome::Interrupted
                              ? Text(kInterrupted) + Text(kDestinationUnchanged)
                          : ui.lastMessage().empty() ? Text(U"変換しませんでした。")
                                                     : ui.lastMessage();
        if (outcome == RunOutcome::Interrupted)
            writeTerminal(console, ConsoleStream::Error, said + U"\n");
        log.append(said);
        return 1;
    }
    Text summary =
        runSummary(venuesOf(run.meetingTable(), run.selectedMeetings()), run.lastCounts().written,
                   run.lastCounts().unchanged, run.lastCounts().removed, run.lastElapsed());
    if (!run.lastWarnings().empty())
        summary += U" " + run.lastWarnings().text();
    if (!options->quiet)
        writeTerminal(console, ConsoleStream::Output, summary + U"\n");
    log.append(U"変換しました。 " + summary);
    return 0;
}

} // namespace

#ifdef _WIN32
// The arguments in their wide form, so that Japanese file names arrive whole
// whatever the code page. (In a name that is no valid UTF-16, a lone
// surrogate of the escape range comes through; any other becomes U+FFFD.)
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(toUtf8(platform::fromWide(argv[i])));
    return runCli(arguments);
}
#else
int main(int argc, char** argv) {
    // The system's reasons of failures come in the user's language without a
    // locale set here (platform/files.hpp looks it up when one is needed).
    return runCli(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
