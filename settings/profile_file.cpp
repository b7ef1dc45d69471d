#include "settings/profile_file.hpp"

#include "platform/files.hpp"
#include "settings/profile_document.hpp"

#include <expected>
#include <string>
#include <string_view>
#include <system_error>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;

// The whole file; empty for a missing file; an error for a file that exists
// but cannot be read (a folder, no permission), which must not be replaced.
std::expected<std::string, std::error_code> readProfileBytes(const fs::path& file) {
    const auto kind = platform::entryKind(file);
    if (!kind)
        return std::unexpected(kind.error());
    if (*kind == platform::EntryKind::Missing)
        return std::string();
    if (*kind != platform::EntryKind::File)
        return std::unexpected(std::make_error_code(std::errc::is_a_directory));
    return platform::readFileBytes(file);
}

// Writes the bytes to a new file beside the target and renames it over the
// target. On failure the temporary file is removed and the target untouched.
bool replaceFile(const fs::path& file, std::string_view bytes) {
    std::error_code ec;
    fs::path target = file;
    if (fs::is_symlink(file, ec)) {
        // Replace the file the link points to, not the link.
        const fs::path resolved = fs::canonical(file, ec);
        if (ec)
            return false;
        target = resolved;
    }
    // A file that nobody may write to is left as it is, although renaming
    // over it would succeed.
    const fs::file_status old = fs::status(target, ec);
    const bool exists = !ec && fs::is_regular_file(old);
    constexpr fs::perms kAnyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (exists && (old.permissions() & kAnyWrite) == fs::perms::none)
        return false;
    return platform::replaceFileBytes(target, bytes).has_value();
}

} // namespace

Text profileRead(TextView section, TextView key, const std::filesystem::path& file) {
    return profileReadKeys(section, std::span(&key, 1), file).front();
}

std::vector<Text> profileReadKeys(TextView section, std::span<const TextView> keys,
                                  const std::filesystem::path& file) {
    try {
        const std::expected<std::string, std::error_code> bytes = readProfileBytes(file);
        if (!bytes)
            return std::vector<Text>(keys.size());
        return readProfileKeys(*bytes, section, keys);
    } catch (...) {
        return std::vector<Text>(keys.size());
    }
}

bool profileWrite(TextView section, TextView key, TextView value,
                  const std::filesystem::path& file) {
    try {
        const std::expected<std::string, std::error_code> old = readProfileBytes(file);
        if (!old)
            return false;
        const std::expected<std::string, ProfileRefusal> updated =
            writeProfileKey(*old, section, key, value);
        if (!updated)
            return false;
        if (*updated == *old)
            return true; // already stored as asked
        return replaceFile(file, *updated);
    } catch (...) {
        return false;
    }
}

} // namespace oddsconv
