// Staging, holding and the exclusive file on Windows.
//
// A held file that is replaced first gets its aside name as a second link,
// where the file system makes links: the new file then takes its name in
// one step, as on POSIX, once the hold has ended (Windows replaces no file
// that is open, not even one open with every kind of sharing). Without
// links, and for a file that is removed, the held file is renamed through
// the handle that holds it, never by its name: the handle names the very
// file that was held (and Wine keeps the name of an open file with its
// handle, so a rename by name leaves a later rename through the handle
// failing).
#include "platform/files.hpp"
#include "platform/files_win32.hpp"
#include "platform/staging.hpp"

#include <windows.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace oddsconv::platform {
namespace fs = std::filesystem;
using win32::errorOf;
using win32::Handle;
using win32::heldByAnotherProgram;
using win32::kRetryWaits;
using win32::lastError;
using win32::systemName;
using win32::writeAll;

namespace {

// Creates a file that must not exist yet and writes the bytes into it,
// shared with nobody until it is complete and closed (a reader never sees a
// part of it). On failure nothing of it remains.
std::expected<void, std::error_code> writeNewFile(const fs::path& path, std::string_view bytes) {
    const std::wstring name = systemName(path);
    Handle file(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return std::unexpected(lastError());
    auto written = writeAll(file.h, bytes);
    if (!file.reset() && written)
        written = std::unexpected(lastError());
    if (!written)
        ::DeleteFileW(name.c_str());
    return written;
}

// The NT form of a path ("\??\C:\..."), which FILE_RENAME_INFO takes as it
// is on Windows and Wine alike. (A bare name there renames within the
// file's folder on Windows but within the current folder on Wine.)
std::wstring ntName(const fs::path& path) {
    std::wstring full = systemName(path);
    if (!full.starts_with(LR"(\\?\)")) {
        std::wstring buffer(full.size() + MAX_PATH, L'\0');
        for (;;) {
            const DWORD length = ::GetFullPathNameW(full.c_str(), static_cast<DWORD>(buffer.size()),
                                                    buffer.data(), nullptr);
            if (length == 0)
                break;
            if (length < buffer.size()) {
                buffer.resize(length);
                full = buffer.starts_with(LR"(\\)") ? LR"(\\?\UNC\)" + buffer.substr(2)
                                                    : LR"(\\?\)" + buffer;
                break;
            }
            buffer.resize(length);
        }
    }
    if (full.starts_with(LR"(\\?\)"))
        full[1] = L'?'; // "\\?\" becomes "\??\"
    return full;
}

// Gives the open file a new name on its volume.
std::expected<void, std::error_code> renameOpenFile(HANDLE file, const fs::path& to, bool replace) {
    const std::wstring name = ntName(to);
    const std::size_t nameBytes = name.size() * sizeof(wchar_t);
    // Room for the name and its final zero, which Wine reads up to.
    std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = replace ? TRUE : FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(info->FileName, name.data(), nameBytes);
    if (::SetFileInformationByHandle(file, FileRenameInfo, info,
                                     static_cast<DWORD>(buffer.size())) == 0)
        return std::unexpected(lastError());
    return {};
}

// Errors of making a second link that mean the file system makes none here
// (FAT, exFAT, some network shares) or not for this file, rather than that
// the folder cannot take a new name.
bool meansNoLink(DWORD code) {
    return code != ERROR_ALREADY_EXISTS && code != ERROR_FILE_EXISTS && code != ERROR_DISK_FULL &&
           code != ERROR_HANDLE_DISK_FULL;
}

// Removes the aside name; one already gone is no error.
std::expected<void, std::error_code> dropAside(const HeldFile& held) {
    if (::DeleteFileW(systemName(held.aside()).c_str()) == 0) {
        const DWORD code = ::GetLastError();
        if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND)
            return std::unexpected(errorOf(code));
    }
    return {};
}

} // namespace

StagedFile::StagedFile(StagedFile&& other) noexcept
    : temporary_(std::move(other.temporary_)), named_(other.named_) {}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        temporary_ = std::move(other.temporary_);
        named_ = other.named_;
    }
    return *this;
}

StagedFile::~StagedFile() = default;

// Windows has no files without a name: the temporary name is given at once.
std::expected<StagedFile, std::error_code> stageFile(const fs::path&, const fs::path& temporary,
                                                     std::string_view bytes) {
    if (auto written = writeNewFile(temporary, bytes); !written)
        return std::unexpected(written.error());
    StagedFile file;
    file.temporary_ = temporary;
    file.named_ = true;
    return file;
}

std::expected<void, std::error_code> nameStagedFile(StagedFile&) {
    return {};
}

std::expected<void, std::error_code> placeStagedFile(StagedFile& file, const fs::path& target) {
    for (std::size_t attempt = 0;; ++attempt) {
        if (::MoveFileExW(systemName(file.temporary()).c_str(), systemName(target).c_str(),
                          MOVEFILE_REPLACE_EXISTING) != 0)
            return {};
        const DWORD code = ::GetLastError();
        if (!heldByAnotherProgram(code) || attempt == std::size(kRetryWaits))
            return std::unexpected(errorOf(code));
        ::Sleep(kRetryWaits[attempt]);
    }
}

