/*
 * Reads a file whole, and replaces one by filling a temporary file beside it and renaming that
 * over the path. Failures come back as error codes taken from errno. A Descriptor closes its file
 * on every exit, and code that closes one by hand sets it to -1 to prevent a second close.
 */
#include "settings/file_bytes.hpp"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oddsconv {
namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// File descriptor closed on scope exit.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::expected<std::string, std::error_code> readFileBytes(const std::filesystem::path& path) {
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        return std::unexpected(lastError());
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(lastError());
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

std::expected<void, std::error_code> replaceFileBytes(const std::filesystem::path& path,
                                                      std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    // The temporary file shares the target's folder because rename does not work across file
    // systems. A bare file name has no parent, so the current folder is used.
    const std::filesystem::path folder =
        path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::filesystem::path temporary;
    Descriptor file;
    // O_EXCL refuses a name already in use; the next number is then tried, up to 100 times. Other
    // errors end the search at once.
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
        temporary = folder / (".oddsconv-" + std::to_string(::getpid()) + "-" +
                              std::to_string(counter++) + ".tmp");
        file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.fd < 0 && errno != EEXIST)
            break;
    }
    if (file.fd < 0)
        return std::unexpected(lastError());

    // The error code is an argument, so it is taken from errno before close and unlink can change
    // it.
    auto fail = [&](std::error_code ec) -> std::expected<void, std::error_code> {
        if (file.fd >= 0)
            ::close(file.fd);
        file.fd = -1;
        ::unlink(temporary.c_str());
        return std::unexpected(ec);
    };
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(file.fd, old.st_mode & 07777) != 0)
        return fail(lastError());
    // A write may take fewer bytes than asked, so the loop continues from where it stopped.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t put = ::write(file.fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return fail(lastError());
        }
        done += static_cast<std::size_t>(put);
    }
    // Closing can report a write error that came late, so it is checked before the old file is
    // replaced.
    const int closed = ::close(file.fd);
    file.fd = -1;
    if (closed != 0)
        return fail(lastError());
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail(lastError());
    return {};
}

} // namespace oddsconv
