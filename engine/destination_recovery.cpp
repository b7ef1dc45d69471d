/*
 * Brings the destination back to the old set after a commit that was cut off, then clears leftover
 * temporary files. recoverDestination reads the commit record and decides whose commit it is; one
 * to be undone goes to rollBackCommit, which takes its steps back from the last to the first and
 * removes the record at the end. The state lies in the folder itself, so the code asks which names
 * are there instead of assuming how far the commit came. The sweep of leftovers has to follow the
 * rollback, which needs the files put aside.
 */
#include "engine/destination_recovery.hpp"

#include "engine/file_service.hpp"
#include "platform/own_names.hpp"

#include <algorithm>
#include <set>

namespace oddsconv {
namespace fs = std::filesystem;

namespace {

// An entry that cannot be examined counts as present, so the caller still tries its move or
// removal instead of taking the file as gone.
bool exists(const FileSystem& files, const fs::path& path) {
    const auto kind = files.entryKind(path);
    return !kind || *kind != EntryKind::Missing;
}

// Puts the old content under `aside` back at `target`; false when it stays
// aside.
bool putBack(const FileSystem& files, const fs::path& target, const fs::path& aside) {
    if (!exists(files, aside))
        return true; // never moved, or put back already
    if (!files.moveReplacing(aside, target))
        return false;
    // Where the aside name was a second link of the very file at the target,
    // the rename leaves both names.
    if (exists(files, aside)) [[maybe_unused]]
        const auto removed = files.removeFile(aside);
    // The old content is at the target by now, so an aside name that could not be removed does not
    // fail the step.
    return true;
}

// A failed removal is ignored: what stays is a leftover name, not a wrong output.
void removeIfThere(const FileSystem& files, const fs::path& path) {
    if (exists(files, path)) [[maybe_unused]]
        const auto removed = files.removeFile(path);
}

// A name from which no owner can be read is left alone. Names of this very process count as
// leftovers too, so the sweep must not run while it has a commit under way.
bool isOwnLeftover(const FileSystem& files, TextView name) {
    const auto owner = platform::ownerOfName(name);
    return owner && (*owner == files.currentProcess() || !files.processRunning(*owner));
}

} // namespace

std::expected<void, RunFailure> rollBackCommit(const FileSystem& files, const fs::path& dest,
                                               const CommitRecord& record) {
    std::vector<Text> stillNew;
    fs::path firstFailed;
    // The last step is undone first. A failure does not end the loop, so that as many old files as
    // possible come back.
    for (auto step = record.steps.rbegin(); step != record.steps.rend(); ++step) {
        const fs::path target = dest / toPath(step->target);
        bool back = true;
        switch (step->kind) {
        case CommitStep::Kind::Replace:
            // The new content under the temporary name is dropped only once the old file is back
            // at its target.
            back = putBack(files, target, dest / toPath(step->aside));
            if (back)
                removeIfThere(files, dest / toPath(step->temporary));
            else
                stillNew.push_back(step->target);
            break;
        case CommitStep::Kind::Create:
            // A temporary file that is still there shows that the step never placed its output, so
            // a file at the target is not from this commit and stays. Only when the temporary is
            // gone is the target taken as new and removed.
            if (const fs::path temporary = dest / toPath(step->temporary);
                exists(files, temporary)) {
                removeIfThere(files, temporary); // never placed
            } else if (exists(files, target)) {
                back = files.removeFile(target).has_value();
                if (!back)
                    stillNew.push_back(step->target);
            }
            break;
        case CommitStep::Kind::Remove:
            // A failure here is not added to stillNew: the step removed a file, so no new one
            // stands at the target.
            back = putBack(files, target, dest / toPath(step->aside));
            break;
        }
        if (!back && firstFailed.empty())
            firstFailed = target;
    }
    if (!firstFailed.empty()) {
        // The names were gathered from the last step to the first; this restores the order of the
        // commit.
        std::reverse(stillNew.begin(), stillNew.end());
        return std::unexpected(RunFailure{RunFailureKind::File,
                                          Text(fileActionText(FileAction::Replace)),
                                          firstFailed,
                                          {},
                                          {true, std::move(stillNew)}});
    }
    // The record goes last. If the process ends before this, the next run finds it and rolls back
    // again, and putBack takes a missing aside file as done.
    removeIfThere(files, dest / toPath(kCommitRecordName));
    return {};
}

std::expected<void, RunFailure> recoverDestination(const FileSystem& files, const fs::path& dest) {
    if (const auto kind = files.entryKind(dest); kind && *kind == EntryKind::Missing)
        return {};       // nothing there yet
    std::set<Text> kept; // the names of a commit that another process is making
    const fs::path recordPath = dest / toPath(kCommitRecordName);
    // A record that cannot be read, as when there is none, leads straight to the sweep.
    if (auto bytes = files.readWholeFile(recordPath)) {
        const auto record = parseCommitRecord(*bytes);
        // A record of another process that still runs, whole or still being
        // written: its commit, left to it.
        if (record && record->owner != ProcessIdentity{} &&
            record->owner != files.currentProcess() && files.processRunning(record->owner)) {
            // The sweep asks again whether the owner runs. Should that process end in between, its
            // names would pass as leftovers, and the aside files with the old content would be
            // lost; this set keeps them.
            for (const CommitStep& step : record->steps)
                kept.insert({step.temporary, step.aside});
        } else if (record) {
            // Returning here skips the sweep, which could otherwise delete the aside files that
            // the next attempt needs.
            if (auto rolled = rollBackCommit(files, dest, *record); !rolled)
                return rolled;
        } else {
            removeIfThere(files, recordPath); // not a record of ours after all
        }
    }
    const auto names = files.listRemovable(dest, U".oddsconv-*");
    if (!names)
        return std::unexpected(RunFailure{RunFailureKind::File,
                                          Text(fileActionText(FileAction::List)),
                                          dest,
                                          names.error().code,
                                          {}});
    for (const Text& name : *names) {
        if (!kept.contains(name) && isOwnLeftover(files, name)) [[maybe_unused]]
            const auto removed = files.removeFile(dest / toPath(name));
    }
    return {};
}

} // namespace oddsconv
