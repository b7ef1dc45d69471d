/*
 * Works out the difference between a destination folder and a set of outputs as a list of steps,
 * and carries it out so that it can be undone. publish() drives one Publisher through plan, stage,
 * holdAll, takeRecord and apply, in that order; they share steps_, where each stage fills in what
 * a later one relies on. Before apply, a failure only has to release the holds and drop the staged
 * files; from then on the commit record, removed last, tells how to go back. The destructor clears
 * the staged files on an early return.
 */
#include "engine/publish_outputs.hpp"

#include "engine/commit_record.hpp"
#include "engine/convert_to_destination.hpp"
#include "engine/destination_recovery.hpp"
#include "engine/file_service.hpp"
#include "engine/number_text.hpp"
#include "platform/own_names.hpp"

#include <optional>
#include <thread>

namespace oddsconv {
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Two names of the destination that name one file.
bool sameName(TextView a, TextView b) {
    // Where case is ignored, a listed a.jra is the target of an output A.JRA; compared exactly,
    // plan() would create the one and remove the other, which are the same file.
    if constexpr (platform::kFileNamesIgnoreCase)
        return compareUpperForms(a, b) == 0;
    else
        return a == b;
}

// A path whose kind can't be told counts as there, so holdAll() doesn't take a refused file for
// one the user removed.
bool exists(const FileSystem& files, const fs::path& path) {
    const auto kind = files.entryKind(path);
    return !kind || *kind != EntryKind::Missing;
}

std::unexpected<RunFailure> fileFailure(const FileError& error, DestinationState state = {}) {
    return std::unexpected(RunFailure{RunFailureKind::File, Text(fileActionText(error.action)),
                                      error.path, error.code, std::move(state)});
}

// Kilobytes, rounded up (what is needed) or down (what is left).
Text kilobytes(std::uint64_t bytes, bool roundUp) {
    // 1025 bytes give 2 KB as needed but 1 KB as left, so a need above the room is also shown as
    // the larger number.
    return decimalText(static_cast<std::int64_t>((bytes + (roundUp ? 1023 : 0)) / 1024)) + U" KB";
}

// One step of the commit, with what it needs.
struct Step {
    CommitStep::Kind kind;
    Text name;
    // Points into the caller's Output, which has to outlive the step; null marks a step with
    // nothing to stage, a Remove.
    const std::string* bytes = nullptr; // Replace and Create
    std::optional<StagedOutput> staged;
    std::optional<HeldTarget> held;
};

// Serves one publish() call: steps_ and summary_ are filled and not cleared, and the constructor's
// arguments are kept by reference.
class Publisher {
public:
    Publisher(const FileSystem& files, const fs::path& dest, const PublishControl& control)
        : files_(files), dest_(dest), control_(control), self_(files.currentProcess()) {}
    ~Publisher() { discardStaged(); }

    std::expected<PublishSummary, RunFailure> publish(std::span<const Output> outputs);

private:
    std::expected<void, RunFailure> plan(std::span<const Output> outputs);
    std::expected<void, RunFailure> stage();
    std::expected<void, RunFailure> holdAll();
    std::expected<void, RunFailure> takeRecord(const CommitRecord& record);
    std::expected<void, RunFailure> apply(const CommitRecord& record);
    std::unexpected<RunFailure> diskFull(const FileError& error);
    bool wait(std::chrono::milliseconds time) const;
    fs::path pathOf(TextView name) const { return dest_ / toPath(name); }
    void releaseHolds(bool dropOld);
    void discardStaged();
    CommitRecord record() const;

