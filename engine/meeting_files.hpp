// Meeting files UY-A.JRA, UY-B.JRA and UY-C.JRA: one line per chosen meeting.
#pragma once

#include "engine/file_error.hpp"
#include "engine/file_system.hpp"
#include "engine/meeting_table.hpp"

#include <expected>
#include <filesystem>
#include <span>

namespace oddsconv {

// The 147-byte record of a meeting (for a two-character double-byte label).
Text meetingFileRecord(const MeetingRecord& meeting);

// Gives each chosen meeting (table indices, in conversion order, at most three)
// its slot digit 1 to 3 and writes its meeting file. Stops at the first file
// that cannot be written; the files before it stay.
std::expected<void, FileError> writeMeetingFiles(MeetingTable& meetings,
                                                 std::span<const std::int16_t> selected,
                                                 const std::filesystem::path& destFolder,
                                                 const FileSystem& files = systemFileSystem());

} // namespace oddsconv
