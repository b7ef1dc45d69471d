/*
 * Widens the ASCII sign and digits of std::to_string to code points.
 */
#include "text/decimal_text.hpp"

#include <string>

namespace oddsconv {

Text decimalText(std::int64_t n) {
    const std::string digits = std::to_string(n);
    return Text(digits.begin(), digits.end());
}

} // namespace oddsconv
