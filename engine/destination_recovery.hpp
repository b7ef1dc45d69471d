// What a run does in the destination before anything else: when a commit
// of an earlier run was cut off in the middle (its process killed), the old
// set is put back from what the commit record says; and the temporary files
// of processes that have ended are removed.
#pragma once

#include "engine/commit_record.hpp"
#include "engine/file_system.hpp"
#include "engine/run_failure.hpp"

#include <expected>
#include <filesystem>

namespace oddsconv {

// Puts back the old set of the record's commit (as far as it went), removes
// the temporary files it names and then the record. When an old file cannot
// be put back, the record stays for the next run, and the failure names the
// files that are new.
std::expected<void, RunFailure> rollBackCommit(const FileSystem& files,
                                               const std::filesystem::path& dest,
                                               const CommitRecord& record);

// Rolls back a commit whose process no longer runs (or is this one: a
// process makes one commit at a time), then removes every temporary file of
// ours whose process no longer runs (or is this one). A commit of another
// process that still runs is left to it.
std::expected<void, RunFailure> recoverDestination(const FileSystem& files,
                                                   const std::filesystem::path& dest);

} // namespace oddsconv
