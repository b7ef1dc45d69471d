// The one layer between the program and the operating system's files. Every
// file and folder operation of the settings and of the engine comes through
// here; one implementation for POSIX (files_posix.cpp) and one for Windows
// (files_win32.cpp).
//
// Errors are std::error_code values: errno values on POSIX, Windows error
// codes (system_category) on Windows. systemReason turns either into the
// system's own description in the user's language.
#pragma once

#include "text/unicode.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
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

// A complete, closed file under a temporary name in the target's folder,
// holding the bytes (and, on POSIX, the permissions of the target when it
// exists); put it in place with moveReplacing, or remove it.
std::expected<std::filesystem::path, std::error_code>
writeTemporaryFile(const std::filesystem::path& target, std::string_view bytes);

// Puts a file in place of the target in one step, replacing it. On Windows a
// target that another program holds open is tried again for a short, bounded
// time.
std::expected<void, std::error_code> moveReplacing(const std::filesystem::path& from,
                                                   const std::filesystem::path& to);

// Appends the bytes to the end of a file (created when missing) all or
// nothing: when they cannot all be written (a full disk), the file is cut
// back to its length before, so it never ends in part of them.
std::expected<void, std::error_code> appendToFile(const std::filesystem::path& path,
                                                  std::string_view bytes);

// What tells one version of a file from the next: its size, the time of its
// last write (in the system's own units), the time its content or name last
// changed (which a rewrite within the same second, or a file renamed over it
// with the same size and time, still moves) and which file it is (the inode
// on POSIX, the file id on Windows).
struct FileStamp {
    Text name;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::chrono::system_clock::time_point changed{};
    std::uint64_t identity = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Which of a folder's files to take a stamp of, by name; an empty filter
// takes every file.
using NameFilter = std::function<bool(TextView name)>;

// The stamps of the files of a folder that the filter keeps (links followed;
// folders left out), in the order the system gives them. A name left out
// costs no look-up of its file.
std::expected<std::vector<FileStamp>, std::error_code>
stampFiles(const std::filesystem::path& folder, const NameFilter& keep = {});

// The system's description of a failure, in the user's language where the
// system has it (the process locale's messages on POSIX, the user's language
// of Windows), as valid text without a line end at its end.
Text systemReason(const std::error_code& code);

} // namespace oddsconv::platform
