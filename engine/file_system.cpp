/*
 * Carries out the file operations of a run by passing them to the platform layer and turning its
 * error codes into FileError values with an action and a path. Listings are also filtered and
 * sorted here, so callers do not depend on the order in which the system returns names. An output
 * is written in stages: stageOutput prepares it, nameStaged gives it its temporary name and
 * placeStaged puts it at the target. An old file goes through hold first, then replaceHeld or
 * removeHeld, and restoreHeld or releaseHeld. The objects StagedOutput and HeldTarget carry the
 * platform's state from one call to the next.
 */
#include "engine/file_system.hpp"

#include "engine/file_service.hpp"

#include <algorithm>

namespace oddsconv {
namespace fs = std::filesystem;

namespace {

// The filter sees the whole entry, the pattern only its name; both must accept it. The result is
// in listing order, as findIgnoringCase requires.
template <typename Keep>
std::expected<std::vector<Text>, FileError> listMatching(const fs::path& folder, TextView pattern,
                                                         Keep keep) {
    auto entries = platform::listFolder(folder);
    if (!entries)
        return std::unexpected(FileError{FileAction::List, folder, entries.error()});
    std::vector<Text> names;
    for (platform::FolderEntry& entry : *entries) {
        if (keep(entry) && wildcardMatch(pattern, entry.name))
            names.push_back(std::move(entry.name));
    }
    std::sort(names.begin(), names.end(),
              [](const Text& a, const Text& b) { return listsBefore(a, b); });
    return names;
}

} // namespace

// An empty text, a missing path and a path that cannot be examined all give false, so false does
// not prove that the folder is absent.
bool FileSystem::folderExists(TextView path) const {
    if (path.empty())
        return false;
    const auto kind = entryKind(toPath(path));
    return kind && *kind == EntryKind::Folder;
}

std::expected<EntryKind, FileError> SystemFileSystem::entryKind(const fs::path& path) const {
    auto kind = platform::entryKind(path);
    if (!kind)
        return std::unexpected(FileError{FileAction::Read, path, kind.error()});
    return *kind;
}

std::expected<std::vector<Text>, FileError> SystemFileSystem::listFiles(const fs::path& folder,
                                                                        TextView pattern) const {
    return listMatching(folder, pattern, [](const platform::FolderEntry& entry) {
        return entry.target == EntryKind::File;
    });
}

// Unlike listFiles, this takes links whatever their target is, so a link to a folder is listed
// too.
std::expected<std::vector<Text>, FileError>
SystemFileSystem::listRemovable(const fs::path& folder, TextView pattern) const {
    return listMatching(folder, pattern, [](const platform::FolderEntry& entry) {
        return entry.isLink || entry.target == EntryKind::File;
    });
}

std::expected<std::vector<FolderEntry>, FileError>
SystemFileSystem::listEntries(const fs::path& folder) const {
    auto entries = platform::listFolder(folder);
    if (!entries)
        return std::unexpected(FileError{FileAction::List, folder, entries.error()});
    return std::move(*entries);
}

// The bytes are moved into the result, because returning the dereferenced value as it stands would
// copy the whole file.
std::expected<std::string, FileError> SystemFileSystem::readWholeFile(const fs::path& path) const {
    auto bytes = platform::readFileBytes(path);
    if (!bytes)
        return std::unexpected(FileError{FileAction::Read, path, bytes.error()});
    return std::move(*bytes);
}

std::expected<void, FileError> SystemFileSystem::writeFileAtomically(const fs::path& path,
                                                                     std::string_view bytes) const {
    if (auto written = platform::replaceFileBytes(path, bytes); !written)
        return std::unexpected(FileError{FileAction::Create, path, written.error()});
    return {};
}

std::expected<void, FileError> SystemFileSystem::removeFile(const fs::path& path) const {
    if (auto removed = platform::removeFile(path); !removed)
        return std::unexpected(FileError{FileAction::Delete, path, removed.error()});
    return {};
}

std::expected<void, FileError> SystemFileSystem::makeFolder(const fs::path& path) const {
    if (auto made = platform::makeFolder(path); !made)
        return std::unexpected(FileError{FileAction::MakeFolder, path, made.error()});
    return {};
}

// A failure names the destination of the move, not its source, and is reported as a file that
// could not be created.
std::expected<void, FileError> SystemFileSystem::moveReplacing(const fs::path& from,
                                                               const fs::path& to) const {
    if (auto moved = platform::moveReplacing(from, to); !moved)
        return std::unexpected(FileError{FileAction::Create, to, moved.error()});
    return {};
}

// An empty path tells the platform layer that there is no old file to go by. Errors name the
// target rather than the temporary file, since that is the name the user knows.
std::expected<StagedOutput, FileError> SystemFileSystem::stageOutput(const fs::path& target,
                                                                     const fs::path& temporary,
                                                                     std::string_view bytes,
                                                                     bool replacing) const {
    auto staged = platform::stageFile(replacing ? target : fs::path(), temporary, bytes);
    if (!staged)
        return std::unexpected(FileError{FileAction::Create, target, staged.error()});
    // The staged file is held by a shared pointer, so copies of this StagedOutput refer to one and
    // the same staged file.
    return StagedOutput{target, temporary,
                        std::make_shared<platform::StagedFile>(std::move(*staged))};
}

// An output without a staged file object has nothing to name here, which counts as success;
// placeStaged then expects its content under the temporary name.
std::expected<void, FileError> SystemFileSystem::nameStaged(StagedOutput& staged) const {
    if (!staged.file)
        return {};
    if (auto named = platform::nameStagedFile(*staged.file); !named)
        return std::unexpected(FileError{FileAction::Create, staged.target, named.error()});
    return {};
}

// Without a staged file object the temporary file is moved over the target by name; otherwise the
// object itself is placed.
std::expected<void, FileError> SystemFileSystem::placeStaged(StagedOutput& staged) const {
    if (!staged.file)
        return moveReplacing(staged.temporary, staged.target);
    if (auto placed = platform::placeStagedFile(*staged.file, staged.target); !placed)
        return std::unexpected(FileError{FileAction::Create, staged.target, placed.error()});
    return {};
}

// The HeldTarget keeps the platform's held file for the four calls below. They use its pointer
// without a check, so they may only be given a value that came from a successful hold.
std::expected<HeldTarget, FileError> SystemFileSystem::hold(const fs::path& target,
                                                            const fs::path& aside) const {
    auto held = platform::holdFile(target, aside);
    if (!held)
        return std::unexpected(FileError{FileAction::Replace, target, held.error()});
    return HeldTarget{target, aside, std::make_shared<platform::HeldFile>(std::move(*held))};
}

// The error is Replace with the target's path, so the message shows the output that could not be
// exchanged and not the temporary file.
std::expected<void, FileError> SystemFileSystem::replaceHeld(HeldTarget& held,
                                                             const fs::path& temporary) const {
    if (auto replaced = platform::replaceHeldFile(*held.file, temporary); !replaced)
        return std::unexpected(FileError{FileAction::Replace, held.target, replaced.error()});
    return {};
}

std::expected<void, FileError> SystemFileSystem::removeHeld(HeldTarget& held) const {
    if (auto removed = platform::removeHeldFile(*held.file); !removed)
        return std::unexpected(FileError{FileAction::Delete, held.target, removed.error()});
    return {};
}

// A failure is reported as Replace, like one in replaceHeld: in both cases the target could not be
// given the content meant for it.
std::expected<void, FileError> SystemFileSystem::restoreHeld(HeldTarget& held) const {
    if (auto restored = platform::restoreHeldFile(*held.file); !restored)
        return std::unexpected(FileError{FileAction::Replace, held.target, restored.error()});
    return {};
}

// The path in the error is the aside name, not the target, because what fails here concerns the
// old file.
std::expected<void, FileError> SystemFileSystem::releaseHeld(HeldTarget& held, bool dropOld) const {
    if (auto released = platform::releaseHeldFile(*held.file, dropOld); !released)
        return std::unexpected(FileError{FileAction::Delete, held.aside, released.error()});
    return {};
}

std::expected<void, FileError> SystemFileSystem::createExclusive(const fs::path& path,
                                                                 std::string_view bytes) const {
    if (auto made = platform::createExclusiveFile(path, bytes); !made)
        return std::unexpected(FileError{FileAction::Create, path, made.error()});
    return {};
}

// FileAction has no value for a failed query of the disk, so it is reported as a folder that could
// not be read.
std::expected<DiskRoom, FileError> SystemFileSystem::diskRoom(const fs::path& folder) const {
    auto room = platform::diskRoom(folder);
    if (!room)
        return std::unexpected(FileError{FileAction::List, folder, room.error()});
    return *room;
}

ProcessIdentity SystemFileSystem::currentProcess() const {
    return platform::currentProcess();
}

bool SystemFileSystem::processRunning(const ProcessIdentity& process) const {
    return platform::processRunning(process);
}

// The stamps are sorted by exact name, not in the case-insensitive order of the listings, so two
// results for the same names line up entry by entry whatever order the system returned them in.
std::expected<std::vector<FileStamp>, FileError>
SystemFileSystem::stampFiles(const fs::path& folder, const NameFilter& keep) const {
    auto stamps = platform::stampFiles(folder, keep);
    if (!stamps)
        return std::unexpected(FileError{FileAction::List, folder, stamps.error()});
    std::sort(stamps->begin(), stamps->end(),
              [](const FileStamp& a, const FileStamp& b) { return a.name < b.name; });
    return std::move(*stamps);
}

// The filter keeps its own copy of the pattern, so it may outlive the text that the view refers
// to.
NameFilter matching(TextView pattern) {
    return [pattern = Text(pattern)](TextView name) { return wildcardMatch(pattern, name); };
}

// The one instance is made at the first call and lasts until the program ends, so callers may keep
// the reference. Initialization of a local static is thread-safe in C++.
const FileSystem& systemFileSystem() {
    static const SystemFileSystem instance;
    return instance;
}

} // namespace oddsconv
