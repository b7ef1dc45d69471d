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

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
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
