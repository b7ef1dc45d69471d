// Folder notifications on Windows: one directory handle per watched folder
// with a ReadDirectoryChangesW always outstanding on it (overlapped, its own
// event), and one wait on every folder's event and the stop event.
//
// Windows tells nothing when a watched folder itself is renamed (the handle
// goes on watching it under its new name); so whenever a wait ends, and every
// second of a long one, each folder's path is opened again to see that it
// still names the same folder. A removed folder ends the read, or its path
// opens no more (delete pending). Wine keeps a removed folder, and shows it
// as there, until the last handle on it is closed: it is seen only then.
#include "platform/folder_watch.hpp"

#include "platform/files_win32.hpp"
#include "platform/stop_signal.hpp"
#include "platform/wide_text.hpp"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace oddsconv::platform {
namespace fs = std::filesystem;
using win32::errorOf;
using win32::Handle;
using win32::systemName;

namespace {

constexpr DWORD kNotifyFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_ATTRIBUTES;
// The most a read may ask for on a network share.
constexpr DWORD kBufferSize = 64 * 1024;
// One wait takes at most 64 handles, the stop event among them.
constexpr std::size_t kMostFolders = MAXIMUM_WAIT_OBJECTS - 1;
// How long a wait goes without looking whether its folders are still there.
constexpr DWORD kLookEvery = 1000;

// Which folder a handle is open on.
struct FolderIdentity {
    DWORD volume = 0;
    std::uint64_t index = 0;
    bool folder = false;
    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

std::expected<FolderIdentity, DWORD> identityOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(handle, &info) == 0)
        return std::unexpected(::GetLastError());
    return FolderIdentity{info.dwVolumeSerialNumber,
                          static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 |
                              info.nFileIndexLow,
                          (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
}

// Errors of opening a path that mean it names no folder any more: missing
// (also a drive or share that went away), or removed while others still hold
// it open (delete pending).
bool meansGone(DWORD code) {
    return win32::meansMissing(code) || code == ERROR_NETNAME_DELETED ||
           code == ERROR_ACCESS_DENIED;
}

} // namespace

struct FolderWatch::State {
    struct Folder {
        int id = 0;
        std::wstring name; // the full system name, for looking at it again
        FolderIdentity identity;
        Handle directory;
        Handle event;
        OVERLAPPED overlapped{};
        bool pending = false; // a read is outstanding on the buffer
        alignas(FILE_NOTIFY_INFORMATION) std::byte buffer[kBufferSize];
    };
    std::vector<std::unique_ptr<Folder>> folders; // in the order they were added
    int lastId = 0;

    ~State() {
        while (!folders.empty()) {
            release(std::move(folders.back()));
            folders.pop_back();
        }
    }

    // Starts the next read; the error when it cannot.
    static DWORD arm(Folder& folder) {
        folder.overlapped = OVERLAPPED{};
        folder.overlapped.hEvent = folder.event.h;
        ::ResetEvent(folder.event.h);
        if (::ReadDirectoryChangesW(folder.directory.h, folder.buffer, kBufferSize, FALSE,
                                    kNotifyFilter, nullptr, &folder.overlapped, nullptr) == 0) {
            folder.pending = false;
            return ::GetLastError();
        }
        folder.pending = true;
        return ERROR_SUCCESS;
    }

    // Cancels the folder's read and closes it. A read that the system does
    // not end within a second keeps its buffer, which is then never freed.
    static void release(std::unique_ptr<Folder> folder) {
        if (folder->pending) {
            ::CancelIoEx(folder->directory.h, &folder->overlapped);
            DWORD got = 0;
            if (::GetOverlappedResultEx(folder->directory.h, &folder->overlapped, &got, 1000,
                                        FALSE) == 0 &&
                (::GetLastError() == WAIT_TIMEOUT || ::GetLastError() == ERROR_IO_INCOMPLETE)) {
                folder->directory.reset();
                folder->event.reset();
                [[maybe_unused]] Folder* kept = folder.release();
                return;
            }
            folder->pending = false;
        }
    }

