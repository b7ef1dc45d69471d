// The file system as a run sees it: every folder check, listing, read, write,
// removal and folder creation of a run goes through one FileSystem. The real
// one is systemFileSystem(); tests derive from SystemFileSystem to make one
// operation fail at a chosen moment (a file that vanishes after the listing,
// a full disk), or give a file system of their own.
#pragma once

#include "engine/file_error.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "platform/staging.hpp"
#include "text/unicode.hpp"

#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace oddsconv {

using platform::DiskRoom;
using platform::EntryKind;
using platform::FileStamp;
using platform::FolderEntry;
using platform::NameFilter;
using platform::ProcessIdentity;

// An output written beside its target under a temporary name of ours, not
// yet in place (platform/staging.hpp). `file` is the system's own handle
// when there is one (a file system of a test leaves it empty).
struct StagedOutput {
    std::filesystem::path target;
    std::filesystem::path temporary;
    std::shared_ptr<platform::StagedFile> file;
};

// A file held so that it can be replaced or removed, its old content kept
// under the aside name until it is let go (platform/staging.hpp).
struct HeldTarget {
    std::filesystem::path target;
    std::filesystem::path aside;
    std::shared_ptr<platform::HeldFile> file;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // What the path names, links followed; an error when that cannot be
    // looked up (no permission on a folder above it).
    virtual std::expected<EntryKind, FileError>
    entryKind(const std::filesystem::path& path) const = 0;

    // Names (without folder) of the entries of a folder that match the
    // wildcard pattern, ignoring letter case, and are files or links to
    // files, in listing order (file_service.hpp).
    virtual std::expected<std::vector<Text>, FileError>
    listFiles(const std::filesystem::path& folder, TextView pattern) const = 0;

    // Names of the entries matching the pattern that are files or links of
    // any kind (a link is listed as itself, whatever it points to); never
    // folders.
    virtual std::expected<std::vector<Text>, FileError>
    listRemovable(const std::filesystem::path& folder, TextView pattern) const = 0;

    // Every entry of a folder (files, links and folders alike), in the order
    // the system gives them.
    virtual std::expected<std::vector<FolderEntry>, FileError>
    listEntries(const std::filesystem::path& folder) const = 0;

    // The whole content of a file; never creates it.
    virtual std::expected<std::string, FileError>
    readWholeFile(const std::filesystem::path& path) const = 0;

    // Replaces the file with the bytes in one step (platform/files.hpp): a
    // reader never sees a partial file, and on failure the old file stays.
    virtual std::expected<void, FileError> writeFileAtomically(const std::filesystem::path& path,
                                                               std::string_view bytes) const = 0;

    // Removes one file or link (never what a link points to, never a folder).
    virtual std::expected<void, FileError> removeFile(const std::filesystem::path& path) const = 0;

    // Creates one folder; its parent must exist.
    virtual std::expected<void, FileError> makeFolder(const std::filesystem::path& path) const = 0;

    // Puts a file in place of another in one step, replacing it.
    virtual std::expected<void, FileError> moveReplacing(const std::filesystem::path& from,
                                                         const std::filesystem::path& to) const = 0;

    // The steps of putting a set of outputs in place (engine/publish_outputs.hpp):
    // stage an output as a complete file that is not yet in place (taking
    // the permissions of the file it replaces, when `replacing`), and give
    // it its temporary name; hold an old file, replace or remove it, put it
    // back, and let it go.
    virtual std::expected<StagedOutput, FileError>
    stageOutput(const std::filesystem::path& target, const std::filesystem::path& temporary,
                std::string_view bytes, bool replacing) const = 0;
    virtual std::expected<void, FileError> nameStaged(StagedOutput& staged) const = 0;
    // A staged output at its target, which held no file (a new output).
    virtual std::expected<void, FileError> placeStaged(StagedOutput& staged) const = 0;
    virtual std::expected<HeldTarget, FileError> hold(const std::filesystem::path& target,
                                                      const std::filesystem::path& aside) const = 0;
    virtual std::expected<void, FileError>
    replaceHeld(HeldTarget& held, const std::filesystem::path& temporary) const = 0;
    virtual std::expected<void, FileError> removeHeld(HeldTarget& held) const = 0;
    virtual std::expected<void, FileError> restoreHeld(HeldTarget& held) const = 0;
    virtual std::expected<void, FileError> releaseHeld(HeldTarget& held, bool dropOld) const = 0;

