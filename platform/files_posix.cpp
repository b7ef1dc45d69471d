// The file layer on POSIX systems (Linux).
#include "platform/files_posix.hpp"
#include "platform/files.hpp"
#include "platform/own_names.hpp"

#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oddsconv::platform {
namespace fs = std::filesystem;
using posix::Descriptor;
using posix::lastError;
using posix::writeAll;

namespace {

EntryKind kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    return EntryKind::Other;
}

// Calls visit(folder descriptor, entry) for every entry of a folder but "."
// and "..", in the order the system gives them.
template <typename Visit>
std::expected<void, std::error_code> eachEntry(const fs::path& folder, Visit visit) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return std::unexpected(lastError());
    const int fd = ::dirfd(dir);
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr)
            break;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            visit(fd, *entry);
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0)
        return std::unexpected(std::error_code(error, std::generic_category()));
    return {};
}

// A name for a temporary file in the folder that no other writer uses, and
// that a later run can tell as ours.
fs::path temporaryName(const fs::path& folder) {
    return ownTemporaryName(folder, "tmp");
}

// The old file's permission bits go to the new one, so replacing a file
// changes nothing but its content.
std::expected<void, std::error_code> keepPermissions(int fd, const fs::path& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd, old.st_mode & 07777) != 0)
        return std::unexpected(lastError());
    return {};
}

// The classic way: a named temporary file, written and renamed over the path.
std::expected<void, std::error_code> replaceThroughNamedFile(const fs::path& path,
                                                             std::string_view bytes) {
    auto temporary = writeTemporaryFile(path, bytes);
    if (!temporary)
        return std::unexpected(temporary.error());
    if (auto moved = moveReplacing(*temporary, path); !moved) {
        ::unlink(temporary->c_str());
        return moved;
    }
    return {};
}

// An unnamed file in the folder (O_TMPFILE), given its name only once it is
// complete. A new name takes one link; an existing name is replaced through a
// temporary link and a rename. Nothing when the file system cannot make
// unnamed files, so that the caller takes the classic way.
std::optional<std::expected<void, std::error_code>>
replaceThroughUnnamedFile(const fs::path& folder, const fs::path& path, std::string_view bytes) {
#ifdef O_TMPFILE
    Descriptor file(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return std::nullopt;
        return std::unexpected(lastError());
    }
    if (auto written = writeAll(file.fd, bytes); !written)
        return std::unexpected(written.error());
    const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return std::expected<void, std::error_code>{};
    if (errno == ENOENT && ::access("/proc/self/fd", X_OK) != 0)
        return std::nullopt; // no /proc to name the file by
    if (errno != EEXIST)
        return std::unexpected(lastError());
    if (auto kept = keepPermissions(file.fd, path); !kept)
        return std::unexpected(kept.error());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path temporary = temporaryName(folder);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return std::unexpected(lastError());
        }
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            const std::error_code ec = lastError();
            ::unlink(temporary.c_str());
            return std::unexpected(ec);
        }
        return std::expected<void, std::error_code>{};
    }
    return std::unexpected(std::make_error_code(std::errc::file_exists));
#else
    (void)folder, (void)path, (void)bytes;
    return std::nullopt;
#endif
}

} // namespace

fs::path pathFromText(TextView text) {
    return fs::path(toUtf8(text));
}

Text textOfPath(const fs::path& path) {
    return fromUtf8(path.native());
}

std::expected<EntryKind, std::error_code> entryKind(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return EntryKind::Missing;
        return std::unexpected(lastError());
    }
    return kindOf(st.st_mode);
}

