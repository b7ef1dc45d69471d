/*
 * Builds a temporary file's name from its maker's process number and start time, and reads those
 * two back out of a name. Both directions must keep the same prefix, order of numbers, dashes and
 * closing dot. The counter only keeps names apart and is dropped on reading.
 */
#include "platform/own_names.hpp"

#include <atomic>
#include <string>
#include <vector>

namespace oddsconv::platform {
namespace fs = std::filesystem;

namespace {

std::optional<std::uint64_t> decimal(std::u32string_view digits) {
    if (digits.empty() || digits.size() > 20)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char32_t c : digits) {
        if (c < U'0' || c > U'9')
            return std::nullopt;
        const std::uint64_t next = value * 10 + static_cast<std::uint64_t>(c - U'0');
        // A product that wrapped around no longer divides back: 18446744073709551616 becomes 0,
        // and 0 / 10 is not the value before.
        if (next / 10 != value)
            return std::nullopt; // beyond 64 bits
        value = next;
    }
    return value;
}

} // namespace

fs::path ownTemporaryName(const fs::path& folder, std::string_view suffix,
                          const ProcessIdentity& maker) {
    // Atomic, so that threads making names at the same time get different numbers.
    static std::atomic<unsigned> counter{0};
    const std::string name = std::string(kOwnNamePrefix) + std::to_string(maker.id) + "-" +
                             std::to_string(maker.started) + "-" + std::to_string(counter++) + "." +
                             std::string(suffix);
    return folder / fs::path(std::u8string(name.begin(), name.end()));
}

std::optional<ProcessIdentity> ownerOfName(std::u32string_view name) {
    const std::u32string_view prefix = U".oddsconv-";
    if (!name.starts_with(prefix))
        return std::nullopt;
    name.remove_prefix(prefix.size());
    const std::size_t dot = name.find(U'.');
    if (dot == std::u32string_view::npos)
        return std::nullopt;
    std::vector<std::uint64_t> numbers;
    // "4711-98765-3" gives three numbers; an empty piece, as in "4711--3", refuses the whole name.
    for (std::u32string_view rest = name.substr(0, dot);;) {
        const std::size_t dash = rest.find(U'-');
        const auto number = decimal(rest.substr(0, dash));
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
        if (dash == std::u32string_view::npos)
            break;
        rest.remove_prefix(dash + 1);
    }
    if (numbers.size() == 3)
        return ProcessIdentity{numbers[0], numbers[1]};
    if (numbers.size() == 2)
        return ProcessIdentity{numbers[0], 0};
    return std::nullopt;
}

} // namespace oddsconv::platform
