// A file system that hands every operation to another one: the base of the
// file systems that change one or two operations of a run (counting the
// files written, staging a refresh's writes, tests that make one step fail).
#pragma once

#include "engine/file_system.hpp"

namespace oddsconv {

class ForwardingFileSystem : public FileSystem {
public:
    explicit ForwardingFileSystem(const FileSystem& base) : base_(base) {}

    std::expected<EntryKind, FileError>
    entryKind(const std::filesystem::path& path) const override {
        return base_.entryKind(path);
    }
    std::expected<std::vector<Text>, FileError> listFiles(const std::filesystem::path& folder,
                                                          TextView pattern) const override {
        return base_.listFiles(folder, pattern);
    }
    std::expected<std::vector<Text>, FileError> listRemovable(const std::filesystem::path& folder,
                                                              TextView pattern) const override {
        return base_.listRemovable(folder, pattern);
    }
    std::expected<std::string, FileError>
    readWholeFile(const std::filesystem::path& path) const override {
        return base_.readWholeFile(path);
    }
    std::expected<void, FileError> writeFileAtomically(const std::filesystem::path& path,
                                                       std::string_view bytes) const override {
        return base_.writeFileAtomically(path, bytes);
    }
    std::expected<void, FileError> removeFile(const std::filesystem::path& path) const override {
        return base_.removeFile(path);
    }
    std::expected<void, FileError> makeFolder(const std::filesystem::path& path) const override {
        return base_.makeFolder(path);
    }
    std::expected<std::filesystem::path, FileError>
    writeTemporary(const std::filesystem::path& target, std::string_view bytes) const override {
        return base_.writeTemporary(target, bytes);
    }
    std::expected<void, FileError> moveReplacing(const std::filesystem::path& from,
                                                 const std::filesystem::path& to) const override {
        return base_.moveReplacing(from, to);
    }
    std::expected<std::vector<FileStamp>, FileError> stampFiles(const std::filesystem::path& folder,
                                                                TextView pattern) const override {
        return base_.stampFiles(folder, pattern);
    }

protected:
    const FileSystem& base() const { return base_; }

private:
    const FileSystem& base_;
};

} // namespace oddsconv
