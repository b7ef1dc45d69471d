// oddsconv-sample: writes a synthetic SPAT4 or D-net source folder.
//
//   oddsconv-sample --layout spat4|dnet --out DIR [--meetings N] [--races R] [--seed S]

#include "engine/file_error.hpp"
#include "text/unicode.hpp"
#include "tools/sample_data.hpp"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Turns the command line into sample options and writes the folder they describe. Arguments are
// read in pairs, an option and its value; the required ones are tested after the loop, then the
// ranges, and only then is the folder written. Bad usage ends with exit code 2, a file error with
// 1, success or help with 0.
constexpr std::string_view kUsage =
    "usage: oddsconv-sample --layout spat4|dnet --out DIR [--meetings N (1-26, default 3)]\n"
    "                       [--races R (1-12, default 12)] [--seed S (default 1)]\n";

// The whole text must be the number: "12x" stops at the x and "" converts nothing, so both give no
// value, as does a number too large for the type.
template <typename Number> std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int usageError(std::string_view problem) {
    std::cerr << "oddsconv-sample: " << problem << "\n" << kUsage;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    oddsconv::sample::Options options;
    std::optional<std::string> out;
    bool layoutGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // Help is tested first because it takes no value. Whatever else stands last, even an
        // unknown option, ends here, which keeps the read of argv[++i] in range.
        if (i + 1 >= argc)
            return usageError("missing value after " + std::string(arg));
        const std::string_view value = argv[++i];
        if (arg == "--layout") {
            if (value == "spat4")
                options.layout = oddsconv::sample::Layout::Spat4;
            else if (value == "dnet")
                options.layout = oddsconv::sample::Layout::Dnet;
            else
                return usageError("layout must be spat4 or dnet");
            layoutGiven = true;
        } else if (arg == "--out") {
            out = std::string(value);
        } else if (arg == "--meetings" || arg == "--races") {
            // Only the form is tested here: "-3" parses, and its range is left to optionsProblem
            // after the loop.
            const auto n = parseNumber<int>(value);
            if (!n)
                return usageError(std::string(arg) + " needs a number");
            (arg == "--meetings" ? options.meetings : options.races) = *n;
        } else if (arg == "--seed") {
            // For an unsigned type from_chars takes no minus sign, so "-1" is refused instead of
            // wrapping to a huge seed.
            const auto n = parseNumber<std::uint64_t>(value);
            if (!n)
                return usageError("--seed needs a non-negative number");
            options.seed = *n;
        } else {
            return usageError("unknown option " + std::string(arg));
        }
    }
    if (!layoutGiven)
        return usageError("--layout is required");
    // An empty value, as in --out "", counts as not given.
    if (!out || out->empty())
        return usageError("--out is required");
    if (const std::string problem = oddsconv::sample::optionsProblem(options); !problem.empty())
        return usageError(problem);

    const auto written = oddsconv::sample::writeSampleFolder(*out, options);
    if (!written) {
        std::cerr << "oddsconv-sample: "
                  << oddsconv::toDisplayUtf8(oddsconv::describeFileError(written.error())) << "\n";
        return 1;
    }
    std::cout << "wrote " << *written << " files to " << *out << "\n";
    return 0;
}
