#include "engine/file_system.hpp"

#include "engine/file_service.hpp"

#include <algorithm>

namespace oddsconv {
namespace fs = std::filesystem;

namespace {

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

std::expected<std::vector<Text>, FileError>
SystemFileSystem::listRemovable(const fs::path& folder, TextView pattern) const {
    return listMatching(folder, pattern, [](const platform::FolderEntry& entry) {
        return entry.isLink || entry.target == EntryKind::File;
    });
}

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

std::expected<fs::path, FileError> SystemFileSystem::writeTemporary(const fs::path& target,
                                                                    std::string_view bytes) const {
    auto temporary = platform::writeTemporaryFile(target, bytes);
    if (!temporary)
        return std::unexpected(FileError{FileAction::Create, target, temporary.error()});
    return std::move(*temporary);
}

std::expected<void, FileError> SystemFileSystem::moveReplacing(const fs::path& from,
                                                               const fs::path& to) const {
    if (auto moved = platform::moveReplacing(from, to); !moved)
        return std::unexpected(FileError{FileAction::Create, to, moved.error()});
    return {};
}

std::expected<std::vector<FileStamp>, FileError>
SystemFileSystem::stampFiles(const fs::path& folder, TextView pattern) const {
    auto stamps = platform::stampFiles(folder);
    if (!stamps)
        return std::unexpected(FileError{FileAction::List, folder, stamps.error()});
    std::erase_if(*stamps, [&](const FileStamp& s) { return !wildcardMatch(pattern, s.name); });
    std::sort(stamps->begin(), stamps->end(),
              [](const FileStamp& a, const FileStamp& b) { return listsBefore(a.name, b.name); });
    return std::move(*stamps);
}

const FileSystem& systemFileSystem() {
    static const SystemFileSystem instance;
    return instance;
}

} // namespace oddsconv