std::expected<std::vector<FolderEntry>, std::error_code> listFolder(const fs::path& folder) {
    std::vector<FolderEntry> entries;
    const auto listed = eachEntry(folder, [&](int fd, const dirent& entry) {
        FolderEntry out{fromUtf8(entry.d_name), false, EntryKind::Other};
        struct stat st {};
        unsigned char type = entry.d_type;
        if (type == DT_UNKNOWN) {
            // Some file systems leave the kind to a look-up of its own.
            if (::fstatat(fd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISLNK(st.st_mode) ? DT_LNK : DT_UNKNOWN;
            out.target = kindOf(st.st_mode);
        }
        if (type == DT_LNK) {
            out.isLink = true;
            out.target =
                ::fstatat(fd, entry.d_name, &st, 0) == 0 ? kindOf(st.st_mode) : EntryKind::Missing;
        } else if (type == DT_REG) {
            out.target = EntryKind::File;
        } else if (type == DT_DIR) {
            out.target = EntryKind::Folder;
        }
        entries.push_back(std::move(out));
    });
    if (!listed)
        return std::unexpected(listed.error());
    return entries;
}

std::expected<std::string, std::error_code> readFileBytes(const fs::path& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0)
        return std::unexpected(lastError());
    // Source files are a few kilobytes: one read takes them, a second finds
    // the end, with no look-up of the size first.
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

std::expected<void, std::error_code> replaceFileBytes(const fs::path& path,
                                                      std::string_view bytes) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (auto done = replaceThroughUnnamedFile(folder, path, bytes))
        return *done;
    return replaceThroughNamedFile(path, bytes);
}

std::expected<void, std::error_code> removeFile(const fs::path& path) {
    if (::unlink(path.c_str()) != 0)
        return std::unexpected(lastError());
    return {};
}

std::expected<void, std::error_code> makeFolder(const fs::path& path) {
    if (::mkdir(path.c_str(), 0777) != 0)
        return std::unexpected(lastError());
    return {};
}

std::expected<fs::path, std::error_code> currentFolder() {
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    if (ec)
        return std::unexpected(ec);
    return here;
}

std::expected<fs::path, std::error_code> writeTemporaryFile(const fs::path& target,
                                                            std::string_view bytes) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    fs::path temporary;
    Descriptor file;
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
        temporary = temporaryName(folder);
        file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.fd < 0 && errno != EEXIST)
            break;
    }
    if (file.fd < 0)
        return std::unexpected(lastError());
    auto fail = [&](std::error_code ec) -> std::expected<fs::path, std::error_code> {
        file.reset();
        ::unlink(temporary.c_str());
        return std::unexpected(ec);
    };
    if (auto kept = keepPermissions(file.fd, target); !kept)
        return fail(kept.error());
    if (auto written = writeAll(file.fd, bytes); !written)
        return fail(written.error());
    if (file.reset() != 0)
        return fail(lastError());
    return temporary;
}

std::expected<void, std::error_code> moveReplacing(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return std::unexpected(lastError());
    return {};
}

std::expected<void, std::error_code> appendToFile(const fs::path& path, std::string_view bytes) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (file.fd < 0)
        return std::unexpected(lastError());
    struct stat before {};
    if (::fstat(file.fd, &before) != 0)
        return std::unexpected(lastError());
    if (auto written = writeAll(file.fd, bytes); !written) {
        // Nothing of a line that did not fit stays behind.
        [[maybe_unused]] const int cut = ::ftruncate(file.fd, before.st_size);
        return written;
    }
    if (file.reset() != 0)
        return std::unexpected(lastError());
    return {};
}

std::expected<std::vector<FileStamp>, std::error_code> stampFiles(const fs::path& folder,
                                                                  const NameFilter& keep) {
    std::vector<FileStamp> stamps;
    const auto listed = eachEntry(folder, [&](int fd, const dirent& entry) {
        if (entry.d_type == DT_DIR)
            return;
        Text name = fromUtf8(entry.d_name);
        if (keep && !keep(name))
            return;
        struct stat st {};
        if (::fstatat(fd, entry.d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))
            return;
        const auto changed =
            std::chrono::seconds(st.st_ctim.tv_sec) + std::chrono::nanoseconds(st.st_ctim.tv_nsec);
        stamps.push_back(
            {std::move(name), static_cast<std::uint64_t>(st.st_size),
             static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
             std::chrono::system_clock::time_point(
                 std::chrono::duration_cast<std::chrono::system_clock::duration>(changed)),
             static_cast<std::uint64_t>(st.st_ino)});
    });
    if (!listed)
        return std::unexpected(listed.error());
    return stamps;
}

Text systemReason(const std::error_code& code) {
    std::string text;
    if (code.category() == std::generic_category() || code.category() == std::system_category()) {
        // The message in the user's locale (Japanese under ja_JP.UTF-8 where
        // the system has the translation) when its text is UTF-8; otherwise
        // the untranslated message, rather than bytes of another encoding.
        // The user's locale is the one the program set (the window's toolkit
        // does), or else the one of the environment (LC_ALL, LC_MESSAGES,
        // LANG), looked up only now: a run that fails nowhere never loads it.
        const char* set = std::setlocale(LC_MESSAGES, nullptr);
        const bool programSet =
            set != nullptr && std::strcmp(set, "C") != 0 && std::strcmp(set, "POSIX") != 0;
        const locale_t user = programSet ? ::duplocale(LC_GLOBAL_LOCALE)
                                         : ::newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "",
                                                       static_cast<locale_t>(nullptr));
        const char* codeset = user ? ::nl_langinfo_l(CODESET, user) : nullptr;
        if (codeset != nullptr &&
            (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "ANSI_X3.4-1968") == 0)) {
            text = ::strerror_l(code.value(), user);
        } else if (locale_t plain = ::newlocale(LC_ALL_MASK, "C", nullptr)) {
            text = ::strerror_l(code.value(), plain);
            ::freelocale(plain);
        } else {
            text = "error " + std::to_string(code.value());
        }
        if (user)
            ::freelocale(user);
    } else {
        text = code.message();
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return fromUtf8(text);
}

} // namespace oddsconv::platform
