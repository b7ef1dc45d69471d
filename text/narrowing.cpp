/*
 * Narrows a name one character at a time by binary search in the table, which must stay sorted by
 * `from`.
 */
#include "text/narrowing.hpp"

#include "text/narrowing_table.hpp"

#include <algorithm>

namespace oddsconv {

Text narrowName(TextView name) {
    const auto& table = narrowing::kNarrowedChars;
    Text out;
    out.reserve(name.size());
    for (char32_t c : name) {
        if (c < 0x80) { // ASCII stays as it is
            out += c;
            continue;
        }
        const auto at = std::lower_bound(
            table.begin(), table.end(), c,
            [](const narrowing::NarrowedChar& n, char32_t v) { return n.from < v; });
        // lower_bound gives the first entry not below c, which may belong to a later character.
        if (at == table.end() || at->from != c) {
            out += c;
            continue;
        }
        out += at->first;
        if (at->second != 0)
            out += at->second;
    }
    return out;
}

} // namespace oddsconv
