#include "app/cli_options.hpp"

#include <charconv>

namespace oddsconv {

const char* const kCliUsage =
    "usage: oddsconv-cli [--mode spat4|dnet] [--source DIR] [--dest DIR] [--yes] [--select LIST] "
    "[--help]\n"
    "\n"
    "Converts the .pat files of DIR (SPAT4 or D-net) into .JRA files for the odds viewer.\n"
    "Works in the current folder: Kaisai.inf and QB57.ini are read there.\n"
    "  --mode     spat4 or dnet (default: Process of QB57.ini)\n"
    "  --source   source folder (default: SpatPath or DnetPath of QB57.ini)\n"
    "  --dest     destination folder (default: SpatConv or DnetConv of QB57.ini)\n"
    "  --yes      answer Yes to every question\n"
    "  --select   meetings to convert when there are more than three, e.g. 2,4,5\n"
    "Exit status: 0 converted, 1 the run ended otherwise, 2 usage error.\n";

std::optional<std::vector<int>> parseSelectList(std::string_view list) {
    std::vector<int> numbers;
    while (true) {
        const std::size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        int n = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), n);
        if (item.empty() || ec != std::errc() || end != item.data() + item.size())
            return std::nullopt;
        numbers.push_back(n);
        if (comma == std::string_view::npos)
            return numbers;
        list.remove_prefix(comma + 1);
    }
}

std::expected<CliOptions, std::string> parseCliOptions(const std::vector<std::string_view>& args) {
    CliOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != arg.npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 < args.size())
                return args[++i];
            return std::nullopt;
        };
        const bool takesValue =
            arg == "--mode" || arg == "--source" || arg == "--dest" || arg == "--select";
        if (!takesValue && inlineValue)
            return std::unexpected("option " + std::string(arg) + " takes no value");
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--yes") {
            options.yes = true;
        } else if (takesValue) {
            const std::optional<std::string_view> v = value();
            if (!v)
                return std::unexpected("option " + std::string(arg) + " needs a value");
            if (arg == "--mode") {
                if (*v == "spat4")
                    options.mode = 1;
                else if (*v == "dnet")
                    options.mode = 2;
                else
                    return std::unexpected("--mode must be spat4 or dnet");
            } else if (arg == "--source") {
                options.source = std::string(*v);
            } else if (arg == "--dest") {
                options.dest = std::string(*v);
            } else {
                options.select = parseSelectList(*v);
                if (!options.select)
                    return std::unexpected(
                        "--select needs numbers separated by commas, e.g. 2,4,5");
            }
        } else {
            return std::unexpected("unknown argument: " + std::string(arg));
        }
    }
    return options;
}

} // namespace oddsconv
