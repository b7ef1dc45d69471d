/*
 * Turns a time point into the system's local time and formats it with zero-padded fields.
 */
#include "platform/local_time.hpp"

#include <cstdio>
#include <ctime>

namespace oddsconv::platform {

Text localTimeText(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[80];
    // tm counts years from 1900 and months from 0: 126 and 11 print as 2026-12.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return fromUtf8(text);
}

} // namespace oddsconv::platform
