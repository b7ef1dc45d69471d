/*
 * Simulates a disk as a map from normalised path text to nodes; file nodes share their content by
 * pointer, so two names can be links to one file. Operations that have an Op first pass through
 * change, which counts them and brings in a kill or a fault, and then check and alter the map. A
 * new output goes through stageOutput and placeStaged; an old one through hold, then replaceHeld
 * or removeHeld, with restoreHeld to go back and releaseHeld to end. Most differences between
 * POSIX and Windows are decided in rename, hold and releaseHeld.
 */
#include "memory_file_system.hpp"

#include <algorithm>

namespace oddsconv::test {
namespace fs = std::filesystem;

namespace {

std::error_code code(std::errc value) {
    return std::make_error_code(value);
}

std::unexpected<FileError> failed(FileAction action, const fs::path& path, std::error_code ec) {
    return std::unexpected(FileError{action, path, ec});
}

} // namespace

// Brings different spellings of a path to one map key: "/a/./b/" becomes "/a/b". The size test
// keeps a lone "/" from becoming empty. Only the text is compared, so names that differ in case
// are different files under both semantics.
std::string MemoryFileSystem::key(const fs::path& path) {
    std::string text = path.lexically_normal().generic_string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// The pointer goes into the map and stays good until that entry is erased, whatever else is added.
const MemoryFileSystem::Node* MemoryFileSystem::find(const fs::path& path) const {
    const auto it = nodes_.find(key(path));
    return it == nodes_.end() ? nullptr : &it->second;
}

// The parent must be in the map as a folder. The root is not stored there, so outputs need at
// least one named folder above them.
bool MemoryFileSystem::parentIsFolder(const fs::path& path) const {
    const Node* parent = find(path.parent_path());
    return parent && parent->folder;
}

// Marks the folder and each ancestor below the root, creating those not there yet: "/a/b" gives
// "/a/b" and "/a".
void MemoryFileSystem::addFolder(const fs::path& path) {
    for (fs::path at = path; !at.empty() && at != at.root_path(); at = at.parent_path())
        nodes_[key(at)].folder = true;
}

// Set-up does not go through change, so it neither counts towards killBefore nor meets a fault,
// and the disk size is not applied.
void MemoryFileSystem::addFile(const fs::path& path, std::string bytes) {
    addFolder(path.parent_path());
    auto content = std::make_shared<Content>();
    content->bytes = std::move(bytes);
    content->changed = ++clock_;
    nodes_[key(path)] = Node{false, std::move(content)};
}

std::map<std::string, std::string> MemoryFileSystem::filesIn(const fs::path& folder) const {
    std::map<std::string, std::string> out;
    const std::string prefix = key(folder) + "/";
    for (const auto& [name, node] : nodes_) {
        // The slash that ends the prefix keeps "/ab/x" out of the folder "/a", and refusing a
        // later slash leaves direct children only.
        if (!node.folder && name.starts_with(prefix) &&
            name.find('/', prefix.size()) == std::string::npos)
            out[name.substr(prefix.size())] = node.file->bytes;
    }
    return out;
}

bool MemoryFileSystem::has(const fs::path& path) const {
    return find(path) != nullptr;
}

// The mark sits on the shared content, so it follows the file through a rename and shows under a
// second link too. The path must name an existing file: at throws for an unknown name, and a
// folder has no content.
void MemoryFileSystem::holdAsViewer(const fs::path& path, bool on) {
    nodes_.at(key(path)).file->viewer = on;
}

void MemoryFileSystem::setReadOnly(const fs::path& path, bool on) {
    nodes_.at(key(path)).file->readOnly = on;
}

// The identity moves from {1000, 1} to {1001, 1}, so processRunning no longer finds the old one.
// Files, their marks and the fault function stay; the count starts at 0 again, so a new killBefore
// counts from this process's first operation.
void MemoryFileSystem::startNewProcess() {
    running.erase({self.id, self.started});
    self = {self.id + 1, 1};
    running.insert({self.id, self.started});
    killed_ = false;
    killBefore.reset();
    changes_ = 0;
    // The ended process's handles closed with it.
    for (auto& [name, node] : nodes_) {
        if (node.file)
            node.file->ourHolds = 0;
    }
}

// With killBefore at 3, two operations go through, the third sets killed_ and fails, and later
// ones fail without being counted. Callers must ask here before they touch the map, or a killed
// process could still change files.
std::optional<std::error_code> MemoryFileSystem::change(Op op, const fs::path& path) const {
    if (killed_)
        return code(std::errc::io_error);
    ++changes_;
    // Comparing with >= also catches a kill point that was set after the count had passed it.
    if (killBefore && changes_ >= *killBefore) {
        killed_ = true;
        return code(std::errc::io_error);
    }
    // The kill is tested first, so the fault function is not asked about the operation that kills.
    // An operation that a fault refuses has still been counted.
    if (fault) {
        if (auto error = fault(op, path))
            return error;
    }
    return std::nullopt;
}

// Content is counted once however many names it has: a 10-byte file with an aside link uses 10
// bytes, not 20.
std::uint64_t MemoryFileSystem::used() const {
    std::set<const Content*> seen;
    std::uint64_t total = 0;
    for (const auto& [name, node] : nodes_) {
        if (node.file && seen.insert(node.file.get()).second)
            total += node.file->bytes.size();
    }
    return total;
}

// The shared core of the moves. It does not call change, so one counted operation can make several
// renames with no kill between them.
std::optional<std::error_code> MemoryFileSystem::rename(const fs::path& from,
                                                        const fs::path& to) const {
    const auto source = nodes_.find(key(from));
    if (source == nodes_.end() || !parentIsFolder(to))
        return code(std::errc::no_such_file_or_directory);
    const Node* target = find(to);
    const bool windows = semantics_ == Semantics::Windows;
    // Under POSIX semantics a read-only file cannot be moved at all; under Windows it can be
    // moved, but not replaced, as the test on the target shows.
    if (source->second.file && source->second.file->readOnly && !windows)
        return code(std::errc::operation_not_permitted);
    if (windows && source->second.file && source->second.file->viewer)
        return code(std::errc::device_or_resource_busy);
    if (target) {
        if (target->folder)
            return code(std::errc::is_a_directory);
        // Succeeds and leaves both names in place, as POSIX rename does.
        if (target->file == source->second.file) // two links of one file
            return std::nullopt;
        if (target->file->readOnly)
            return code(windows ? std::errc::permission_denied
                                : std::errc::operation_not_permitted);
        // Our own hold also blocks a rename over the file, which is why replaceHeld moves the old
        // file aside first.
        if (windows && (target->file->viewer || target->file->ourHolds > 0))
            return code(std::errc::permission_denied);
    }
    // The node is copied out first, because erasing ends the life of what source points to.
    Node moved = source->second;
    nodes_.erase(source);
    nodes_[key(to)] = std::move(moved);
    return std::nullopt;
}

// Reading operations skip change: they are not counted and meet no fault, but after a kill they
// fail too. A missing path is a normal answer here, not an error.
std::expected<EntryKind, FileError> MemoryFileSystem::entryKind(const fs::path& path) const {
    if (killed_)
        return failed(FileAction::Read, path, code(std::errc::io_error));
    const Node* node = find(path);
    if (!node)
        return EntryKind::Missing;
    return node->folder ? EntryKind::Folder : EntryKind::File;
}

// Lists the files directly in the folder, leaving out subfolders. A path that names a file is
// refused like a missing one, and a kill outranks both.
std::expected<std::vector<Text>, FileError> MemoryFileSystem::list(const fs::path& folder,
                                                                   TextView pattern) const {
    const Node* node = find(folder);
    if (killed_ || !node || !node->folder)
        return failed(FileAction::List, folder,
                      code(killed_ ? std::errc::io_error : std::errc::no_such_file_or_directory));
    std::vector<Text> names;
    const std::string prefix = key(folder) + "/";
    for (const auto& [name, entry] : nodes_) {
        if (entry.folder || !name.starts_with(prefix) ||
            name.find('/', prefix.size()) != std::string::npos)
            continue;
        const Text leaf = fromUtf8(name.substr(prefix.size()));
        if (wildcardMatch(pattern, leaf))
            names.push_back(leaf);
    }
    // The map yields names in byte order, so they are sorted again into the listing order of
    // listsBefore.
    std::sort(names.begin(), names.end(),
              [](const Text& a, const Text& b) { return listsBefore(a, b); });
    return names;
}

std::expected<std::vector<Text>, FileError> MemoryFileSystem::listFiles(const fs::path& folder,
                                                                        TextView pattern) const {
    return list(folder, pattern);
}

// Gives the same answer as listFiles; read-only files are included.
std::expected<std::vector<Text>, FileError>
MemoryFileSystem::listRemovable(const fs::path& folder, TextView pattern) const {
    return list(folder, pattern);
}

// Unlike list, this includes subfolders, takes no pattern and keeps the order of the map.
std::expected<std::vector<FolderEntry>, FileError>
MemoryFileSystem::listEntries(const fs::path& folder) const {
    const Node* node = find(folder);
    if (killed_ || !node || !node->folder)
        return failed(FileAction::List, folder,
                      code(killed_ ? std::errc::io_error : std::errc::no_such_file_or_directory));
    std::vector<FolderEntry> entries;
    const std::string prefix = key(folder) + "/";
    for (const auto& [name, entry] : nodes_) {
        if (name.starts_with(prefix) && name.find('/', prefix.size()) == std::string::npos)
            entries.push_back({fromUtf8(name.substr(prefix.size())), false,
                               entry.folder ? EntryKind::Folder : EntryKind::File});
    }
    return entries;
}

std::expected<std::string, FileError> MemoryFileSystem::readWholeFile(const fs::path& path) const {
    const Node* node = find(path);
    if (killed_)
        return failed(FileAction::Read, path, code(std::errc::io_error));
    if (!node)
        return failed(FileAction::Read, path, code(std::errc::no_such_file_or_directory));
    if (node->folder)
        return failed(FileAction::Read, path, code(std::errc::is_a_directory));
    return node->file->bytes;
}

std::expected<void, FileError> MemoryFileSystem::writeFileAtomically(const fs::path& path,
                                                                     std::string_view bytes) const {
    if (auto error = change(Op::Write, path))
        return failed(FileAction::Create, path, *error);
    if (!parentIsFolder(path))
        return failed(FileAction::Create, path, code(std::errc::no_such_file_or_directory));
    // New content goes under the name instead of altering the old, so another link to the old file
    // keeps its bytes. The clock tick gives it a later stamp than the files written before.
    auto content = std::make_shared<Content>();
    content->bytes.assign(bytes);
    content->changed = ++clock_;
    nodes_[key(path)] = Node{false, std::move(content)};
    return {};
}

std::expected<void, FileError> MemoryFileSystem::removeFile(const fs::path& path) const {
    if (auto error = change(Op::Remove, path))
        return failed(FileAction::Delete, path, *error);
    const auto it = nodes_.find(key(path));
    if (it == nodes_.end())
        return failed(FileAction::Delete, path, code(std::errc::no_such_file_or_directory));
    if (it->second.folder)
        return failed(FileAction::Delete, path, code(std::errc::is_a_directory));
    const bool windows = semantics_ == Semantics::Windows;
    // Read-only stops a delete under both semantics, only with a different error; a viewer stops
    // it under Windows alone.
    if (it->second.file->readOnly)
        return failed(
            FileAction::Delete, path,
            code(windows ? std::errc::permission_denied : std::errc::operation_not_permitted));
    if (windows && it->second.file->viewer)
        return failed(FileAction::Delete, path, code(std::errc::device_or_resource_busy));
    // Only this name goes; the content lives on while another link has it.
    nodes_.erase(it);
    return {};
}

// Makes one level only, where addFolder also makes the ancestors. A name already taken gives
// file_exists, be it a file or a folder.
std::expected<void, FileError> MemoryFileSystem::makeFolder(const fs::path& path) const {
    if (auto error = change(Op::MakeFolder, path))
        return failed(FileAction::MakeFolder, path, *error);
    if (find(path))
        return failed(FileAction::MakeFolder, path, code(std::errc::file_exists));
    if (!parentIsFolder(path))
        return failed(FileAction::MakeFolder, path, code(std::errc::no_such_file_or_directory));
    nodes_[key(path)].folder = true;
    return {};
}

std::expected<void, FileError> MemoryFileSystem::moveReplacing(const fs::path& from,
                                                               const fs::path& to) const {
    // Both the fault function and the error get the destination, not the source.
    if (auto error = change(Op::Move, to))
        return failed(FileAction::Create, to, *error);
    if (auto error = rename(from, to))
        return failed(FileAction::Create, to, *error);
    return {};
}

// Writes the bytes under the temporary name, though faults and errors name the target, and leaves
// the target as it was. The last parameter makes no difference here.
std::expected<StagedOutput, FileError> MemoryFileSystem::stageOutput(const fs::path& target,
                                                                     const fs::path& temporary,
                                                                     std::string_view bytes,
                                                                     bool) const {
    if (auto error = change(Op::Stage, target))
        return failed(FileAction::Create, target, *error);
    if (!parentIsFolder(temporary))
        return failed(FileAction::Create, target, code(std::errc::no_such_file_or_directory));
    // An existing temporary is never overwritten, so each staging needs a fresh name.
    if (find(temporary))
        return failed(FileAction::Create, target, code(std::errc::file_exists));
    // The old target still takes its room while the new bytes are staged. With a capacity of 100
    // and 90 used, 10 more bytes fit and 11 do not.
    if (capacity_ && used() + bytes.size() > *capacity_)
        return failed(FileAction::Create, target, code(std::errc::no_space_on_device));
    auto content = std::make_shared<Content>();
    content->bytes.assign(bytes);
    content->changed = ++clock_;
    nodes_[key(temporary)] = Node{false, std::move(content)};
    return StagedOutput{target, temporary, nullptr};
}

// stageOutput has already given the file its temporary name, so there is nothing to change and
// nothing is counted.
std::expected<void, FileError> MemoryFileSystem::nameStaged(StagedOutput&) const {
    if (killed_)
        return failed(FileAction::Create, {}, code(std::errc::io_error));
    return {};
}

std::expected<void, FileError> MemoryFileSystem::placeStaged(StagedOutput& staged) const {
    // Shares Op::Move with moveReplacing, so a fault on that operation meets both.
    if (auto error = change(Op::Move, staged.target))
        return failed(FileAction::Create, staged.target, *error);
    if (auto error = rename(staged.temporary, staged.target))
        return failed(FileAction::Create, staged.target, *error);
    return {};
}

// Secures the old file before it is replaced. Under POSIX the aside name becomes a link at once;
// under Windows the hold is only counted, and the aside name appears when replaceHeld or
// removeHeld moves the file.
std::expected<HeldTarget, FileError> MemoryFileSystem::hold(const fs::path& target,
                                                            const fs::path& aside) const {
    if (auto error = change(Op::Hold, target))
        return failed(FileAction::Replace, target, *error);
    const auto it = nodes_.find(key(target));
    if (it == nodes_.end())
        return failed(FileAction::Replace, target, code(std::errc::no_such_file_or_directory));
    if (it->second.folder)
        return failed(FileAction::Replace, target, code(std::errc::is_a_directory));
    const std::shared_ptr<Content> file = it->second.file;
    if (semantics_ == Semantics::Windows) {
        if (file->viewer)
            return failed(FileAction::Replace, target, code(std::errc::device_or_resource_busy));
        if (file->readOnly)
            return failed(FileAction::Replace, target, code(std::errc::permission_denied));
        ++file->ourHolds;
    } else {
        if (file->readOnly)
            return failed(FileAction::Replace, target, code(std::errc::operation_not_permitted));
        nodes_[key(aside)] = Node{false, file}; // a second link
    }
    return HeldTarget{target, aside, nullptr};
}

std::expected<void, FileError> MemoryFileSystem::replaceHeld(HeldTarget& held,
                                                             const fs::path& temporary) const {
    if (auto error = change(Op::Replace, held.target))
        return failed(FileAction::Replace, held.target, *error);
    // Windows needs two renames, old file to aside and then temporary to target, because a held
    // file cannot be renamed over. Under POSIX one rename is enough, since the aside link keeps
    // the old content.
    if (semantics_ == Semantics::Windows) {
        if (auto error = rename(held.target, held.aside))
            return failed(FileAction::Replace, held.target, *error);
        if (auto error = rename(temporary, held.target)) {
            // The target name is vacant at this point, so the old file is put back; the caller
            // gets the error of the failed second rename.
            rename(held.aside, held.target);
            return failed(FileAction::Replace, held.target, *error);
        }
        return {};
    }
    if (auto error = rename(temporary, held.target))
        return failed(FileAction::Replace, held.target, *error);
    return {};
}

std::expected<void, FileError> MemoryFileSystem::removeHeld(HeldTarget& held) const {
    // Removal has no operation of its own: a fault meant for Op::Replace meets it as well.
    if (auto error = change(Op::Replace, held.target))
        return failed(FileAction::Delete, held.target, *error);
    if (semantics_ == Semantics::Windows) {
        if (auto error = rename(held.target, held.aside))
            return failed(FileAction::Delete, held.target, *error);
        return {};
    }
    // The old content remains under the aside link made by hold, so restoreHeld can bring it back.
    nodes_.erase(key(held.target));
    return {};
}

// Moves the aside file over whatever now has the target name. If a POSIX target was never
// replaced, both names are one file, so rename succeeds and the aside link stays until
// releaseHeld. Under Windows a restore straight after hold finds no aside file and fails.
std::expected<void, FileError> MemoryFileSystem::restoreHeld(HeldTarget& held) const {
    if (auto error = change(Op::Restore, held.target))
        return failed(FileAction::Replace, held.target, *error);
    if (auto error = rename(held.aside, held.target))
        return failed(FileAction::Replace, held.target, *error);
    return {};
}

std::expected<void, FileError> MemoryFileSystem::releaseHeld(HeldTarget& held, bool dropOld) const {
    if (auto error = change(Op::Release, held.aside))
        return failed(FileAction::Delete, held.aside, *error);
    const bool windows = semantics_ == Semantics::Windows;
    if (windows) {
        // After a replacement the held content is under the aside name; after a restore, or a hold
        // alone, it is under the target. The loop stops at the first match, so one call gives back
        // one hold.
        for (const fs::path& path : {held.aside, held.target}) {
            if (const Node* node = find(path); node && node->file && node->file->ourHolds > 0) {
                --node->file->ourHolds;
                break;
            }
        }
    }
    // dropOld matters under Windows only, where false keeps the old file under the aside name; the
    // POSIX link always goes. It may be gone already after a restore, hence the find.
    if ((dropOld || !windows) && find(held.aside))
        nodes_.erase(key(held.aside));
    return {};
}

std::expected<void, FileError> MemoryFileSystem::createExclusive(const fs::path& path,
                                                                 std::string_view bytes) const {
    if (auto error = change(Op::Create, path))
        return failed(FileAction::Create, path, *error);
    // A taken name is reported before a missing parent or a full disk, so a caller can tell that
    // the file was there first.
    if (find(path))
        return failed(FileAction::Create, path, code(std::errc::file_exists));
    if (!parentIsFolder(path))
        return failed(FileAction::Create, path, code(std::errc::no_such_file_or_directory));
    if (capacity_ && used() + bytes.size() > *capacity_)
        return failed(FileAction::Create, path, code(std::errc::no_space_on_device));
    auto content = std::make_shared<Content>();
    content->bytes.assign(bytes);
    nodes_[key(path)] = Node{false, std::move(content)};
    return {};
}

std::expected<DiskRoom, FileError> MemoryFileSystem::diskRoom(const fs::path&) const {
    const std::uint64_t total = capacity_.value_or(std::uint64_t{1} << 40);
    // Set-up files can exceed the capacity, and the unsigned difference would wrap: a capacity of
    // 100 with 120 used gives 0. With no capacity set, the disk has 2^40 bytes.
    return DiskRoom{total > used() ? total - used() : 0, 1};
}

std::expected<std::vector<FileStamp>, FileError>
MemoryFileSystem::stampFiles(const fs::path& folder, const NameFilter& keep) const {
    auto names = list(folder, U"*");
    if (!names)
        return std::unexpected(names.error());
    std::vector<FileStamp> stamps;
    for (const Text& name : *names) {
        // An empty filter keeps every file.
        if (keep && !keep(name))
            continue;
        // list returned only files, so the node exists and has content; a kill or a missing folder
        // has already ended the call above.
        const Node* node = find(folder / toPath(name));
        stamps.push_back({name, node->file->bytes.size(), node->file->changed, {}, 0});
    }
    // Stamps come in plain text order, not in the listing order that list uses.
    std::sort(stamps.begin(), stamps.end(),
              [](const FileStamp& a, const FileStamp& b) { return a.name < b.name; });
    return stamps;
}

} // namespace oddsconv::test
