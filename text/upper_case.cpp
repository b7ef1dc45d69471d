/*
 * Finds a character's upper case by binary search in the sorted ranges, and builds the upper form
 * of a text from that.
 */
#include "text/upper_case.hpp"

#include "text/upper_case_table.hpp"

#include <algorithm>

namespace oddsconv {

char32_t upper_case::beyondAscii(char32_t c) {
    // The last range that starts at or before c.
    const auto& ranges = upper_case::kRanges;
    const auto after =
        std::upper_bound(ranges.begin(), ranges.end(), c,
                         [](char32_t v, const upper_case::Range& r) { return v < r.first; });
    if (after == ranges.begin())
        return c;
    const upper_case::Range& r = *(after - 1);
    // With everyOther, only even distances from first map: in a range from U+0101, U+0103 maps and
    // U+0102 stays.
    if (c > r.last || (r.everyOther && (c - r.first) % 2 != 0))
        return c;
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + r.delta);
}

Text upperForm(TextView text) {
    Text upper(text);
    for (char32_t& c : upper)
        c = upperCase(c);
    return upper;
}

} // namespace oddsconv
