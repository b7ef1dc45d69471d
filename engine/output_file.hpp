// Writing one output record: the line in CP932, ended by CR LF, as a whole new
// file that replaces any file of the same name.
#pragma once

#include "engine/file_error.hpp"
#include "engine/file_system.hpp"
#include "text/unicode.hpp"

#include <expected>
#include <filesystem>

namespace oddsconv {

std::expected<void, FileError> writeRecordFile(const FileSystem& files,
                                               const std::filesystem::path& path, TextView record);

} // namespace oddsconv
