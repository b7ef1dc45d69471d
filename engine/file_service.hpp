// The file-system operations of a run: folder checks, case-insensitive
// wildcard listings in a fixed order, whole-file reads and atomic writes.
#pragma once

#include "engine/file_error.hpp"
#include "settings/code_page.hpp"

#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace oddsconv {

// A path from the text a user typed or a file name as listed.
std::filesystem::path toPath(TextView text);

// True when the path names an existing folder (following links); false for a
// file, a missing path or empty text.
bool folderExists(TextView path);

// True when the name matches the wildcard pattern ("*" any run, "?" one
// character), ignoring letter case.
bool wildcardMatch(TextView pattern, TextView name);

// Listing order: by upper-case form, ties broken by the exact name, as an NTFS
// folder lists its names.
bool listsBefore(TextView a, TextView b);

// Comparison of the upper-case forms alone: names that differ only in letter
// case stand side by side in listing order.
int compareUpperForms(TextView a, TextView b);

// The first name of a list in listing order that differs from `name` at most
// in letter case, or nothing.
std::optional<Text> findIgnoringCase(std::span<const Text> listing, TextView name);

// Names (without folder) of the entries of a folder that match the pattern and
// are files, or links to files, in listing order.
std::expected<std::vector<Text>, FileError> listFiles(const std::filesystem::path& folder,
                                                      TextView pattern);

// Names of the entries matching the pattern that are files or links of any
// kind (a link is listed as itself, whatever it points to); never folders.
std::expected<std::vector<Text>, FileError> listRemovable(const std::filesystem::path& folder,
                                                          TextView pattern);

// The whole content of a file; never creates it.
std::expected<std::string, FileError> readWholeFile(const std::filesystem::path& path);

// Writes the bytes to a temporary file in the same folder and renames it over
// the path, so a reader never sees a partial file. On failure the old file is
// left as it was and no temporary file remains.
std::expected<void, FileError> writeFileAtomically(const std::filesystem::path& path,
                                                   std::string_view bytes);

// Removes one file or link (never what a link points to, never a folder).
std::expected<void, FileError> removeFile(const std::filesystem::path& path);

// Creates one folder; its parent must exist.
std::expected<void, FileError> makeFolder(const std::filesystem::path& path);

} // namespace oddsconv
