// Text inside the program, and its conversions to and from the Unicode forms
// that the system speaks: UTF-8 (Linux paths, terminals, logs) and UTF-16
// (Windows paths and consoles).
//
// Text is a sequence of code points. Bytes or code units that are not valid
// in the form being decoded become escape code points, so that names holding
// them survive a round trip:
//  - an invalid UTF-8 byte b becomes U+DC00 + b (U+DC80..U+DCFF, lone low
//    surrogates that no real character uses), and toUtf8 gives b back;
//  - a lone UTF-16 surrogate stays that code point, and toUtf16 gives it back.
#pragma once

#include <string>
#include <string_view>

namespace oddsconv {

using Text = std::u32string;
using TextView = std::u32string_view;

// First and last escape code point: U+DC00 + byte for the bytes 0x80-0xFF.
inline constexpr char32_t kEscapeFirst = 0xDC80;
inline constexpr char32_t kEscapeLast = 0xDCFF;

constexpr bool isEscapedByte(char32_t c) {
    return c >= kEscapeFirst && c <= kEscapeLast;
}

// UTF-8 to text; invalid bytes become escapes.
Text fromUtf8(std::string_view utf8);

// Text to UTF-8; escapes become their raw byte again (for paths).
std::string toUtf8(TextView text);

// Text to UTF-8 for a person to read: escapes and other code points that are
// no character become U+FFFD, so the result is always valid UTF-8.
std::string toDisplayUtf8(TextView text);

// UTF-16 to text; a lone surrogate stays as it is.
Text fromUtf16(std::u16string_view utf16);

// Text to UTF-16; a lone surrogate (an escape among them) stays as it is, a
// code point beyond U+10FFFF becomes U+FFFD.
std::u16string toUtf16(TextView text);

} // namespace oddsconv
