// A file system in memory for the tables of what can go wrong while a set of
// outputs is put in place: folders and files, a viewer that holds a file
// open, read-only files, a disk of a given size, one operation made to fail,
// processes that run or have ended, and a kill: from a chosen operation on,
// the process is gone, so nothing more changes (not even its clean-up).
//
// It behaves as POSIX does (an aside name is a second link to the same
// file; a rename over a file that is open works) or as Windows does (an old
// file is held open with delete sharing, a viewer's read handle refuses
// that, a rename over a file held open fails).
#pragma once

#include "engine/file_service.hpp"
#include "engine/file_system.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace oddsconv::test {

class MemoryFileSystem final : public FileSystem {
public:
    enum class Semantics { Posix, Windows };
    // The operations that change something, for a fault or a kill.
    enum class Op {
        Write,
        Remove,
        MakeFolder,
        Move,
        Stage,
        Hold,
        Replace,
        Restore,
        Release,
        Create
    };

    explicit MemoryFileSystem(Semantics semantics = Semantics::Posix) : semantics_(semantics) {}

    // Setting up and looking at the files.
    void addFolder(const std::filesystem::path& path);
    void addFile(const std::filesystem::path& path, std::string bytes);
    std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) const;
    bool has(const std::filesystem::path& path) const;

    // A viewer holding the file open with read sharing only (Windows: no
    // delete, no rename over it); a file marked read-only (or immutable).
    void holdAsViewer(const std::filesystem::path& path, bool on = true);
    void setReadOnly(const std::filesystem::path& path, bool on = true);
    // The disk's size: writes that would need more fail as a full disk does.
    void setCapacity(std::optional<std::uint64_t> bytes) { capacity_ = bytes; }

    // The process that works on it, and the ones that run.
    ProcessIdentity self{1000, 1};
    std::set<std::pair<std::uint64_t, std::uint64_t>> running{{1000, 1}};

    // Makes one operation fail: given the operation and its path, an error.
    std::function<std::optional<std::error_code>(Op, const std::filesystem::path&)> fault;
    // The process is killed just before its n-th changing operation (from 1).
    std::optional<int> killBefore;
    int changes() const { return changes_; }
    bool killed() const { return killed_; }
    // Starts again as a new process after a kill: the old one has ended.
    void startNewProcess();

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
    ProcessIdentity currentProcess() const override { return self; }
    bool processRunning(const ProcessIdentity& process) const override {
        return running.contains({process.id, process.started});
    }
    std::expected<std::vector<FileStamp>, FileError>
    stampFiles(const std::filesystem::path& folder, const NameFilter& keep) const override;

private:
    struct Content {
        std::string bytes;
        bool readOnly = false;
        bool viewer = false; // held open by a viewer, read sharing only
        int ourHolds = 0;    // held open by us, with every sharing
        std::int64_t changed = 0;
    };
    struct Node {
        bool folder = false;
        std::shared_ptr<Content> file;
    };

    static std::string key(const std::filesystem::path& path);
    // Counts a changing operation; the error that it meets (a kill, a fault).
    std::optional<std::error_code> change(Op op, const std::filesystem::path& path) const;
    std::uint64_t used() const;
    bool parentIsFolder(const std::filesystem::path& path) const;
    const Node* find(const std::filesystem::path& path) const;
    std::optional<std::error_code> rename(const std::filesystem::path& from,
                                          const std::filesystem::path& to) const;
    std::expected<std::vector<Text>, FileError> list(const std::filesystem::path& folder,
                                                     TextView pattern) const;

    Semantics semantics_;
    mutable std::map<std::string, Node> nodes_;
    std::optional<std::uint64_t> capacity_;
    mutable int changes_ = 0;
    mutable bool killed_ = false;
    mutable std::int64_t clock_ = 0;
};

} // namespace oddsconv::test
