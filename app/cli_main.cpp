// oddsconv-cli: the conversion run from a terminal or a scheduler.
#include "app/cli_options.hpp"
#include "app/terminal_interface.hpp"
#include "engine/conversion_run.hpp"
#include "settings/profile_paths.hpp"
#include "settings/settings.hpp"
#include "settings/venue_registry.hpp"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

using namespace oddsconv;

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto options = parseCliOptions(args);
    if (!options) {
        std::fprintf(stderr, "oddsconv-cli: %s\n\n%s", options.error().c_str(), kCliUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(kCliUsage, stdout);
        return 0;
    }

    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) {
        std::fprintf(stderr, "oddsconv-cli: the current folder cannot be read: %s\n",
                     ec.message().c_str());
        return 1;
    }
    const ProfilePaths paths = profilePathsIn(here);
    VenueTable venues = prepareVenueRegistry(paths.venuePath);
    const LoadedSettings settings = loadSettings(paths.settingsPath);

    const int mode = options->mode.value_or(settings.convertMode);
    if (mode != 1 && mode != 2) {
        std::fprintf(stderr,
                     "oddsconv-cli: no --mode given, and Process of QB57.ini names neither "
                     "SPAT4 (1) nor D-net (2)\n\n%s",
                     kCliUsage);
        return 2;
    }
    const bool spat4 = mode == 1;
    const Text source = options->source ? fromUtf8(*options->source)
                        : spat4         ? settings.folders.spatPath
                                        : settings.folders.dnetPath;
    const Text dest = options->dest ? fromUtf8(*options->dest)
                      : spat4       ? settings.folders.spatConv
                                    : settings.folders.dnetConv;

    ConversionRun run(std::move(venues));
    run.setConvertMode(static_cast<std::int16_t>(mode));
    run.setSourceFolder(source);
    run.setDestFolder(dest);
    TerminalInterface ui(options->yes, options->select, ::isatty(STDIN_FILENO) == 1);
    return run.runConversion(ui) ? 0 : 1;
}