    const FileSystem& files_;
    const fs::path& dest_;
    const PublishControl& control_;
    ProcessIdentity self_;
    // In commit order: the outputs as given, then the removals.
    std::vector<Step> steps_;
    PublishSummary summary_;
    // Tells discardStaged() to leave the temporaries alone: set by a finished commit, and also
    // when undoing failed and the next run has to work from the record.
    bool committed_ = false;
};

bool Publisher::wait(std::chrono::milliseconds time) const {
    if (control_.wait)
        return control_.wait(time);
    std::this_thread::sleep_for(time);
    return false;
}

// Gives back the room first and measures afterwards, so the message sets the whole need against
// the whole room. The holds go here too; a caller that releases them again finds none.
std::unexpected<RunFailure> Publisher::diskFull(const FileError& error) {
    // The room is told without the files staged so far, which go now.
    releaseHolds(false);
    discardStaged();
    std::uint64_t block = 4096;
    std::optional<std::uint64_t> available;
    if (const auto room = files_.diskRoom(dest_)) {
        block = std::max<std::uint64_t>(room->blockSize, 1);
        available = room->available;
    }
    std::uint64_t needed = 0;
    // Each output is counted in whole blocks: with 4096, 5000 bytes need 8192, shown as 8 KB.
    // Outputs already in place have no step and need nothing.
    for (const Step& step : steps_) {
        if (step.bytes)
            needed += (step.bytes->size() + block - 1) / block * block;
    }
    Text what = U"変換先のﾃﾞｨｽｸに空きがありません。(必要: 約 " + kilobytes(needed, true);
    if (available)
        what += U"、空き: " + kilobytes(*available, false);
    what += U")";
    return std::unexpected(
        RunFailure{RunFailureKind::DiskFull, std::move(what), error.path, error.code, {}});
}

// Fills steps_ without touching the folder. An output already in place with the same bytes gives
// no step, so an unchanged set leaves steps_ empty.
std::expected<void, RunFailure> Publisher::plan(std::span<const Output> outputs) {
    // One listing tells which targets are there (and read only those), what
    // stands in an output's way, and which .jra files the new set lacks.
    const auto listed = files_.listEntries(dest_);
    if (!listed)
        return fileFailure(listed.error());
    const auto entryOf = [&](TextView name) -> const FolderEntry* {
        for (const FolderEntry& entry : *listed) {
            if (sameName(entry.name, name))
                return &entry;
        }
        return nullptr;
    };
    for (const Output& output : outputs) {
        const fs::path target = pathOf(output.name);
        const FolderEntry* entry = entryOf(output.name);
        if (!entry) {
            steps_.push_back(
                {CommitStep::Kind::Create, output.name, &output.bytes, std::nullopt, std::nullopt});
            continue;
        }
        if (!entry->isLink && entry->target != EntryKind::File)
            return fileFailure(FileError{FileAction::Create, target,
                                         std::make_error_code(std::errc::is_a_directory)});
        // An old file that can't be read is no error here: it becomes a Replace, and holdAll()
        // finds out whether it can be replaced.
        if (const auto old = files_.readWholeFile(target); old && *old == output.bytes) {
            ++summary_.unchanged;
            continue;
        }
        steps_.push_back(
            {CommitStep::Kind::Replace, output.name, &output.bytes, std::nullopt, std::nullopt});
    }
    for (const FolderEntry& entry : *listed) {
        // Links are removed like files, whatever they point to; folders with such a name are left.
        if (!(entry.isLink || entry.target == EntryKind::File) ||
            !wildcardMatch(U"*.jra", entry.name))
            continue;
        // Looks through the outputs and not through steps_: an unchanged output has no step, and
        // its file would be removed.
        const bool written = std::any_of(outputs.begin(), outputs.end(), [&](const Output& output) {
            return sameName(output.name, entry.name);
        });
        if (!written)
            steps_.push_back(
                {CommitStep::Kind::Remove, entry.name, nullptr, std::nullopt, std::nullopt});
    }
    return {};
}

// Puts the new bytes on disk before any old file is held, so a failure here leaves the targets as
// they were.
std::expected<void, RunFailure> Publisher::stage() {
    for (Step& step : steps_) {
        if (!step.bytes)
            continue;
        auto staged =
            files_.stageOutput(pathOf(step.name), platform::ownTemporaryName(dest_, "tmp", self_),
                               *step.bytes, step.kind == CommitStep::Kind::Replace);
        if (!staged) {
            if (platform::meansDiskFull(staged.error().code))
                return diskFull(staged.error());
            return fileFailure(staged.error());
        }
        step.staged = std::move(*staged);
    }
    return {};
}

// All or none: one refused file gives back every hold before the wait, and the next try starts
// from the first step. With the default ten waits there are eleven tries; when the last is refused
// too, the run fails with that file's error.
std::expected<void, RunFailure> Publisher::holdAll() {
    for (std::size_t attempt = 0;; ++attempt) {
        std::optional<FileError> refused;
        for (Step& step : steps_) {
            if (step.kind == CommitStep::Kind::Create)
                continue;
            const fs::path target = pathOf(step.name);
            auto held = files_.hold(target, platform::ownTemporaryName(dest_, "old", self_));
            if (held) {
                step.held = std::move(*held);
                continue;
            }
            if (!exists(files_, target)) {
                // Gone since it was looked at (the user removed it): a new
                // file then, or nothing left to remove.
                step.kind = CommitStep::Kind::Create;
                continue;
            }
            refused = held.error();
            if (step.kind == CommitStep::Kind::Remove)
                refused->action = FileAction::Delete;
            break;
        }
        if (!refused) {
            // A Remove whose file had gone was turned into a Create without bytes; apply() would
            // look for a staged file it does not have.
            std::erase_if(steps_, [](const Step& step) {
                return step.kind == CommitStep::Kind::Create && !step.bytes;
            });
            return {};
        }
        releaseHolds(false);
        if (platform::meansDiskFull(refused->code))
            return diskFull(*refused);
        if (attempt == control_.waits.size())
            return fileFailure(*refused);
        if (wait(control_.waits[attempt]))
            return std::unexpected(
                RunFailure{RunFailureKind::Interrupted, U"変換を中断しました。", {}, {}, {}});
    }
}

// Built after holdAll(), which settles the kinds and the steps that are left. Only file names are
// stored, so they are read relative to the destination.
CommitRecord Publisher::record() const {
    CommitRecord record{self_, {}, true};
    for (const Step& step : steps_) {
        CommitStep out{step.kind, step.name, {}, {}};
        if (step.staged)
            out.temporary = pathText(step.staged->temporary.filename());
        if (step.held)
            out.aside = pathText(step.held->aside.filename());
        record.steps.push_back(std::move(out));
    }
    return record;
}

// Creating the record exclusively is also the lock between processes: whoever creates it commits.
// The record of a process still running is waited for, and ends in Busy after the last wait;
// otherwise the record found is undone, or removed when it can't be parsed, and the creation is
// tried again at once.
std::expected<void, RunFailure> Publisher::takeRecord(const CommitRecord& record) {
    const fs::path path = pathOf(kCommitRecordName);
    const std::string bytes = commitRecordBytes(record);
    for (std::size_t attempt = 0;; ++attempt) {
        auto created = files_.createExclusive(path, bytes);
        if (created)
            return {};
        if (!exists(files_, path)) {
            if (platform::meansDiskFull(created.error().code))
                return diskFull(created.error());
            return fileFailure(created.error());
        }
        // Another record: a process that still commits, or one that was cut
        // off (its old set goes back first).
        const auto other = files_.readWholeFile(path);
        const auto parsed = other ? parseCommitRecord(*other) : std::nullopt;
        if (parsed && parsed->owner != ProcessIdentity{} && parsed->owner != self_ &&
            files_.processRunning(parsed->owner)) {
            if (attempt == control_.waits.size())
                return std::unexpected(RunFailure{
                    RunFailureKind::Busy, U"別の変換が変換先を更新しています。", dest_, {}, {}});
            if (wait(control_.waits[attempt]))
                return std::unexpected(
                    RunFailure{RunFailureKind::Interrupted, U"変換を中断しました。", {}, {}, {}});
            continue;
        }
        if (parsed) {
            if (auto rolled = rollBackCommit(files_, dest_, *parsed); !rolled)
                return rolled;
        } else if (auto removed = files_.removeFile(path); !removed) {
            return fileFailure(removed.error());
        }
        // Clearing a record counts as a try too, so records that keep coming back can't hold the
        // loop forever.
        if (attempt == control_.waits.size())
            return fileFailure(created.error());
    }
}

std::expected<void, RunFailure> Publisher::apply(const CommitRecord& record) {
    const auto started = Clock::now();
    std::optional<FileError> failed;
    for (Step& step : steps_) {
        std::expected<void, FileError> done;
        // The optionals are read unchecked: stage() gave each Replace and Create its staged file,
        // and holdAll() gave each Replace and Remove its hold.
        switch (step.kind) {
        case CommitStep::Kind::Replace:
            done = files_.replaceHeld(*step.held, step.staged->temporary);
            break;
        case CommitStep::Kind::Create:
            done = files_.placeStaged(*step.staged);
            break;
        case CommitStep::Kind::Remove:
            done = files_.removeHeld(*step.held);
            break;
        }
        if (!done) {
            failed = done.error();
            break;
        }
    }
    // The commit point: with the record gone, the new set stands.
    if (!failed) {
        // A record that can't be removed makes the commit a failed one although every step was
        // done: if it stayed, the next run would take the new set back.
        if (auto removed = files_.removeFile(pathOf(kCommitRecordName)); !removed)
            failed = removed.error();
    }
    // Covers the steps and the removal of the record, but not an undo.
    summary_.commitWindow =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    if (!failed) {
        committed_ = true;
        return {};
    }
    // Undo what was done, from the record, as a later run would.
    auto rolled = rollBackCommit(files_, dest_, record);
    if (!rolled) {
        committed_ = true; // the record and the aside names stay for the next run
        return fileFailure(*failed, std::move(rolled.error().destination));
    }
    // The old set is back. committed_ stays false, so the destructor removes the staged files that
    // are left.
    releaseHolds(false);
    return fileFailure(*failed);
}

// Resetting each hold lets a second call pass over it, as when diskFull() has released before its
// caller does. A release that fails is not reported.
void Publisher::releaseHolds(bool dropOld) {
    for (Step& step : steps_) {
        if (step.held) {
            [[maybe_unused]] const auto released = files_.releaseHeld(*step.held, dropOld);
            step.held.reset();
        }
    }
}

// Runs from diskFull() and again from the destructor; the reset makes the second run find nothing.
// Removal is a best effort, since the failure being returned matters more.
void Publisher::discardStaged() {
    if (committed_)
        return;
    for (Step& step : steps_) {
        if (step.staged && exists(files_, step.staged->temporary)) [[maybe_unused]]
            const auto removed = files_.removeFile(step.staged->temporary);
        step.staged.reset();
    }
}

std::expected<PublishSummary, RunFailure> Publisher::publish(std::span<const Output> outputs) {
    // Filled before the plan, so a run with nothing to do still reports its set: three outputs
    // already in place give written 3, unchanged 3, removed 0.
    summary_.written = outputs.size();
    for (const Output& output : outputs)
        summary_.names.push_back(output.name);
    // A destination that went away since the run began (the user removed it)
    // is made again.
    if (const auto kind = files_.entryKind(dest_); kind && *kind == EntryKind::Missing) {
        if (auto made = makeFolders(files_, dest_); !made)
            return std::unexpected(RunFailure{RunFailureKind::FolderNotMade,
                                              Text(fileActionText(FileAction::MakeFolder)),
                                              made.error().path,
                                              made.error().code,
                                              {}});
    }
    if (auto planned = plan(outputs); !planned)
        return std::unexpected(planned.error());
    // Nothing differs, so no record is written and no file is held.
    if (steps_.empty())
        return summary_;
    if (auto staged = stage(); !staged)
        return std::unexpected(staged.error());
    if (auto held = holdAll(); !held)
        return std::unexpected(held.error());
    // A replacement takes its target's name by a rename from a temporary
    // name; a new output is linked at its name directly (where the system
    // can) when its turn comes.
    for (Step& step : steps_) {
        if (!step.staged || step.kind != CommitStep::Kind::Replace)
            continue;
        if (auto named = files_.nameStaged(*step.staged); !named) {
            releaseHolds(false);
            if (platform::meansDiskFull(named.error().code))
                return diskFull(named.error());
            return fileFailure(named.error());
        }
    }
    const CommitRecord commit = record();
    if (auto taken = takeRecord(commit); !taken) {
        releaseHolds(false);
        return std::unexpected(taken.error());
    }
    // No release here: apply() has either released the holds after undoing its steps, or kept them
    // because the undo failed.
    if (auto applied = apply(commit); !applied)
        return std::unexpected(applied.error());
    // Only now may the old contents go: until apply() succeeded, they were what a failed commit
    // goes back to.
    releaseHolds(true);
    // Counted at the end, when files that had gone by themselves are out of steps_.
    for (const Step& step : steps_)
        summary_.removed += step.kind == CommitStep::Kind::Remove ? 1 : 0;
    return summary_;
}

} // namespace

std::expected<PublishSummary, RunFailure> publishOutputs(const FileSystem& files,
                                                         const fs::path& dest,
                                                         std::span<const Output> outputs,
                                                         const PublishControl& control) {
    Publisher publisher(files, dest, control);
    return publisher.publish(outputs);
}

} // namespace oddsconv
