// Conversion between text and Microsoft's Shift_JIS (CP932), the code page of
// every file the tool reads or writes.
//
// Text inside the program is a sequence of Unicode code points (Text). Files
// are bytes. The conversions are lossless for every byte string:
//
//  - A byte that does not start a valid CP932 character (0x80, 0xA0, 0xFD-0xFF,
//    a lead byte followed by a byte with which it makes no character, a lead
//    byte at the very end of the input) decodes to the escape code point
//    U+DC00 + byte (U+DC80..U+DCFF, lone low surrogates that no real character
//    uses); after a lead byte, the next byte is decoded on its own. Encoding
//    turns such an escape back into the same byte, so a field cut in the middle
//    of a double-byte character and written out again gives back its bytes.
//    (Windows makes one U+30FB of such a lead byte and the byte after it.)
//  - A character that CP932 cannot hold encodes as "?" (0x3F), as Windows'
//    WideCharToMultiByte does with WC_NO_BEST_FIT_CHARS. Without that flag
//    Windows writes a look-alike for some of them ("best fit": é as "e", « as
//    81 E1, ゔ as 83 94); the data files take none of these, since each is
//    another character. The profile files take the one for "¥" and are
//    rewritten in UTF-16 for the rest (settings/profile_encoding.hpp).
//  - Where CP932 has two codes for one character (the NEC and IBM duplicates),
//    decoding gives the character and encoding gives the code that Windows
//    prefers: JIS X 0208 before NEC row 13 before the IBM extension (FA-FC)
//    before the NEC-selected IBM extension (ED-EE).
#pragma once

#include "text/unicode.hpp"

#include <string>
#include <string_view>

namespace oddsconv {

// The bytes that begin a double-byte character, and those that may follow one.
constexpr bool isCp932LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool isCp932TrailByte(unsigned char b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// Bytes in CP932 to text; never fails (see above).
Text decodeCp932(std::string_view bytes);

// Text to CP932 bytes; never fails (see above).
std::string encodeCp932(TextView text);

// True when every character of the text has a CP932 code (escapes count as
// encodable, since they stand for bytes).
bool isCp932Encodable(TextView text);

} // namespace oddsconv
