#include "engine/file_service.hpp"

#include "settings/file_bytes.hpp"
#include "settings/upper_case.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oddsconv {
namespace fs = std::filesystem;

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

char32_t upper(char32_t c) {
    return upperCase(c);
}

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
    auto bytes = readFileBytes(path);
    if (!bytes)
        return std::unexpected(FileError{FileAction::Read, path, bytes.error()});
    return std::move(*bytes);
}

std::expected<void, FileError> writeFileAtomically(const fs::path& path, std::string_view bytes) {
    if (auto written = replaceFileBytes(path, bytes); !written)
        return std::unexpected(FileError{FileAction::Create, path, written.error()});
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
