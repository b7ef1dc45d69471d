// Numbers as plain decimal text.
#pragma once

#include "text/unicode.hpp"

#include <cstdint>

namespace oddsconv {

// Plain decimal text ("-12", "0", "26").
Text decimalText(std::int64_t n);

} // namespace oddsconv
