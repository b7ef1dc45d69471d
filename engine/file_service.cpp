#include "engine/file_service.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/uchar.h>
#include <unistd.h>

namespace oddsconv {
namespace fs = std::filesystem;

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

char32_t upper(char32_t c) {
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

// File descriptor closed on scope exit.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

template <typename Keep>
std::expected<std::vector<Text>, FileError> listMatching(const fs::path& folder, TextView pattern,
                                                         Keep keep) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return std::unexpected(FileError{FileAction::List, folder, ec});
    std::vector<Text> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const Text name = fromUtf8(it->path().filename().string());
        if (wildcardMatch(pattern, name) && keep(*it))
            names.push_back(name);
    }
    if (ec)
        return std::unexpected(FileError{FileAction::List, folder, ec});
    std::sort(names.begin(), names.end(),
              [](const Text& a, const Text& b) { return listsBefore(a, b); });
    return names;
}

} // namespace

fs::path toPath(TextView text) {
    return fs::path(toUtf8(text));
}

bool folderExists(TextView path) {
    if (path.empty())
        return false;
    std::error_code ec;
    return fs::is_directory(toPath(path), ec);
}

bool wildcardMatch(TextView pattern, TextView name) {
    // Iterative match with one backtrack point for the last "*".
    std::size_t p = 0, n = 0, starP = TextView::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == U'?' || upper(pattern[p]) == upper(name[n]))) {
            ++p;
            ++n;
        } else if (starP != TextView::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

int compareUpperForms(TextView a, TextView b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t ua = upper(a[i]);
        const char32_t ub = upper(b[i]);
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

bool listsBefore(TextView a, TextView b) {
    const int order = compareUpperForms(a, b);
    return order != 0 ? order < 0 : a < b;
}

std::optional<Text> findIgnoringCase(std::span<const Text> listing, TextView name) {
    const auto at =
        std::lower_bound(listing.begin(), listing.end(), name, [](const Text& entry, TextView key) {
            return compareUpperForms(entry, key) < 0;
        });
    if (at == listing.end() || compareUpperForms(*at, name) != 0)
        return std::nullopt;
    return *at;
}

std::expected<std::vector<Text>, FileError> listFiles(const fs::path& folder, TextView pattern) {
    return listMatching(folder, pattern, [](const fs::directory_entry& entry) {
        std::error_code ec;
        return entry.is_regular_file(ec);
    });
}

std::expected<std::vector<Text>, FileError> listRemovable(const fs::path& folder,
                                                          TextView pattern) {
    return listMatching(folder, pattern, [](const fs::directory_entry& entry) {
        std::error_code ec;
        return entry.is_symlink(ec) || entry.is_regular_file(ec);
    });
}

std::expected<std::string, FileError> readWholeFile(const fs::path& path) {
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        return std::unexpected(FileError{FileAction::Read, path, lastError()});
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(FileError{FileAction::Read, path, lastError()});
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

std::expected<void, FileError> writeFileAtomically(const fs::path& path, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::path temporary;
    Descriptor file;
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
        temporary = folder / (".oddsconv-" + std::to_string(::getpid()) + "-" +
                              std::to_string(counter++) + ".tmp");
        file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.fd < 0 && errno != EEXIST)
            break;
    }
    if (file.fd < 0)
        return std::unexpected(FileError{FileAction::Create, path, lastError()});

    auto fail = [&](std::error_code ec) -> std::expected<void, FileError> {
        ::close(file.fd);
        file.fd = -1;
        ::unlink(temporary.c_str());
        return std::unexpected(FileError{FileAction::Create, path, ec});
    };
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t put = ::write(file.fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return fail(lastError());
        }
        done += static_cast<std::size_t>(put);
    }
    const int closed = ::close(file.fd);
    file.fd = -1;
    if (closed != 0) {
        const std::error_code ec = lastError();
        ::unlink(temporary.c_str());
        return std::unexpected(FileError{FileAction::Create, path, ec});
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::error_code ec = lastError();
        ::unlink(temporary.c_str());
        return std::unexpected(FileError{FileAction::Create, path, ec});
    }
    return {};
}

std::expected<void, FileError> removeFile(const fs::path& path) {
    if (::unlink(path.c_str()) != 0)
        return std::unexpected(FileError{FileAction::Delete, path, lastError()});
    return {};
}

std::expected<void, FileError> makeFolder(const fs::path& path) {
    if (::mkdir(path.c_str(), 0777) != 0)
        return std::unexpected(FileError{FileAction::MakeFolder, path, lastError()});
    return {};
}

} // namespace oddsconv
