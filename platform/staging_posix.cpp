// Staging, holding and the exclusive file on POSIX.
#include "platform/staging.hpp"

#include "platform/files_posix.hpp"

#include "platform/own_names.hpp"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace oddsconv::platform {
namespace fs = std::filesystem;
using posix::lastError;
using posix::writeAll;

namespace {

fs::path folderOf(const fs::path& path) {
    return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

// The permission bits of an existing regular file, for its replacement.
std::optional<mode_t> permissionsOf(const fs::path& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        return old.st_mode & 07777;
    return std::nullopt;
}

// The errors of link() that mean the file system makes no second names,
// rather than that this file may not be changed.
bool meansNoLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == EXDEV || error == EMLINK ||
           error == ENOSYS;
}

// True when the file carries the immutable or append-only flag.
bool cannotChange(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    int flags = 0;
    const bool flagged = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                         (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
    ::close(fd);
    return flagged;
}

// True when the two names are links of one file.
bool sameFile(const fs::path& a, const fs::path& b) {
    struct stat first {};
    struct stat second {};
    return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

StagedFile::StagedFile(StagedFile&& other) noexcept
    : temporary_(std::move(other.temporary_)), named_(other.named_),
      descriptor_(std::exchange(other.descriptor_, -1)) {}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        temporary_ = std::move(other.temporary_);
        named_ = other.named_;
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

StagedFile::~StagedFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::expected<StagedFile, std::error_code>
stageFile(const fs::path& target, const fs::path& temporary, std::string_view bytes) {
    StagedFile file;
    file.temporary_ = temporary;
    // The old file's permission bits, when there is an old file.
    bool keepMode = false;
    mode_t mode = 0;
    if (!target.empty()) {
        if (const std::optional<mode_t> old = permissionsOf(target)) {
            keepMode = true;
            mode = *old;
        }
    }
#ifdef O_TMPFILE
    // An unnamed file first; file systems without them take the named way.
    int fd = ::open(folderOf(temporary).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return std::unexpected(lastError());
    static const bool canName = ::access("/proc/self/fd", X_OK) == 0;
    if (fd >= 0 && !canName) {
        ::close(fd); // no /proc to give it its name by later
        fd = -1;
    }
    if (fd >= 0) {
        file.descriptor_ = fd;
        if (keepMode && ::fchmod(fd, mode) != 0)
            return std::unexpected(lastError());
        if (auto written = writeAll(fd, bytes); !written)
            return std::unexpected(written.error());
        return file;
    }
#endif
    const int named = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (named < 0)
        return std::unexpected(lastError());
    auto fail = [&](std::error_code ec) -> std::expected<StagedFile, std::error_code> {
        ::close(named);
        ::unlink(temporary.c_str());
        return std::unexpected(ec);
    };
    if (keepMode && ::fchmod(named, mode) != 0)
        return fail(lastError());
    if (auto written = writeAll(named, bytes); !written)
        return fail(written.error());
    if (::close(named) != 0) {
        const std::error_code ec = lastError();
        ::unlink(temporary.c_str());
        return std::unexpected(ec);
    }
    file.named_ = true;
    return file;
}

std::expected<void, std::error_code> nameStagedFile(StagedFile& file) {
    if (file.named_)
        return {};
    const std::string self = "/proc/self/fd/" + std::to_string(file.descriptor_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, file.temporary_.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return std::unexpected(lastError());
    ::close(std::exchange(file.descriptor_, -1));
    file.named_ = true;
    return {};
}

std::expected<void, std::error_code> placeStagedFile(StagedFile& file, const fs::path& target) {
    if (!file.named_) {
        const std::string self = "/proc/self/fd/" + std::to_string(file.descriptor_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            ::close(std::exchange(file.descriptor_, -1));
            file.named_ = true;
            file.temporary_ = target;
            return {};
        }
        if (errno != EEXIST)
            return std::unexpected(lastError());
        // A file came to the name meanwhile: over it, as a replace does.
        if (auto named = nameStagedFile(file); !named)
            return named;
    }
    if (::rename(file.temporary_.c_str(), target.c_str()) != 0)
        return std::unexpected(lastError());
    return {};
}

// Nothing is open while a file is held on POSIX.
void HeldFile::close() {}

std::expected<HeldFile, std::error_code> holdFile(const fs::path& path, const fs::path& aside) {
    HeldFile held;
    held.path_ = path;
    held.aside_ = aside;
    if (::link(path.c_str(), aside.c_str()) == 0) {
        held.linked_ = true;
        return held;
    }
    const int error = errno;
    if (!meansNoLinks(error) || cannotChange(path))
        return std::unexpected(std::error_code(error, std::generic_category()));
    // No second names here: the file moves aside when it is replaced. What
    // refuses that shows then, and the caller puts back what went before.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return std::unexpected(lastError());
    return held;
}

std::expected<void, std::error_code> replaceHeldFile(HeldFile& held, const fs::path& temporary) {
    if (!held.linked_) {
        if (::rename(held.path_.c_str(), held.aside_.c_str()) != 0)
            return std::unexpected(lastError());
    }
    if (::rename(temporary.c_str(), held.path_.c_str()) != 0) {
        const std::error_code ec = lastError();
        if (!held.linked_)
            ::rename(held.aside_.c_str(), held.path_.c_str());
        return std::unexpected(ec);
    }
    return {};
}

std::expected<void, std::error_code> removeHeldFile(HeldFile& held) {
    const int done = held.linked_ ? ::unlink(held.path_.c_str())
                                  : ::rename(held.path_.c_str(), held.aside_.c_str());
    if (done != 0)
        return std::unexpected(lastError());
    return {};
}

std::expected<void, std::error_code> restoreHeldFile(HeldFile& held) {
    if (::rename(held.aside_.c_str(), held.path_.c_str()) != 0)
        return std::unexpected(lastError());
    // Renaming one link of a file over another link of the same file leaves
    // both; the aside name goes when the file is let go.
    return {};
}

std::expected<void, std::error_code> releaseHeldFile(HeldFile& held, bool dropOld) {
    // The link of a file that was neither replaced nor removed is only a
    // second name of a file that stays; once it was, the aside name holds
    // the old content, which goes only when asked.
    if (dropOld || (held.linked_ && sameFile(held.path_, held.aside_))) {
        if (::unlink(held.aside_.c_str()) != 0 && errno != ENOENT)
            return std::unexpected(lastError());
    }
    held.linked_ = false;
    return {};
}

std::expected<void, std::error_code> createExclusiveFile(const fs::path& path,
                                                         std::string_view bytes) {
    // Written whole under a name of ours first, then given its name with a
    // link, which fails when the name is taken: no other process ever reads
    // the file half written. Where the file system makes no links, the file
    // is created under its name at once.
    const fs::path temporary = ownTemporaryName(folderOf(path), "tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return std::unexpected(lastError());
    auto written = writeAll(fd, bytes);
    if (::close(fd) != 0 && written)
        written = std::unexpected(lastError());
    if (!written) {
        ::unlink(temporary.c_str());
        return written;
    }
    if (::link(temporary.c_str(), path.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return {};
    }
    const int error = errno;
    if (!meansNoLinks(error)) {
        ::unlink(temporary.c_str());
        return std::unexpected(std::error_code(error, std::generic_category()));
    }
    // No links: the exclusive create of the name itself.
    ::unlink(temporary.c_str());
    const int named = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (named < 0)
        return std::unexpected(lastError());
    written = writeAll(named, bytes);
    if (::close(named) != 0 && written)
        written = std::unexpected(lastError());
    if (!written)
        ::unlink(path.c_str());
    return written;
}

std::expected<DiskRoom, std::error_code> diskRoom(const fs::path& folder) {
    struct statvfs st {};
    if (::statvfs(folder.c_str(), &st) != 0)
        return std::unexpected(lastError());
    const std::uint64_t block = st.f_frsize != 0 ? st.f_frsize : st.f_bsize;
    return DiskRoom{static_cast<std::uint64_t>(st.f_bavail) * block, block != 0 ? block : 4096};
}

bool meansDiskFull(const std::error_code& code) {
    return code.category() == std::generic_category() &&
           (code.value() == ENOSPC || code.value() == EDQUOT);
}

} // namespace oddsconv::platform
