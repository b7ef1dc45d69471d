// The profile operations over the bytes of a file held in memory: the values
// of keys, and the file's bytes after one key is stored. profile_file.hpp
// reads and replaces the files with them; the rules are given there.
#pragma once

#include "text/unicode.hpp"

#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oddsconv {

// The values of the keys of one section, each as profileRead gives it; empty
// bytes are an empty file.
std::vector<Text> readProfileKeys(std::string_view bytes, TextView section,
                                  std::span<const TextView> keys);

// Why a key is not stored: it would not read back as this one key (a line
// end or NUL, "]" in the section name, "=" in the key...).
enum class ProfileRefusal { NotOneKey };

// The file's bytes with the key stored.
std::expected<std::string, ProfileRefusal> writeProfileKey(std::string_view bytes, TextView section,
                                                           TextView key, TextView value);

} // namespace oddsconv