void HeldFile::close() {
    if (handle_ != nullptr)
        ::CloseHandle(std::exchange(handle_, nullptr));
}

std::expected<HeldFile, std::error_code> holdFile(const fs::path& path, const fs::path& aside) {
    // A link is held (and replaced) as itself, as a rename on POSIX takes
    // the link and not what it points to. Without backup semantics a folder
    // refuses the open.
    Handle file(::CreateFileW(systemName(path).c_str(), DELETE | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid())
        return std::unexpected(lastError());
    // Windows renames a file marked read-only but never replaces or deletes
    // one, and the user marked it so that it stays as it is.
    FILE_BASIC_INFO basic{};
    if (::GetFileInformationByHandleEx(file.h, FileBasicInfo, &basic, sizeof basic) == 0)
        return std::unexpected(lastError());
    if ((basic.FileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        return std::unexpected(errorOf(ERROR_ACCESS_DENIED));
    HeldFile held;
    held.path_ = path;
    held.aside_ = aside;
    held.handle_ = std::exchange(file.h, INVALID_HANDLE_VALUE);
    return held;
}

std::expected<void, std::error_code> replaceHeldFile(HeldFile& held, const fs::path& temporary) {
    if (::CreateHardLinkW(systemName(held.aside_).c_str(), systemName(held.path_).c_str(),
                          nullptr) != 0) {
        held.linked_ = true;
        held.close();
        auto replaced = moveReplacing(temporary, held.path_);
        if (!replaced) {
            // The old file keeps its name: nothing to keep aside.
            [[maybe_unused]] const auto dropped = dropAside(held);
            held.linked_ = false;
        }
        return replaced;
    }
    if (const DWORD code = ::GetLastError(); !meansNoLink(code))
        return std::unexpected(errorOf(code));
    // No second names here: for a moment the file's name is missing.
    if (auto moved = renameOpenFile(held.handle_, held.aside_, false); !moved)
        return moved;
    if (::MoveFileExW(systemName(temporary).c_str(), systemName(held.path_).c_str(), 0) == 0) {
        const std::error_code error = lastError();
        [[maybe_unused]] const auto back = renameOpenFile(held.handle_, held.path_, false);
        return std::unexpected(error);
    }
    return {};
}

std::expected<void, std::error_code> removeHeldFile(HeldFile& held) {
    return renameOpenFile(held.handle_, held.aside_, false);
}

std::expected<void, std::error_code> restoreHeldFile(HeldFile& held) {
    // Replaced through a link, the old file has only its aside name left,
    // and no hold. moveReplacing tries again while a reader holds the new
    // file open.
    if (held.linked_)
        return moveReplacing(held.aside_, held.path_);
    for (std::size_t attempt = 0;; ++attempt) {
        auto restored = renameOpenFile(held.handle_, held.path_, true);
        if (restored)
            return restored;
        const auto code = static_cast<DWORD>(restored.error().value());
        if (!heldByAnotherProgram(code) || attempt == std::size(kRetryWaits))
            return restored;
        ::Sleep(kRetryWaits[attempt]);
    }
}

std::expected<void, std::error_code> releaseHeldFile(HeldFile& held, bool dropOld) {
    // Let go first: Windows deletes a name of a file that is open only once
    // the file is closed.
    held.close();
    held.linked_ = false;
    if (dropOld)
        return dropAside(held);
    return {};
}

std::expected<void, std::error_code> createExclusiveFile(const fs::path& path,
                                                         std::string_view bytes) {
    return writeNewFile(path, bytes);
}

std::expected<DiskRoom, std::error_code> diskRoom(const fs::path& folder) {
    // A folder with its final backslash, as a share's name needs.
    std::wstring name = systemName(folder.empty() ? fs::path(L".") : folder);
    if (!name.ends_with(L'\\') && !name.ends_with(L'/'))
        name += L'\\';
    ULARGE_INTEGER available{}, total{}, free{};
    if (::GetDiskFreeSpaceExW(name.c_str(), &available, &total, &free) == 0)
        return std::unexpected(lastError());
    DiskRoom room{available.QuadPart, 4096};
    // The size of a cluster is asked of the volume's root folder alone.
    std::wstring root(name.size() + MAX_PATH, L'\0');
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    if (::GetVolumePathNameW(name.c_str(), root.data(), static_cast<DWORD>(root.size())) != 0 &&
        ::GetDiskFreeSpaceW(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                            &clusters) != 0 &&
        sectorsPerCluster != 0 && bytesPerSector != 0)
        room.blockSize = std::uint64_t{sectorsPerCluster} * bytesPerSector;
    return room;
}

bool meansDiskFull(const std::error_code& code) {
    if (code.category() == std::system_category())
        return code.value() == ERROR_DISK_FULL || code.value() == ERROR_HANDLE_DISK_FULL;
    if (code.category() == std::generic_category()) {
#ifdef EDQUOT
        if (code.value() == EDQUOT)
            return true;
#endif
        return code.value() == ENOSPC;
    }
    return false;
}

} // namespace oddsconv::platform
