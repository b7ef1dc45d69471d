// Command line of oddsconv-cli.
#pragma once

#include "engine/refresh_schedule.hpp"
#include "settings/convert_mode.hpp"
#include "text/unicode.hpp"

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oddsconv {

// How oddsconv-cli converts: the run of the convert buttons, one refresh, or
// a refresh whenever the source changes.
enum class CliCommand { Run, Refresh, Watch };

struct CliOptions {
    CliCommand command = CliCommand::Run;
    std::optional<ConvertMode> mode; // Spat4 or Dnet
    std::optional<std::string> source;
    std::optional<std::string> dest;
    bool yes = false;
    std::optional<std::vector<int>> select; // 1-based lines of the selection list
    std::optional<std::vector<int>> venues; // venue codes, in the order A, B, C
    int intervalSeconds = 10;               // --watch: the slow look at everything (and the
                                            // poll where notifications do not work)
    int settleMilliseconds =                // --refresh, --watch: quiet time before a read
        static_cast<int>(kDefaultSettle.count());
    bool quiet = false;             // nothing on success
    std::optional<std::string> log; // a file that gets one line per run
    bool help = false;
    bool version = false;
};

// The most seconds --interval takes (one day), and the range of --settle.
inline constexpr int kMostIntervalSeconds = 86400;
inline constexpr int kLeastSettleMilliseconds = 10;
inline constexpr int kMostSettleMilliseconds = 60000;

// The options, or a one-line reason for a usage error.
std::expected<CliOptions, Text> parseCliOptions(const std::vector<std::string_view>& args);

// "2,4,5" as numbers; nothing when the list is not numbers separated by commas.
std::optional<std::vector<int>> parseSelectList(std::string_view list);

// "26,57,61" as venue codes: one to three distinct codes from 0 to 99.
std::optional<std::vector<int>> parseVenueList(std::string_view list);

// The --help text.
extern const TextView kCliUsage;

} // namespace oddsconv
