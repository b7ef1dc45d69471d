// oddsconv-cli: the conversion run from a terminal or a scheduler.
#include "app/cli_options.hpp"
#include "app/console.hpp"
#include "app/terminal_interface.hpp"
#include "engine/conversion_run.hpp"
#include "settings/profile_paths.hpp"
#include "settings/settings.hpp"
#include "settings/venue_registry.hpp"

#include "platform/files.hpp"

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

    ConversionRun run(std::move(venues));
    run.setConvertMode(mode);
    run.setSourceFolder(source);
    run.setDestFolder(dest);
    TerminalInterface ui(options->yes, options->select, console);
    return run.runConversion(ui) == RunOutcome::Converted ? 0 : 1;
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
    // The system's messages (the reasons of failures) in the user's language.
    std::setlocale(LC_ALL, "");
    return runCli(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
