// The file layer on Windows. Paths are always wide (UTF-16): the narrow
// std::filesystem::path constructors of mingw decode bytes in the C locale.
#include "platform/files_win32.hpp"
#include "platform/files.hpp"
#include "platform/own_names.hpp"
#include "platform/wide_text.hpp"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <ratio>
#include <string.h>
#include <utility>

namespace oddsconv::platform {
namespace fs = std::filesystem;
using win32::errorOf;
using win32::Handle;
using win32::heldByAnotherProgram;
using win32::kRetryWaits;
using win32::lastError;
using win32::meansMissing;
using win32::systemName;
using win32::writeAll;

namespace {

// A find handle closed on scope exit.
struct FindHandle {
    HANDLE h;
    explicit FindHandle(HANDLE handle) : h(handle) {}
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    ~FindHandle() {
        if (h != INVALID_HANDLE_VALUE)
            ::FindClose(h);
    }
};

EntryKind kindOfAttributes(DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return EntryKind::Folder;
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0)
        return EntryKind::Other;
    return EntryKind::File;
}

// Symbolic links and junctions; other reparse points (cloud placeholders,
// deduplicated files) are the files they stand for.
bool isLinkTag(DWORD tag) {
    return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT;
}

// What a path names with every link followed: the path is opened, which the
// system resolves, and the kind is read from the handle.
std::expected<EntryKind, DWORD> followedKind(const fs::path& path) {
    Handle file(::CreateFileW(systemName(path).c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid())
        return std::unexpected(::GetLastError());
    if (::GetFileType(file.h) != FILE_TYPE_DISK)
        return EntryKind::Other;
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(file.h, &info) == 0)
        return std::unexpected(::GetLastError());
    return kindOfAttributes(info.dwFileAttributes);
}

// A name for a temporary file in the folder that no other writer uses, and
// that a later run can tell as ours.
fs::path temporaryName(const fs::path& folder) {
    return ownTemporaryName(folder, "tmp");
}

// A target that refuses the replace for good rather than for a moment: a
// folder, or a file marked read-only (which Windows neither deletes nor
// overwrites, and which is left as it is, as the profile files are).
bool refusesForGood(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(systemName(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0;
}

// Puts the temporary file in place of the path in one step, trying again
// for a while when another program holds the target open.
std::expected<void, std::error_code> moveIntoPlace(const fs::path& temporary,
                                                   const fs::path& path) {
    for (std::size_t attempt = 0;; ++attempt) {
        if (::MoveFileExW(systemName(temporary).c_str(), systemName(path).c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
            return {};
        const DWORD code = ::GetLastError();
        if (!heldByAnotherProgram(code) || attempt == std::size(kRetryWaits) ||
            (code == ERROR_ACCESS_DENIED && refusesForGood(path)))
            return std::unexpected(errorOf(code));
        ::Sleep(kRetryWaits[attempt]);
    }
}

// FormatMessageW's text of a Windows error code in the given language, or
// nothing when the system has none.
std::wstring formatMessage(DWORD code, DWORD language) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, language, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text;
    if (length != 0 && buffer != nullptr)
        text.assign(buffer, length);
    if (buffer != nullptr)
        ::LocalFree(buffer);
    return text;
}

// The time of a FILETIME count (100 ns since 1601), within what the clock
// can hold.
std::chrono::system_clock::time_point timeOfTicks(std::int64_t ticks) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    constexpr std::int64_t kUnixEpoch = 116'444'736'000'000'000;
    constexpr std::int64_t kRange =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::duration::max()).count();
    const std::int64_t since =
        std::clamp(ticks, kUnixEpoch - kRange, kUnixEpoch + kRange) - kUnixEpoch;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(Ticks(since)));
}

// When a file last changed: its change time, or its last write where the
// file system keeps no change time (FAT).
std::chrono::system_clock::time_point changeTime(std::int64_t changed, std::int64_t written) {
    return timeOfTicks(changed != 0 ? changed : written);
}

// The stamp (without its name) of what a link points to, when that is a file.
std::optional<FileStamp> stampOfTarget(const fs::path& link) {
    Handle target(::CreateFileW(systemName(link).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO times{};
    if (!target.valid() || ::GetFileInformationByHandle(target.h, &info) == 0 ||
        kindOfAttributes(info.dwFileAttributes) != EntryKind::File ||
        ::GetFileInformationByHandleEx(target.h, FileBasicInfo, &times, sizeof times) == 0)
        return std::nullopt;
    return FileStamp{{},
                     static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow,
                     times.LastWriteTime.QuadPart,
                     changeTime(times.ChangeTime.QuadPart, times.LastWriteTime.QuadPart),
                     static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
}

// Adds the stamp of a listed entry: a file's own, a link's that of the file
// it points to; nothing for folders, devices and dangling links.
void addStamp(std::vector<FileStamp>& stamps, const fs::path& folder, std::wstring_view name,
              DWORD attributes, DWORD reparseTag, FileStamp own, const NameFilter& keep) {
    const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && isLinkTag(reparseTag);
    if (!link && kindOfAttributes(attributes) != EntryKind::File)
        return;
    own.name = fromWide(name);
    if (keep && !keep(own.name))
        return;
    if (link) {
        if (auto target = stampOfTarget(folder / std::wstring(name))) {
            target->name = std::move(own.name);
            stamps.push_back(std::move(*target));
        }
    } else {
        stamps.push_back(std::move(own));
    }
}

// The answers of a file system that lists no file ids (some network
// redirectors, file systems of other makers).
bool listsNoIds(DWORD code) {
    return code == ERROR_INVALID_PARAMETER || code == ERROR_INVALID_LEVEL ||
           code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION;
}

// The stamps from FindFirstFileEx, where the file system lists no file ids:
// no identity, and the last write as the change.
std::expected<std::vector<FileStamp>, std::error_code> stampsOfFind(const fs::path& folder,
                                                                    const NameFilter& keep) {
    WIN32_FIND_DATAW data{};
    const fs::path pattern = folder / L"*";
    FindHandle find(::FindFirstFileExW(systemName(pattern).c_str(), FindExInfoBasic, &data,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    std::vector<FileStamp> stamps;
    if (find.h == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND)
            return stamps;
        return std::unexpected(errorOf(code));
    }
    do {
        const auto written = static_cast<std::int64_t>(
            static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 |
            data.ftLastWriteTime.dwLowDateTime);
        addStamp(stamps, folder, data.cFileName, data.dwFileAttributes, data.dwReserved0,
                 {{},
                  static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow,
                  written,
                  timeOfTicks(written),
                  0},
                 keep);
    } while (::FindNextFileW(find.h, &data) != 0);
    if (const DWORD code = ::GetLastError(); code != ERROR_NO_MORE_FILES)
        return std::unexpected(errorOf(code));
    return stamps;
}

} // namespace

fs::path pathFromText(TextView text) {
    return fs::path(toWide(text));
}

Text textOfPath(const fs::path& path) {
    return fromWide(path.native());
}

std::expected<EntryKind, std::error_code> entryKind(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(systemName(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = ::GetLastError();
        if (meansMissing(code))
            return EntryKind::Missing;
        return std::unexpected(errorOf(code));
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return kindOfAttributes(attributes);
    // A link, or another reparse point: ask the system what it resolves to.
    auto kind = followedKind(path);
    if (!kind) {
        if (meansMissing(kind.error()))
            return EntryKind::Missing;
        return std::unexpected(errorOf(kind.error()));
    }
    return *kind;
}

std::expected<std::vector<FolderEntry>, std::error_code> listFolder(const fs::path& folder) {
    WIN32_FIND_DATAW data{};
    const fs::path pattern = folder / L"*";
    FindHandle find(::FindFirstFileExW(systemName(pattern).c_str(), FindExInfoBasic, &data,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    std::vector<FolderEntry> entries;
    if (find.h == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        // A drive's root folder without entries has not even "." and "..".
        if (code == ERROR_FILE_NOT_FOUND && entryKind(folder) == EntryKind::Folder)
            return entries;
        return std::unexpected(errorOf(code));
    }
    do {
        const std::wstring_view name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        FolderEntry out{fromWide(name), false, kindOfAttributes(data.dwFileAttributes)};
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
            isLinkTag(data.dwReserved0)) {
            out.isLink = true;
            const auto target = followedKind(folder / std::wstring(name));
            out.target = target ? *target : EntryKind::Missing;
        }
        entries.push_back(std::move(out));
    } while (::FindNextFileW(find.h, &data) != 0);
    if (const DWORD code = ::GetLastError(); code != ERROR_NO_MORE_FILES)
        return std::unexpected(errorOf(code));
    return entries;
}

std::expected<std::string, std::error_code> readFileBytes(const fs::path& path) {
    // Others may go on reading, writing, renaming or deleting the file.
    Handle file(::CreateFileW(systemName(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid())
        return std::unexpected(lastError());
    std::string content;
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file.h, &size) != 0 && size.QuadPart > 0)
        content.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (::ReadFile(file.h, buffer, sizeof buffer, &got, nullptr) == 0)
            return std::unexpected(lastError());
        if (got == 0)
            break;
        content.append(buffer, got);
    }
    return content;
}

std::expected<void, std::error_code> replaceFileBytes(const fs::path& path,
                                                      std::string_view bytes) {
    // A target that can never be replaced costs no temporary file.
    if (refusesForGood(path))
        return std::unexpected(errorOf(ERROR_ACCESS_DENIED));
    auto temporary = writeTemporaryFile(path, bytes);
    if (!temporary)
        return std::unexpected(temporary.error());
    if (auto moved = moveReplacing(*temporary, path); !moved) {
        ::DeleteFileW(systemName(*temporary).c_str());
        return moved;
    }
    return {};
}

std::expected<void, std::error_code> removeFile(const fs::path& path) {
    // A link to a folder (a directory symbolic link or a junction) is removed
    // as a folder entry, which takes the link and leaves its target.
    const DWORD attributes = ::GetFileAttributesW(systemName(path).c_str());
    constexpr DWORD kFolderLink = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    const bool folderLink =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & kFolderLink) == kFolderLink;
    const BOOL removed = folderLink ? ::RemoveDirectoryW(systemName(path).c_str())
                                    : ::DeleteFileW(systemName(path).c_str());
    if (removed == 0)
        return std::unexpected(lastError());
    return {};
}

std::expected<void, std::error_code> makeFolder(const fs::path& path) {
    if (::CreateDirectoryW(systemName(path).c_str(), nullptr) == 0)
        return std::unexpected(lastError());
    return {};
}

std::expected<fs::path, std::error_code> currentFolder() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            return std::unexpected(lastError());
        if (length < buffer.size()) {
            buffer.resize(length);
            return fs::path(std::move(buffer));
        }
        buffer.resize(length); // the size it needs, with the final zero
    }
}

std::expected<fs::path, std::error_code> writeTemporaryFile(const fs::path& target,
                                                            std::string_view bytes) {
    const fs::path folder = target.parent_path().empty() ? fs::path(L".") : target.parent_path();
    fs::path temporary;
    Handle file;
    for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
        temporary = temporaryName(folder);
        file.h = ::CreateFileW(systemName(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (!file.valid() && ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (!file.valid())
        return std::unexpected(lastError());
    auto fail = [&](std::error_code ec) -> std::expected<fs::path, std::error_code> {
        file.reset();
        ::DeleteFileW(systemName(temporary).c_str());
        return std::unexpected(ec);
    };
    if (auto written = writeAll(file.h, bytes); !written)
        return fail(written.error());
    if (!file.reset())
        return fail(lastError());
    return temporary;
}

std::expected<void, std::error_code> moveReplacing(const fs::path& from, const fs::path& to) {
    if (refusesForGood(to))
        return std::unexpected(errorOf(ERROR_ACCESS_DENIED));
    return moveIntoPlace(from, to);
}

std::expected<void, std::error_code> appendToFile(const fs::path& path, std::string_view bytes) {
    Handle file(::CreateFileW(systemName(path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return std::unexpected(lastError());
    LARGE_INTEGER before{};
    if (::GetFileSizeEx(file.h, &before) == 0)
        return std::unexpected(lastError());
    // Each write goes to the end of the file as it is then (offset all ones),
    // as with O_APPEND.
    constexpr std::size_t kChunk = 1u << 30;
    for (std::size_t done = 0; done < bytes.size();) {
        const auto want = static_cast<DWORD>(std::min(bytes.size() - done, kChunk));
        OVERLAPPED atEnd{};
        atEnd.Offset = 0xFFFFFFFF;
        atEnd.OffsetHigh = 0xFFFFFFFF;
        DWORD put = 0;
        if (::WriteFile(file.h, bytes.data() + done, want, &put, &atEnd) == 0) {
            const std::error_code ec = lastError();
            // Nothing of a line that did not fit stays behind.
            FILE_END_OF_FILE_INFO end{};
            end.EndOfFile = before;
            ::SetFileInformationByHandle(file.h, FileEndOfFileInfo, &end, sizeof end);
            return std::unexpected(ec);
        }
        if (put == 0)
            return std::unexpected(errorOf(ERROR_WRITE_FAULT));
        done += put;
    }
    if (!file.reset())
        return std::unexpected(lastError());
    return {};
}

std::expected<std::vector<FileStamp>, std::error_code> stampFiles(const fs::path& folder,
                                                                  const NameFilter& keep) {
    // One handle on the folder and its entries in batches, each with its
    // times and file id, instead of a handle on every file.
    Handle listing(::CreateFileW(systemName(folder).c_str(), FILE_LIST_DIRECTORY,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!listing.valid()) {
        // A missing folder, in the words of listFolder.
        const DWORD code = ::GetLastError();
        return std::unexpected(errorOf(code == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : code));
    }
    FILE_BASIC_INFO self{};
    if (::GetFileInformationByHandleEx(listing.h, FileBasicInfo, &self, sizeof self) == 0)
        return std::unexpected(lastError());
    if ((self.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return std::unexpected(errorOf(ERROR_DIRECTORY));
    std::vector<FileStamp> stamps;
    constexpr std::size_t kBatch = 64 * 1024;
    const auto buffer = std::make_unique<std::uint64_t[]>(kBatch / sizeof(std::uint64_t));
    auto* const bytes = reinterpret_cast<const char*>(buffer.get());
    for (FILE_INFO_BY_HANDLE_CLASS batch = FileIdBothDirectoryRestartInfo;;
         batch = FileIdBothDirectoryInfo) {
        if (::GetFileInformationByHandleEx(listing.h, batch, buffer.get(), kBatch) == 0) {
            const DWORD code = ::GetLastError();
            const bool first = batch == FileIdBothDirectoryRestartInfo;
            // The first batch of a folder without entries (a drive's root
            // has not even "." and "..") finds no file.
            if (code == ERROR_NO_MORE_FILES || (first && code == ERROR_FILE_NOT_FOUND))
                break;
            if (first && listsNoIds(code))
                return stampsOfFind(folder, keep);
            return std::unexpected(errorOf(code));
        }
        for (std::size_t at = 0;;) {
            const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes + at);
            // A reparse point's tag stands where the extended attributes' size would.
            addStamp(stamps, folder, {entry->FileName, entry->FileNameLength / sizeof(wchar_t)},
                     entry->FileAttributes, entry->EaSize,
                     {{},
                      static_cast<std::uint64_t>(entry->EndOfFile.QuadPart),
                      entry->LastWriteTime.QuadPart,
                      changeTime(entry->ChangeTime.QuadPart, entry->LastWriteTime.QuadPart),
                      static_cast<std::uint64_t>(entry->FileId.QuadPart)},
                     keep);
            if (entry->NextEntryOffset == 0)
                break;
            at += entry->NextEntryOffset;
        }
    }
    return stamps;
}

Text systemReason(const std::error_code& code) {
    std::wstring text;
    if (code.category() == std::system_category()) {
        const auto value = static_cast<DWORD>(code.value());
        // The user's language, else any language the system has the text in.
        text = formatMessage(value, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT));
        if (text.empty())
            text = formatMessage(value, 0);
        if (text.empty())
            text = L"error " + std::to_wstring(value);
    } else if (code.category() == std::generic_category()) {
        // An errno value: the C library's description.
        wchar_t buffer[256] = {};
        if (::_wcserror_s(buffer, std::size(buffer), code.value()) == 0)
            text = buffer;
        else
            text = L"error " + std::to_wstring(code.value());
    } else {
        return fromUtf8(code.message());
    }
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    return fromWide(text);
}

} // namespace oddsconv::platform
