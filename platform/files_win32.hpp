// The pieces that the Windows halves of the platform layer share: error
// codes, the names the Win32 functions get, handles closed on scope exit.
// Windows only; included by the platform's own *_win32.cpp files alone.
#pragma once

#include <windows.h>

#include <algorithm>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace oddsconv::platform::win32 {

inline std::error_code errorOf(DWORD code) {
    return {static_cast<int>(code), std::system_category()};
}

inline std::error_code lastError() {
    return errorOf(::GetLastError());
}

// The name the Win32 functions get. A path too long for the classic limit of
// MAX_PATH (248 for a folder to create) goes as its full form behind the
// "\\?\" prefix, which lifts the limit on every Windows 10 and 11 whatever
// the system's long-path setting; shorter paths go as they are.
inline std::wstring systemName(const std::filesystem::path& path) {
    constexpr std::size_t kShortEnough = 240;
    const std::wstring& native = path.native();
    if (native.size() < kShortEnough || native.starts_with(LR"(\\?\)"))
        return native;
    std::wstring full(native.size() + MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFullPathNameW(native.c_str(), static_cast<DWORD>(full.size()),
                                                full.data(), nullptr);
        if (length == 0)
            return native;
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length);
    }
    if (full.starts_with(LR"(\\)"))
        return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
}

// A handle closed on scope exit.
struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    Handle() = default;
    explicit Handle(HANDLE handle) : h(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { reset(); }
    // Files fail as INVALID_HANDLE_VALUE, events and the like as nullptr.
    bool valid() const { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    bool reset() {
        const bool ok = !valid() || ::CloseHandle(h) != 0;
        h = INVALID_HANDLE_VALUE;
        return ok;
    }
    HANDLE release() { return std::exchange(h, INVALID_HANDLE_VALUE); }
};

// Writes all the bytes at the file's position.
inline std::expected<void, std::error_code> writeAll(HANDLE file, std::string_view bytes) {
    constexpr std::size_t kChunk = 1u << 30;
    for (std::size_t done = 0; done < bytes.size();) {
        const auto want = static_cast<DWORD>(std::min(bytes.size() - done, kChunk));
        DWORD put = 0;
        if (::WriteFile(file, bytes.data() + done, want, &put, nullptr) == 0)
            return std::unexpected(lastError());
        if (put == 0) // a device that takes nothing: never wait for it
            return std::unexpected(errorOf(ERROR_WRITE_FAULT));
        done += put;
    }
    return {};
}

// Errors that mean the path names nothing: a missing file or folder, a
// folder above it that is missing or a file, a name no file can have, a drive
// or network share that is not there.
inline bool meansMissing(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return true;
    default:
        return false;
    }
}

// The errors of a rename over a file that another program holds open.
inline bool heldByAnotherProgram(DWORD code) {
    return code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED ||
           code == ERROR_LOCK_VIOLATION;
}

// Waits between the tries of a rename over a file held open: 1.5 s in all,
// long enough for a viewer to finish reading a file, short enough that a run
// never seems to hang.
inline constexpr DWORD kRetryWaits[] = {10, 20, 40, 80, 150, 200, 250, 250, 250, 250};

} // namespace oddsconv::platform::win32
