#include "settings/profile_file.hpp"

#include "platform/files.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxValueBytes = 254;
constexpr std::string_view kLineEnd = "\r\n";

// Bytes of the character at pos: 2 for a lead byte with its trail byte, else 1.
std::size_t charLength(std::string_view s, std::size_t pos) {
    const auto b = static_cast<unsigned char>(s[pos]);
    if (isCp932LeadByte(b) && pos + 1 < s.size() &&
        isCp932TrailByte(static_cast<unsigned char>(s[pos + 1])))
        return 2;
    return 1;
}

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Blanks, tabs, quotes, "=", ";" and line ends are all below 0x40, so they
// are never the trail byte of a double-byte character and can be looked for
// byte by byte.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool needsQuotes(std::string_view v) {
    if (v.empty())
        return false;
    if (isBlank(v.front()) || isBlank(v.back()))
        return true;
    return v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\'');
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\''))
        return v.substr(1, v.size() - 2);
    return v;
}

// Lower-cases the ASCII letters that stand alone; a trail byte is never
// touched, so two names compare as the characters they hold.
std::string foldCase(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t len = charLength(out, i);
        if (len == 1 && out[i] >= 'A' && out[i] <= 'Z')
            out[i] = static_cast<char>(out[i] - 'A' + 'a');
        i += len;
    }
    return out;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && foldCase(a) == foldCase(b);
}

struct Line {
    std::size_t begin = 0;
    std::size_t length = 0;    // bytes before the line end
    std::size_t endLength = 0; // 0 (last line without line end), 1 (CR or LF) or 2 (CR LF)
    std::size_t next() const { return begin + length + endLength; }
};

std::vector<Line> splitLines(std::string_view bytes) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        std::size_t end = begin;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        Line line{begin, end - begin, 0};
        if (end < bytes.size())
            line.endLength =
                (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1;
        lines.push_back(line);
        begin = line.next();
    }
    return lines;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;  // section name or key
    std::string_view value; // key lines only: without blanks and quotes, not cut
};

ParsedLine parseLine(std::string_view content) {
    const std::string_view s = trimBlanks(content);
    if (s.empty() || s.front() == ';')
        return {};
    if (s.front() == '[') {
        std::size_t end = 1;
        while (end < s.size() && s[end] != ']')
            end += charLength(s, end);
        return {LineKind::Section, trimBlanks(s.substr(1, end - 1)), {}};
    }
    const std::size_t eq = s.find('=');
    if (eq == std::string_view::npos)
        return {};
    return {LineKind::Key, trimBlanks(s.substr(0, eq)), unquote(trimBlanks(s.substr(eq + 1)))};
}

// Where a key of a section stands in the file. Only the first section of the
// name is looked at.
struct KeyLocation {
    std::optional<std::size_t> sectionLine;
    std::optional<std::size_t> keyLine; // first line of the key in that section
    std::size_t lastKeyLine = 0;        // last key line of the section, or its section line
    ParsedLine key;
};

KeyLocation locateKey(std::string_view bytes, const std::vector<Line>& lines,
                      std::string_view section, std::string_view key) {
    KeyLocation loc;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine p = parseLine(bytes.substr(lines[i].begin, lines[i].length));
        if (p.kind == LineKind::Section) {
            if (loc.sectionLine)
                break;
            if (sameName(p.name, section)) {
                loc.sectionLine = i;
                loc.lastKeyLine = i;
            }
        } else if (p.kind == LineKind::Key && loc.sectionLine) {
            loc.lastKeyLine = i;
            if (!loc.keyLine && sameName(p.name, key)) {
                loc.keyLine = i;
                loc.key = p;
            }
        }
    }
    return loc;
}

// Cuts to kMaxValueBytes without splitting a double-byte character.
std::string_view cutValue(std::string_view v) {
    v = v.substr(0, v.find('\0'));
    if (v.size() <= kMaxValueBytes)
        return v;
    std::size_t pos = 0;
    while (pos < v.size()) {
        const std::size_t len = charLength(v, pos);
        if (pos + len > kMaxValueBytes)
            break;
        pos += len;
    }
    return v.substr(0, pos);
}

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

bool holdsLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool writeKey(TextView sectionText, TextView keyText, TextView valueText, const fs::path& file) {
    const std::string sectionBytes = encodeCp932(sectionText);
    const std::string keyBytes = encodeCp932(keyText);
    const std::string value = encodeCp932(valueText);
    const std::string_view section = trimBlanks(sectionBytes);
    const std::string_view key = trimBlanks(keyBytes);
    if (holdsLineBreakOrNul(section) || holdsLineBreakOrNul(key) || holdsLineBreakOrNul(value))
        return false;

    const std::string sectionLine = "[" + std::string(section) + "]";
    const std::string keyLine =
        std::string(key) + "=" + (needsQuotes(value) ? "\"" + value + "\"" : value);

    // Refuse anything that would not read back as this section and key with
    // this value ("]" in the section, "=" in the key, a key taken for a
    // comment or a section, a lead byte swallowing the "]").
    const ParsedLine parsedSection = parseLine(sectionLine);
    const ParsedLine parsedKey = parseLine(keyLine);
    if (parsedSection.kind != LineKind::Section || parsedSection.name != section ||
        parsedKey.kind != LineKind::Key || parsedKey.name != key || parsedKey.value != value)
        return false;

    const std::expected<std::string, std::error_code> old = readProfileBytes(file);
    if (!old)
        return false;
    const std::string_view bytes = *old;
    const std::vector<Line> lines = splitLines(bytes);
    const KeyLocation loc = locateKey(bytes, lines, section, key);

    std::string updated;
    if (loc.keyLine) {
        const Line& line = lines[*loc.keyLine];
        updated.append(bytes.substr(0, line.begin));
        updated.append(keyLine);
        updated.append(bytes.substr(line.begin + line.length));
    } else if (loc.sectionLine) {
        const Line& after = lines[loc.lastKeyLine];
        updated.append(bytes.substr(0, after.next()));
        if (after.endLength == 0)
            updated.append(kLineEnd);
        updated.append(keyLine).append(kLineEnd);
        updated.append(bytes.substr(after.next()));
    } else {
        updated.append(bytes);
        if (!bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n')
            updated.append(kLineEnd);
        updated.append(sectionLine).append(kLineEnd);
        updated.append(keyLine).append(kLineEnd);
    }
    if (updated == bytes)
        return true; // already stored as asked
    return replaceFile(file, updated);
}

} // namespace

Text profileRead(TextView section, TextView key, const std::filesystem::path& file) {
    return profileReadKeys(section, std::span(&key, 1), file).front();
}

std::vector<Text> profileReadKeys(TextView section, std::span<const TextView> keys,
                                  const std::filesystem::path& file) {
    std::vector<Text> values(keys.size());
    try {
        const std::expected<std::string, std::error_code> bytes = readProfileBytes(file);
        if (!bytes)
            return values;
        const std::vector<Line> lines = splitLines(*bytes);
        const std::string sectionBytes = encodeCp932(section);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::string keyBytes = encodeCp932(keys[k]);
            const KeyLocation loc =
                locateKey(*bytes, lines, trimBlanks(sectionBytes), trimBlanks(keyBytes));
            if (loc.keyLine)
                values[k] = decodeCp932(cutValue(loc.key.value));
        }
    } catch (...) {
        return std::vector<Text>(keys.size());
    }
    return values;
}

bool profileWrite(TextView section, TextView key, TextView value,
                  const std::filesystem::path& file) {
    try {
        return writeKey(section, key, value, file);
    } catch (...) {
        return false;
    }
}

} // namespace oddsconv
