// Upper case of single characters, by which folder listings are ordered and
// file names matched without regard to letter case.
#pragma once

#include "text/unicode.hpp"

namespace oddsconv {

namespace upper_case {
char32_t beyondAscii(char32_t c);
} // namespace upper_case

// The simple upper-case mapping of Unicode: one character to one, the
// character itself when it has no upper case (code points beyond U+10FFFF
// and byte escapes included). Names are mostly ASCII: that case is inline.
inline char32_t upperCase(char32_t c) {
    if (c < 0x80)
        return c >= U'a' && c <= U'z' ? c - 0x20 : c;
    return upper_case::beyondAscii(c);
}

// The text with every character in its upper case.
Text upperForm(TextView text);

} // namespace oddsconv
