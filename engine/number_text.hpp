// Numbers read from and written as text in the fixed layouts.
#pragma once

#include "text/decimal_text.hpp"
#include "text/unicode.hpp"

#include <cstdint>

namespace oddsconv {

// Blanks are ignored; the digits up to the first character that is neither a
// digit nor a blank are read as a decimal number; no leading digit gives 0.
// A number too large for the tables saturates at kNumberLimit.
inline constexpr std::int64_t kNumberLimit = 999'999'999;
std::int64_t readNumber(TextView text);

// A number below 10 as a blank and its digit, any other in plain decimal.
Text twoCharNumber(std::int64_t n);

// Upper-case hexadecimal without leading zeros ("0" for 0).
Text upperHex(std::int64_t n);

} // namespace oddsconv
