/*
 * Converts between numbers and the text forms used in the fixed layouts.
 */
#include "engine/number_text.hpp"

#include <string>

namespace oddsconv {

std::int64_t readNumber(TextView text) {
    std::int64_t value = 0;
    for (char32_t c : text) {
        // Blanks inside a number are skipped too: "1 2x" reads as 12.
        if (c == U' ')
            continue;
        if (c < U'0' || c > U'9')
            break;
        value = value * 10 + (c - U'0');
        // Capping at every digit keeps the next multiplication far from overflow.
        if (value > kNumberLimit)
            value = kNumberLimit;
    }
    return value;
}

Text twoCharNumber(std::int64_t n) {
    if (n >= 0 && n < 10)
        return Text(U" ") + static_cast<char32_t>(U'0' + n);
    return decimalText(n);
}

Text upperHex(std::int64_t n) {
    if (n <= 0)
        return U"0";
    Text out;
    // Digits come lowest first, hence the insertion in front: 26 gives "A", then "1A".
    for (; n > 0; n /= 16)
        out.insert(out.begin(), U"0123456789ABCDEF"[n % 16]);
    return out;
}

} // namespace oddsconv
