// Temporary folders and raw file bytes, shared by every test binary.
#pragma once

#include "platform/files.hpp"
#include "text/unicode.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include <map>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace oddsconv::test {

// A path from UTF-8 text, the way the program builds one from what a user
// typed (on Windows a std::string path would be decoded byte by byte).
inline std::filesystem::path utf8Path(std::string_view utf8) {
    return platform::pathFromText(fromUtf8(utf8));
}

// The text of a path, as the program shows it.
inline Text textOf(const std::filesystem::path& path) {
    return platform::textOfPath(path);
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("oddsconv-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const {
        return path_ / utf8Path(name);
    }
    Text text() const { return textOf(path_); }

private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

#ifdef _WIN32
// Sets or clears the read-only attribute of a file, which Windows honours for
// files (no writing, replacing or deleting) but not for folders. False for a
// folder or where the attribute cannot be set.
inline bool setImmutable(const std::filesystem::path& path, bool on) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    const DWORD changed =
        on ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~DWORD{FILE_ATTRIBUTE_READONLY};
    return ::SetFileAttributesW(path.c_str(), changed) != 0;
}
#else
// Sets or clears the immutable flag of a file or folder, which stops even root
// from changing it. False where the file system has no such flag.
inline bool setImmutable(const std::filesystem::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}
#endif

// Clears the immutable flag again when the test ends, so the folder can go.
class ImmutableGuard {
public:
    explicit ImmutableGuard(std::filesystem::path path)
        : path_(std::move(path)), set_(setImmutable(path_, true)) {}
    ~ImmutableGuard() {
        if (set_)
            setImmutable(path_, false);
    }
    bool set() const { return set_; }

private:
    std::filesystem::path path_;
    bool set_;
};

// Every entry of a folder (only the names that end with `suffix`, when one is
// given) with its bytes, by name; empty for a folder that is not there. The
// bytes are read with every kind of sharing (a file held open on Windows
// still reads), "(unreadable)" where even that fails.
inline std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder,
                                                     std::string_view suffix = {}) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = toUtf8(textOf(entry.path().filename()));
        if (name.ends_with(suffix))
            out[name] = platform::readFileBytes(entry.path()).value_or("(unreadable)");
    }
    return out;
}

// The files of a folder that a viewer reads: those of the program's own
// (".oddsconv-" temporary files and the commit record) left out.
inline std::map<std::string, std::string>
withoutOurs(const std::map<std::string, std::string>& files) {
    std::map<std::string, std::string> out;
    for (const auto& [name, bytes] : files) {
        if (!name.starts_with(".oddsconv-"))
            out[name] = bytes;
    }
    return out;
}

#ifndef _WIN32
// A disk that fills up: the file-size limit makes every write past its bytes
// fail, as a full disk does, for root too. Linux only: Windows has no limit of
// this kind, and a real full disk is no fixture.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};
#endif

} // namespace oddsconv::test
