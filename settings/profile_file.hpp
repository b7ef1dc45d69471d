// Reading and writing one key of an INI-format profile file: named sections in
// square brackets, one key=value line per setting, text in CP932 or, as
// Windows' profile functions also read and write it, in UTF-16 with a byte
// order mark (profile_encoding.hpp).
//
// Reading:
//  - Lines end in CR, LF or CR LF; the last line may have no line end.
//  - A line whose first non-blank character is "[" starts a section; its name
//    runs to the first "]" (or to the end of the line when there is none).
//  - A line whose first non-blank character is ";" is a comment. There are no
//    comments after a value.
//  - Inside a section, a line with "=" is a key line: the key before the first
//    "=", the value after it. Lines without "=", and keys before the first
//    section, are ignored.
//  - Blanks and tabs around section names, keys and values are ignored, and a
//    value that begins and ends with the same quote (" or ') loses that pair.
//  - Section names and keys match without regard to the case of ASCII letters;
//    blanks and tabs around the names asked for are ignored as well.
//  - Only the first section of a name is searched, and in it the first line of
//    the key wins.
//  - A missing or unreadable file, section or key reads as empty text.
//  - A value is cut to its first 254 bytes (CP932) or UTF-16 code units. When
//    that cut would split a double-byte character or a surrogate pair, the
//    value ends before that character (253 units), so it never ends in half
//    a character.
//  - A section name or key that a CP932 file cannot hold is in no line of it.
//
// Writing changes only the line of the key, or adds lines, and leaves every
// other byte of the file as it was:
//  - A key that is present (its first line, in the first section of its name)
//    is replaced in place by "key=value", spelled as given, keeping the line
//    end that line had.
//  - A new key goes right after the last key line of its section (or after the
//    section line when it has no keys), so blank lines and comments that
//    follow the section's keys stay after it.
//  - A new section goes at the end of the file, with no blank line before it.
//  - Lines written end in CR LF; a missing file is created.
//  - The file keeps its encoding and byte order mark. A CP932 file that
//    cannot hold the section name, key or value written (𠮷, an emoji, é) is
//    rewritten as UTF-16 little-endian with a byte order mark, every other
//    line kept as the characters it held; it stays UTF-16 from then on. So a
//    file stays CP932 as long as what is written into it fits, and "¥" is
//    written as "\" there.
//  - A value with blanks or tabs at either end, or one that begins and ends
//    with the same quote, is written inside double quotes, so that it reads
//    back unchanged.
//  - The new file is written beside the old one under a temporary name and
//    then renamed over it, so a failed write leaves the old file as it was.
//    The file keeps its permissions; a file that nobody may write to is not
//    written.
//
// A write is refused (false, file untouched) when it could not be read back as
// the one key it is meant to be: a section name, key or value holding CR, LF
// or NUL (which would add lines, keys or sections), a section name holding "]",
// a key holding "=" or beginning with "[" or ";".
#pragma once

#include "text/unicode.hpp"

#include <filesystem>
#include <span>
#include <vector>

namespace oddsconv {

// The value of the key, or empty text when the file, section or key is
// missing or the file cannot be read. Never throws.
Text profileRead(TextView section, TextView key, const std::filesystem::path& file);

// The values of several keys of one section, each as profileRead gives it,
// from one read of the file. Never throws.
std::vector<Text> profileReadKeys(TextView section, std::span<const TextView> keys,
                                  const std::filesystem::path& file);

// Stores the key with its value, creating the file and the section when they
// are missing. True on success. Never throws.
bool profileWrite(TextView section, TextView key, TextView value,
                  const std::filesystem::path& file);

} // namespace oddsconv
