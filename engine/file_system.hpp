// The file system as a run sees it: every folder check, listing, read, write,
// removal and folder creation of a run goes through one FileSystem. The real
// one is systemFileSystem(); tests derive from SystemFileSystem to make one
// operation fail at a chosen moment (a file that vanishes after the listing,
// a full disk), or give a file system of their own.
#pragma once

#include "engine/file_error.hpp"
#include "platform/files.hpp"
#include "settings/code_page.hpp"

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace oddsconv {

using platform::EntryKind;
using platform::FileStamp;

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

    // A complete file under a temporary name beside the target, to be put in
    // its place with moveReplacing or removed (platform/files.hpp).
    virtual std::expected<std::filesystem::path, FileError>
    writeTemporary(const std::filesystem::path& target, std::string_view bytes) const = 0;
    virtual std::expected<void, FileError> moveReplacing(const std::filesystem::path& from,
                                                         const std::filesystem::path& to) const = 0;

    // Name, size and time of change of every file of a folder that matches
    // the pattern, in listing order: what tells that a folder has changed.
    virtual std::expected<std::vector<FileStamp>, FileError>
    stampFiles(const std::filesystem::path& folder, TextView pattern) const = 0;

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
    std::expected<std::string, FileError>
    readWholeFile(const std::filesystem::path& path) const override;
    std::expected<void, FileError> writeFileAtomically(const std::filesystem::path& path,
                                                       std::string_view bytes) const override;
    std::expected<void, FileError> removeFile(const std::filesystem::path& path) const override;
    std::expected<void, FileError> makeFolder(const std::filesystem::path& path) const override;
    std::expected<std::filesystem::path, FileError>
    writeTemporary(const std::filesystem::path& target, std::string_view bytes) const override;
    std::expected<void, FileError> moveReplacing(const std::filesystem::path& from,
                                                 const std::filesystem::path& to) const override;
    std::expected<std::vector<FileStamp>, FileError> stampFiles(const std::filesystem::path& folder,
                                                                TextView pattern) const override;
};

// The real file system, used unless a run is given another.
const FileSystem& systemFileSystem();

} // namespace oddsconv
