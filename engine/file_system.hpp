// The file system as a run sees it. The base class works on the real file
// system through file_service.hpp; tests derive from it to make one operation
// fail at a chosen moment (a file that vanishes after the listing, a full disk).
#pragma once

#include "engine/file_service.hpp"

namespace oddsconv {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual std::expected<std::vector<Text>, FileError>
    listFiles(const std::filesystem::path& folder, TextView pattern) const {
        return oddsconv::listFiles(folder, pattern);
    }
    virtual std::expected<std::vector<Text>, FileError>
    listRemovable(const std::filesystem::path& folder, TextView pattern) const {
        return oddsconv::listRemovable(folder, pattern);
    }
    virtual std::expected<std::string, FileError>
    readWholeFile(const std::filesystem::path& path) const {
        return oddsconv::readWholeFile(path);
    }
    virtual std::expected<void, FileError> writeFileAtomically(const std::filesystem::path& path,
                                                               std::string_view bytes) const {
        return oddsconv::writeFileAtomically(path, bytes);
    }
    virtual std::expected<void, FileError> removeFile(const std::filesystem::path& path) const {
        return oddsconv::removeFile(path);
    }
    virtual std::expected<void, FileError> makeFolder(const std::filesystem::path& path) const {
        return oddsconv::makeFolder(path);
    }
};

// The real file system, used unless a run is given another.
inline const FileSystem& systemFileSystem() {
    static const FileSystem instance;
    return instance;
}

} // namespace oddsconv
