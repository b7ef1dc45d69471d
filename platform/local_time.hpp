// The local time of day as people read it in a log: "2026-12-20 14:03:05".
#pragma once

#include "text/unicode.hpp"

#include <chrono>

namespace oddsconv::platform {

Text localTimeText(std::chrono::system_clock::time_point time);

} // namespace oddsconv::platform
