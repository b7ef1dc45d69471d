// The one layer between the program and the operating system's files. Every
// file and folder operation of the settings and of the engine comes through
// here; one implementation for POSIX (files_posix.cpp) and one for Windows
// (files_win32.cpp).
//
// Errors are std::error_code values: errno values on POSIX, Windows error
// codes (system_category) on Windows. systemReason turns either into the
// system's own description in the user's language.
#pragma once

#include "platform/unicode.hpp"

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace oddsconv::platform {

// A path from text that a user typed or a folder listing gave. Built from
// UTF-8 bytes (escapes become their raw bytes again) on POSIX and from UTF-16
// on Windows, never from the narrow code page.
std::filesystem::path pathFromText(TextView text);

// The text of a path, the inverse of pathFromText.
Text textOfPath(const std::filesystem::path& path);

// What a path names, links followed.
enum class EntryKind { Missing, File, Folder, Other };
std::expected<EntryKind, std::error_code> entryKind(const std::filesystem::path& path);

// One entry of a folder: its name without the folder, and what it is. A link
// (symbolic link or junction) is reported as a link, with the kind of what it
// points to.
struct FolderEntry {
    Text name;
    bool isLink = false;
    EntryKind target = EntryKind::Other; // Missing for a dangling link
};

// The entries of a folder, in the order the system gives them, without "."
// and "..".
std::expected<std::vector<FolderEntry>, std::error_code>
listFolder(const std::filesystem::path& folder);

// The whole content of a file; never creates it.
std::expected<std::string, std::error_code> readFileBytes(const std::filesystem::path& path);

// Writes the bytes to a temporary file in the destination folder and then
// puts it in place of the path in one step, so that a reader sees the old
// file or the new one and never a part of either. On failure the old file is
// left as it was and no temporary file remains. On POSIX a file that is
// replaced passes its permissions on to the new one. On Windows the new file
// takes the folder's permissions like any new file there, a file marked
// read-only is not replaced (Windows never overwrites one), and a target that
// another program holds open is tried again for about 1.5 s before the
// failure is reported.
std::expected<void, std::error_code> replaceFileBytes(const std::filesystem::path& path,
                                                      std::string_view bytes);

// Removes one file or link: never what a link points to, never a folder.
std::expected<void, std::error_code> removeFile(const std::filesystem::path& path);

// Creates one folder; its parent must exist.
std::expected<void, std::error_code> makeFolder(const std::filesystem::path& path);

// The current folder of the process.
std::expected<std::filesystem::path, std::error_code> currentFolder();

// The system's description of a failure, in the user's language where the
// system has it (the process locale's messages on POSIX, the user's language
// of Windows), as valid text without a line end at its end.
Text systemReason(const std::error_code& code);

} // namespace oddsconv::platform
