// The record of a commit: the file ".oddsconv-commit" that a run writes in
// the destination just before it puts its set in place, and removes once
// the set is in place. It names the process that writes it and every step
// of the commit, so that a later run can put back the old set when that
// process was killed in the middle, and no two processes put sets in place
// in one folder at once (the file is created exclusively).
#pragma once

#include "platform/process.hpp"
#include "text/unicode.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oddsconv {

// The name of the record in the destination.
inline constexpr TextView kCommitRecordName = U".oddsconv-commit";

struct CommitStep {
    enum class Kind {
        Replace, // target replaced by temporary; its old content under aside
        Create,  // temporary given the target's name, which had no file
        Remove,  // target removed; its old content under aside
    };
    Kind kind;
    Text target;    // names in the destination folder
    Text temporary; // Replace and Create
    Text aside;     // Replace and Remove
    friend bool operator==(const CommitStep&, const CommitStep&) = default;
};

struct CommitRecord {
    platform::ProcessIdentity owner;
    std::vector<CommitStep> steps;
    // False for a record that was cut short while being written: no step of
    // it was taken, since the steps start only once the record is whole.
    bool whole = true;
    friend bool operator==(const CommitRecord&, const CommitRecord&) = default;
};

// The record's bytes (UTF-8 lines; names with bytes below 0x21 or "%"
// written as %XX).
std::string commitRecordBytes(const CommitRecord& record);

// The record in the bytes, or nothing when they are not a record at all.
std::optional<CommitRecord> parseCommitRecord(std::string_view bytes);

} // namespace oddsconv
