// Text to and from the wide strings of the Win32 functions, which are UTF-16
// on Windows (wchar_t has 16 bits there). Windows only.
#pragma once

#include "text/unicode.hpp"

#include <algorithm>
#include <string>
#include <string_view>

namespace oddsconv::platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide strings are UTF-16 on Windows only");

inline Text fromWide(std::wstring_view wide) {
    std::u16string units(wide.size(), u'\0');
    std::transform(wide.begin(), wide.end(), units.begin(),
                   [](wchar_t c) { return static_cast<char16_t>(c); });
    return fromUtf16(units);
}

inline std::wstring toWide(TextView text) {
    const std::u16string units = toUtf16(text);
    std::wstring wide(units.size(), L'\0');
    std::transform(units.begin(), units.end(), wide.begin(),
                   [](char16_t c) { return static_cast<wchar_t>(c); });
    return wide;
}

} // namespace oddsconv::platform
