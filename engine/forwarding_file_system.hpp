// A file system that hands every operation to another one: the base of the
// file systems that change one or two operations of a run (counting the
// files written, staging a refresh's writes, tests that make one step fail).
#pragma once

#include "engine/file_system.hpp"

namespace oddsconv {

// Each override passes its arguments unchanged to the base and returns the base's result or error
// as it is. A derived class overrides the operations it changes and inherits the rest. A call made
// inside the base runs the base's own methods, never the overrides of the derived class. A new
// pure virtual in FileSystem leaves this class abstract until it is forwarded here too.
class ForwardingFileSystem : public FileSystem {
public:
    // Keeps a reference and takes no ownership, so the base must outlive this object. Given
    // another ForwardingFileSystem as the declared type, the copy constructor is the better match:
    // the copy shares that object's base instead of wrapping it.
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
    std::expected<std::vector<FolderEntry>, FileError>
    listEntries(const std::filesystem::path& folder) const override {
        return base_.listEntries(folder);
    }
    std::expected<std::string, FileError>
    readWholeFile(const std::filesystem::path& path) const override {
        return base_.readWholeFile(path);
    }
    // Independent of the staging calls below: a derived class that overrides this one alone does
    // not see outputs that go through stageOutput and placeStaged.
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
    std::expected<void, FileError> moveReplacing(const std::filesystem::path& from,
                                                 const std::filesystem::path& to) const override {
        return base_.moveReplacing(from, to);
    }
    // The StagedOutput comes from the base, so later steps on it must reach the same base, or an
    // override that understands its handle.
    std::expected<StagedOutput, FileError> stageOutput(const std::filesystem::path& target,
                                                       const std::filesystem::path& temporary,
                                                       std::string_view bytes,
                                                       bool replacing) const override {
        return base_.stageOutput(target, temporary, bytes, replacing);
    }
    // The output is passed on by reference, so whatever the base changes in it is seen by the
    // caller.
    std::expected<void, FileError> nameStaged(StagedOutput& staged) const override {
        return base_.nameStaged(staged);
    }
    std::expected<void, FileError> placeStaged(StagedOutput& staged) const override {
        return base_.placeStaged(staged);
    }
    // As with staging, the HeldTarget is the base's own, and replaceHeld, removeHeld, restoreHeld
    // and releaseHeld hand it back there.
    std::expected<HeldTarget, FileError> hold(const std::filesystem::path& target,
                                              const std::filesystem::path& aside) const override {
        return base_.hold(target, aside);
    }
    std::expected<void, FileError>
    replaceHeld(HeldTarget& held, const std::filesystem::path& temporary) const override {
        return base_.replaceHeld(held, temporary);
    }
    std::expected<void, FileError> removeHeld(HeldTarget& held) const override {
        return base_.removeHeld(held);
    }
    std::expected<void, FileError> restoreHeld(HeldTarget& held) const override {
        return base_.restoreHeld(held);
    }
    std::expected<void, FileError> releaseHeld(HeldTarget& held, bool dropOld) const override {
        return base_.releaseHeld(held, dropOld);
    }
    std::expected<void, FileError> createExclusive(const std::filesystem::path& path,
                                                   std::string_view bytes) const override {
        return base_.createExclusive(path, bytes);
    }
    std::expected<DiskRoom, FileError>
    diskRoom(const std::filesystem::path& folder) const override {
        return base_.diskRoom(folder);
    }
    ProcessIdentity currentProcess() const override { return base_.currentProcess(); }
    bool processRunning(const ProcessIdentity& process) const override {
        return base_.processRunning(process);
    }
    std::expected<std::vector<FileStamp>, FileError>
    stampFiles(const std::filesystem::path& folder, const NameFilter& keep) const override {
        return base_.stampFiles(folder, keep);
    }

protected:
    // Lets an override do its own work and then pass the call on, while the reference itself stays
    // private.
    const FileSystem& base() const { return base_; }

private:
    // A reference member cannot be reseated, so objects of this class can be copied but not
    // assigned.
    const FileSystem& base_;
};

} // namespace oddsconv
