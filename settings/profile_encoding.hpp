// The encodings of profile files, told by the first bytes of a file:
//  - FF FE: UTF-16 little-endian with its byte order mark (Notepad's
//    "Unicode"), as Windows' profile functions read and write it;
//  - FE FF: UTF-16 big-endian with its byte order mark, read and written back
//    the same way;
//  - anything else: CP932. A UTF-8 byte order mark (EF BB BF) in front is
//    skipped and kept; the rest is read as CP932 all the same.
// A UTF-16 file of an odd length reads as if a zero byte followed its last.
//
// Text goes into a CP932 file as the data files' CP932 does, except for "¥"
// (U+00A5), which becomes "\" (0x5C): Windows' best fit for the one character
// that users paste into folder paths. A file that must hold a character
// CP932 cannot is rewritten as UTF-16 little-endian (see profile_file.hpp).
#pragma once

#include "text/unicode.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace oddsconv {

enum class ProfileEncoding { Cp932, Utf16Le, Utf16Be };

struct ProfileForm {
    ProfileEncoding encoding = ProfileEncoding::Cp932;
    std::size_t markSize = 0; // bytes of the byte order mark: 0, 2 or 3
};

ProfileForm profileFormOf(std::string_view bytes);

// The byte order mark that a new UTF-16 file begins with.
inline constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The code units of UTF-16 bytes (no byte order mark), and back.
std::u16string utf16Units(std::string_view bytes, ProfileEncoding encoding);
std::string utf16Bytes(std::u16string_view units, ProfileEncoding encoding);

// True when a CP932 profile file can hold the text: every character has a
// CP932 code, or is "¥".
bool fitsProfileCp932(TextView text);

// The text as a CP932 profile file holds it ("¥" as "\").
std::string encodeProfileCp932(TextView text);

} // namespace oddsconv
