// Upper case of single characters, by which folder listings are ordered and
// file names matched without regard to letter case.
#pragma once

namespace oddsconv {

// The simple upper-case mapping of Unicode: one character to one, the
// character itself when it has no upper case (code points beyond U+10FFFF
// and byte escapes included).
char32_t upperCase(char32_t c);

} // namespace oddsconv
