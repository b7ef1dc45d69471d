// The pieces with which a set of files is put in place together: files
// staged beside their targets before anything is replaced, the old files
// held (shown replaceable and kept so, their content kept under a second
// name until the set is in place), and an exclusive file for the record of
// a commit. The order in which they are used, and the roll-back, belong to
// the caller (engine/publish_outputs.hpp).
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace oddsconv::platform {

// True where the system takes two file names that differ only in letter
// case for the same file (Windows).
#ifdef _WIN32
inline constexpr bool kFileNamesIgnoreCase = true;
#else
inline constexpr bool kFileNamesIgnoreCase = false;
#endif

// A complete file written for a target in the target's folder, not yet under
// the target's name. Where the system can (Linux, O_TMPFILE), it has no name
// at all until nameStagedFile gives it its temporary name, so that a process
// killed while staging leaves nothing behind; elsewhere it is written under
// the temporary name at once. An unnamed file vanishes with this object; a
// named one stays until it is put in place or removed.
class StagedFile {
public:
    StagedFile() = default;
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    // The temporary name it has, or gets when it is named.
    const std::filesystem::path& temporary() const { return temporary_; }
    bool named() const { return named_; }

private:
    friend std::expected<StagedFile, std::error_code>
    stageFile(const std::filesystem::path&, const std::filesystem::path&, std::string_view);
    friend std::expected<void, std::error_code> nameStagedFile(StagedFile&);
    friend std::expected<void, std::error_code> placeStagedFile(StagedFile&,
                                                                const std::filesystem::path&);

    std::filesystem::path temporary_;
    bool named_ = false;
    int descriptor_ = -1; // the unnamed file's descriptor (POSIX)
};

// Writes the bytes as a staged file (on POSIX with the permissions of the
// file `permissionsOf` when one is named and exists: the file it replaces).
// `temporary` is its name-to-be, in the target's folder.
std::expected<StagedFile, std::error_code> stageFile(const std::filesystem::path& target,
                                                     const std::filesystem::path& temporary,
                                                     std::string_view bytes);

// Gives a staged file its temporary name; nothing to do when it has it.
std::expected<void, std::error_code> nameStagedFile(StagedFile& file);

// Puts a staged file at a name that holds no file (a new output): an unnamed
// file takes it with one link, a named one by a rename. A file that came to
// the name meanwhile is replaced.
std::expected<void, std::error_code> placeStagedFile(StagedFile& file,
                                                     const std::filesystem::path& target);

// A file that is about to be replaced or removed, shown to be replaceable and
// held so until it is let go:
//  - on Windows it is opened with delete access and every kind of sharing.
//    That fails while another program holds it open without letting others
//    delete it (a viewer reading it), or when it is marked read-only, and
//    once it succeeds no other program can open it that way until the hold
//    ends. When it is replaced where the file system makes links (NTFS),
//    its old content first gets the aside name as a second link, and the
//    hold ends just before the new file takes its name in one step (Windows
//    replaces no file that is open), so that the name is never missing for
//    a reader; without links, and when it is removed, the held file moves
//    to the aside name (and a new one takes its name a moment later);
//  - on POSIX its old content gets the aside name at once as a second link
//    (or, where the file system has no links, when it is replaced or
//    removed). That fails for a file that cannot be changed (immutable, a
//    folder that cannot be written).
class HeldFile {
public:
    HeldFile() = default;
    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile(); // lets go without removing anything

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& aside() const { return aside_; }

private:
    friend std::expected<HeldFile, std::error_code> holdFile(const std::filesystem::path&,
                                                             const std::filesystem::path&);
    friend std::expected<void, std::error_code> replaceHeldFile(HeldFile&,
                                                                const std::filesystem::path&);
    friend std::expected<void, std::error_code> removeHeldFile(HeldFile&);
    friend std::expected<void, std::error_code> restoreHeldFile(HeldFile&);
    friend std::expected<void, std::error_code> releaseHeldFile(HeldFile&, bool);
    void close();

    std::filesystem::path path_;
    std::filesystem::path aside_;
    bool linked_ = false;    // the aside name was linked (POSIX: when held)
    void* handle_ = nullptr; // Windows: the open handle
};

// Holds the file at `path`; `aside` is a free name in the same folder.
std::expected<HeldFile, std::error_code> holdFile(const std::filesystem::path& path,
                                                  const std::filesystem::path& aside);

// Puts the named temporary file in place of the held file in one step; the
// old content stays under the aside name. When the second step fails on a
// system that needs two, the old file is put back before the error returns.
std::expected<void, std::error_code> replaceHeldFile(HeldFile& held,
                                                     const std::filesystem::path& temporary);

// Takes the held file's name away; its content stays under the aside name.
std::expected<void, std::error_code> removeHeldFile(HeldFile& held);

// Puts the old content back under the file's name, replacing whatever is
// there (after replaceHeldFile or removeHeldFile).
std::expected<void, std::error_code> restoreHeldFile(HeldFile& held);

// Lets go of the file; with dropOld the old content under the aside name is
// removed too (a name already gone is no error).
std::expected<void, std::error_code> releaseHeldFile(HeldFile& held, bool dropOld);

// Creates a file that must not exist yet, with the bytes: EEXIST (Windows:
// ERROR_FILE_EXISTS) when it does.
std::expected<void, std::error_code> createExclusiveFile(const std::filesystem::path& path,
                                                         std::string_view bytes);

// The room left for this user on the disk of a folder, and the size of its
// blocks (what a file takes is its size rounded up to them).
struct DiskRoom {
    std::uint64_t available = 0;
    std::uint64_t blockSize = 4096;
};
std::expected<DiskRoom, std::error_code> diskRoom(const std::filesystem::path& folder);

// True for the errors that mean the disk (or the user's share of it) is full.
bool meansDiskFull(const std::error_code& code);

} // namespace oddsconv::platform