    // Creates a file that must not exist yet (the record of a commit).
    virtual std::expected<void, FileError> createExclusive(const std::filesystem::path& path,
                                                           std::string_view bytes) const = 0;

    // The room left on the disk of a folder.
    virtual std::expected<DiskRoom, FileError>
    diskRoom(const std::filesystem::path& folder) const = 0;

    // This process, and whether a process (the maker of a file found in the
    // destination) still runs.
    virtual ProcessIdentity currentProcess() const = 0;
    virtual bool processRunning(const ProcessIdentity& process) const = 0;

    // The stamps (platform/files.hpp) of the files of a folder whose names
    // the filter keeps, sorted by name (code point by code point): what
    // tells that a folder has changed.
    virtual std::expected<std::vector<FileStamp>, FileError>
    stampFiles(const std::filesystem::path& folder, const NameFilter& keep) const = 0;

    // True when the text names an existing folder (links followed); false for
    // a file, a missing path, a path that cannot be looked up or empty text.
    bool folderExists(TextView path) const;
};

// The operating system's files, through the platform layer.
class SystemFileSystem : public FileSystem {
public:
    std::expected<EntryKind, FileError> entryKind(const std::filesystem::path& path) const override;
    std::expected<std::vector<Text>, FileError> listFiles(const std::filesystem::path& folder,
                                                          TextView pattern) const override;
    std::expected<std::vector<Text>, FileError> listRemovable(const std::filesystem::path& folder,
                                                              TextView pattern) const override;
    std::expected<std::vector<FolderEntry>, FileError>
    listEntries(const std::filesystem::path& folder) const override;
    std::expected<std::string, FileError>
    readWholeFile(const std::filesystem::path& path) const override;
    std::expected<void, FileError> writeFileAtomically(const std::filesystem::path& path,
                                                       std::string_view bytes) const override;
    std::expected<void, FileError> removeFile(const std::filesystem::path& path) const override;
    std::expected<void, FileError> makeFolder(const std::filesystem::path& path) const override;
    std::expected<void, FileError> moveReplacing(const std::filesystem::path& from,
                                                 const std::filesystem::path& to) const override;
    std::expected<StagedOutput, FileError> stageOutput(const std::filesystem::path& target,
                                                       const std::filesystem::path& temporary,
                                                       std::string_view bytes,
                                                       bool replacing) const override;
    std::expected<void, FileError> nameStaged(StagedOutput& staged) const override;
    std::expected<void, FileError> placeStaged(StagedOutput& staged) const override;
    std::expected<HeldTarget, FileError> hold(const std::filesystem::path& target,
                                              const std::filesystem::path& aside) const override;
    std::expected<void, FileError>
    replaceHeld(HeldTarget& held, const std::filesystem::path& temporary) const override;
    std::expected<void, FileError> removeHeld(HeldTarget& held) const override;
    std::expected<void, FileError> restoreHeld(HeldTarget& held) const override;
    std::expected<void, FileError> releaseHeld(HeldTarget& held, bool dropOld) const override;
    std::expected<void, FileError> createExclusive(const std::filesystem::path& path,
                                                   std::string_view bytes) const override;
    std::expected<DiskRoom, FileError> diskRoom(const std::filesystem::path& folder) const override;
    ProcessIdentity currentProcess() const override;
    bool processRunning(const ProcessIdentity& process) const override;
    std::expected<std::vector<FileStamp>, FileError>
    stampFiles(const std::filesystem::path& folder, const NameFilter& keep) const override;
};

// A filter of the names that match a wildcard pattern, letter case aside.
NameFilter matching(TextView pattern);

// The real file system, used unless a run is given another.
const FileSystem& systemFileSystem();

} // namespace oddsconv
