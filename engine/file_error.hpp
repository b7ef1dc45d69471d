// A failed file-system operation: what was tried, on which path, and why.
#pragma once

#include "text/unicode.hpp"

#include <filesystem>
#include <system_error>

namespace oddsconv {

// Empty: an odds file without a single byte, which a program writing the
// source folder may leave for a moment. Incomplete: a source file shorter
// than its kind needs, still so after waiting for it. Replace: an output
// that could not be put in place of the old file (held open by another
// program, read-only).
enum class FileAction { Read, Create, Delete, MakeFolder, List, Empty, Incomplete, Replace };

struct FileError {
    FileAction action;
    std::filesystem::path path;
    std::error_code code; // none for Empty and Incomplete
};

// The message shown for a failure: what could not be done, the path and the
// system's reason, one per line (CR LF).
Text describeFileError(const FileError& error);

// What could not be done, the first line of that message.
TextView fileActionText(FileAction action);

// The system's reason alone, as text.
Text systemReason(const std::error_code& code);

} // namespace oddsconv
