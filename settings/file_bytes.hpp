// Whole files as bytes: one read, and a write that replaces a file atomically,
// for the profile files and for the converter's output alike.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace oddsconv {

// The whole content of a file; never creates it.
std::expected<std::string, std::error_code> readFileBytes(const std::filesystem::path& path);

// Writes the bytes to a temporary file in the same folder and renames it over
// the path, so a reader never sees a partial file. A file that is replaced
// passes its permission bits on to the new one. On failure the old file is
// left as it was and no temporary file remains.
std::expected<void, std::error_code> replaceFileBytes(const std::filesystem::path& path,
                                                      std::string_view bytes);

} // namespace oddsconv