    // True while the folder's path still names the folder the handle is
    // open on; only a clear answer counts (a folder that someone holds open
    // without sharing is still there).
    static bool stillThere(const Folder& folder) {
        Handle now(::CreateFileW(folder.name.c_str(), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!now.valid())
            return !meansGone(::GetLastError());
        const auto identity = identityOf(now.h);
        return !identity || *identity == folder.identity;
    }
};

namespace {

using Folder = FolderWatch::State::Folder;

void decode(const Folder& folder, DWORD got, std::vector<FolderWatch::Event>& events) {
    // A record is its fixed fields and then its name; the last one may end
    // before the padding that sizeof counts.
    constexpr std::size_t kFixed = offsetof(FILE_NOTIFY_INFORMATION, FileName);
    for (std::size_t at = 0; at + kFixed <= got;) {
        FILE_NOTIFY_INFORMATION record{};
        std::memcpy(&record, folder.buffer + at, kFixed);
        const std::size_t nameAt = at + kFixed;
        const std::size_t length = std::min<std::size_t>(record.FileNameLength, got - nameAt);
        std::wstring name(length / sizeof(wchar_t), L'\0');
        std::memcpy(name.data(), folder.buffer + nameAt, name.size() * sizeof(wchar_t));
        switch (record.Action) {
        case FILE_ACTION_ADDED:
        case FILE_ACTION_MODIFIED:
        case FILE_ACTION_RENAMED_NEW_NAME:
            events.push_back({folder.id, fromWide(name), FolderWatch::Change::Written});
            break;
        case FILE_ACTION_REMOVED:
        case FILE_ACTION_RENAMED_OLD_NAME:
            events.push_back({folder.id, fromWide(name), FolderWatch::Change::Removed});
            break;
        default:
            break;
        }
        if (record.NextEntryOffset == 0)
            break;
        at += record.NextEntryOffset;
    }
}

} // namespace

FolderWatch::FolderWatch(std::unique_ptr<State> state) : state_(std::move(state)) {}
FolderWatch::FolderWatch(FolderWatch&&) noexcept = default;
FolderWatch& FolderWatch::operator=(FolderWatch&&) noexcept = default;
FolderWatch::~FolderWatch() = default;

std::expected<FolderWatch, std::error_code> FolderWatch::open() {
    return FolderWatch(std::make_unique<State>());
}

std::expected<int, std::error_code> FolderWatch::add(const fs::path& folder) {
    auto watched = std::make_unique<Folder>();
    std::error_code ec;
    const fs::path full = fs::absolute(folder, ec);
    watched->name = systemName(ec ? folder : full);
    watched->directory.h =
        ::CreateFileW(watched->name.c_str(), FILE_LIST_DIRECTORY,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (!watched->directory.valid())
        return std::unexpected(errorOf(::GetLastError()));
    const auto identity = identityOf(watched->directory.h);
    if (!identity)
        return std::unexpected(errorOf(identity.error()));
    if (!identity->folder)
        return std::unexpected(errorOf(ERROR_DIRECTORY));
    watched->identity = *identity;
    // The same folder twice is one watch, as with inotify.
    for (const auto& other : state_->folders)
        if (other->identity == watched->identity)
            return other->id;
    if (state_->folders.size() >= kMostFolders)
        return std::unexpected(errorOf(ERROR_TOO_MANY_OPEN_FILES));
    watched->event.h = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!watched->event.valid())
        return std::unexpected(errorOf(::GetLastError()));
    // A folder whose system or share gives no notifications refuses the read.
    if (const DWORD code = State::arm(*watched); code != ERROR_SUCCESS)
        return std::unexpected(errorOf(code));
    watched->id = ++state_->lastId;
    state_->folders.push_back(std::move(watched));
    return state_->lastId;
}

void FolderWatch::remove(int folder) {
    auto& folders = state_->folders;
    const auto found = std::find_if(folders.begin(), folders.end(),
                                    [&](const auto& watched) { return watched->id == folder; });
    if (found == folders.end())
        return;
    State::release(std::move(*found));
    folders.erase(found);
}

std::vector<void*> FolderWatch::handles() const {
    // Manual-reset events: set from the moment changes came until wait()
    // takes them and reads again.
    std::vector<void*> events;
    for (const auto& folder : state_->folders)
        if (folder->pending)
            events.push_back(folder->event.h);
    return events;
}

std::vector<FolderWatch::Event> FolderWatch::wait(std::chrono::milliseconds timeout) {
    std::vector<Event> events;
    if (StopSignal::requested())
        return events;
    auto& folders = state_->folders;
    const auto until =
        std::chrono::steady_clock::now() + std::max(timeout, std::chrono::milliseconds(0));
    bool overflow = false;
    for (;;) {
        HANDLE handles[MAXIMUM_WAIT_OBJECTS];
        DWORD count = 0;
        if (const HANDLE stop = StopSignal::event())
            handles[count++] = stop;
        for (const auto& folder : folders)
            if (folder->pending)
                handles[count++] = folder->event.h;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        const auto slice =
            static_cast<DWORD>(std::clamp<std::int64_t>(left.count(), 0, kLookEvery));
        const DWORD woke = count == 0 ? (::Sleep(slice), WAIT_TIMEOUT)
                                      : ::WaitForMultipleObjects(count, handles, FALSE, slice);
        if (StopSignal::requested())
            return {};

        std::vector<int> gone;
        for (const auto& folder : folders) {
            if (!folder->pending || !HasOverlappedIoCompleted(&folder->overlapped))
                continue;
            DWORD got = 0;
            DWORD code = ERROR_SUCCESS;
            if (::GetOverlappedResult(folder->directory.h, &folder->overlapped, &got, FALSE) == 0)
                code = ::GetLastError();
            if (code == ERROR_IO_INCOMPLETE)
                continue;
            folder->pending = false;
            if (code == ERROR_SUCCESS && got > 0) {
                decode(*folder, got, events);
            } else if (code == ERROR_SUCCESS || code == ERROR_NOTIFY_ENUM_DIR ||
                       code == ERROR_OPERATION_ABORTED) {
                // More changes than the buffer held, or a read that ended
                // with the thread that started it: what happened is not known.
                if (State::stillThere(*folder)) {
                    overflow = true;
                } else {
                    gone.push_back(folder->id);
                    continue;
                }
            } else {
                // The folder was removed, or its share went away.
                gone.push_back(folder->id);
                continue;
            }
            if (State::arm(*folder) != ERROR_SUCCESS)
                gone.push_back(folder->id);
        }
        const bool timedOut = woke == WAIT_TIMEOUT || woke == WAIT_FAILED;
        const bool last = !events.empty() || overflow || !gone.empty() ||
                          std::chrono::steady_clock::now() >= until;
        if (timedOut || last) {
            for (const auto& folder : folders)
                if (std::find(gone.begin(), gone.end(), folder->id) == gone.end() &&
                    !State::stillThere(*folder))
                    gone.push_back(folder->id);
        }
        for (const int id : gone) {
            events.push_back({id, {}, Change::FolderGone});
            remove(id);
        }
        if (!events.empty() || overflow || std::chrono::steady_clock::now() >= until) {
            if (overflow)
                events.push_back({0, {}, Change::Overflow});
            return events;
        }
        if (woke == WAIT_FAILED)
            ::Sleep(slice); // never spin on a wait that the system refuses
    }
}

} // namespace oddsconv::platform
