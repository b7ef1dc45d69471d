// The names of the program's own temporary files: ".oddsconv-", the number
// and start of the process that made the file, a counter, and a suffix
// (".oddsconv-4711-98765-3.tmp"). A later run tells from the name alone that
// a file is one of ours and whether the process that made it still runs.
#pragma once

#include "platform/process.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

namespace oddsconv::platform {

// What every one of our names starts with.
inline constexpr std::string_view kOwnNamePrefix = ".oddsconv-";

// A new name in the folder for a file of the process (this one unless
// given), with the suffix ("tmp", "old").
std::filesystem::path ownTemporaryName(const std::filesystem::path& folder, std::string_view suffix,
                                       const ProcessIdentity& maker = currentProcess());

// The process that made a file of this name, or nothing for a name that is
// not one of ours. Names of the form of earlier versions
// (".oddsconv-<pid>-<n>.tmp") give the process number alone (started 0).
std::optional<ProcessIdentity> ownerOfName(std::u32string_view name);

} // namespace oddsconv::platform
