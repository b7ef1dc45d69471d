// Command line of oddsconv-cli.
#pragma once

#include "settings/code_page.hpp"
#include "settings/convert_mode.hpp"

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oddsconv {

struct CliOptions {
    std::optional<ConvertMode> mode; // Spat4 or Dnet
    std::optional<std::string> source;
    std::optional<std::string> dest;
    bool yes = false;
    std::optional<std::vector<int>> select; // 1-based lines of the selection list
    bool help = false;
};

// The options, or a one-line reason for a usage error.
std::expected<CliOptions, Text> parseCliOptions(const std::vector<std::string_view>& args);

// "2,4,5" as numbers; nothing when the list is not numbers separated by commas.
std::optional<std::vector<int>> parseSelectList(std::string_view list);

// The --help text.
extern const TextView kCliUsage;

} // namespace oddsconv
