// The lines of a profile file, over its code units: CP932 bytes (char) or
// UTF-16 code units (char16_t). The rules are those of profile_file.hpp; the
// characters they look for (blanks, tabs, quotes, "[", "]", "=", ";", line
// ends) are all below 0x40, so they are never the trail byte of a CP932
// double-byte character, nor part of a UTF-16 surrogate pair, and can be
// looked for unit by unit.
#pragma once

#include "text/code_page.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oddsconv::profile {

// Units of the character at pos: 2 for a CP932 lead byte with its trail
// byte, or a UTF-16 surrogate pair; else 1.
inline std::size_t charLength(std::string_view s, std::size_t pos) {
    const auto b = static_cast<unsigned char>(s[pos]);
    if (isCp932LeadByte(b) && pos + 1 < s.size() &&
        isCp932TrailByte(static_cast<unsigned char>(s[pos + 1])))
        return 2;
    return 1;
}
inline std::size_t charLength(std::u16string_view s, std::size_t pos) {
    if (s[pos] >= 0xD800 && s[pos] <= 0xDBFF && pos + 1 < s.size() && s[pos + 1] >= 0xDC00 &&
        s[pos + 1] <= 0xDFFF)
        return 2;
    return 1;
}

// A value read is cut to this many units, on whole characters.
inline constexpr std::size_t kMaxValueUnits = 254;

template <class Unit> using Units = std::basic_string<Unit>;
template <class Unit> using UnitsView = std::basic_string_view<Unit>;

template <class Unit> constexpr bool isBlank(Unit c) {
    return c == Unit(' ') || c == Unit('\t');
}

template <class Unit> UnitsView<Unit> trimBlanks(UnitsView<Unit> s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

template <class Unit> bool isQuote(Unit c) {
    return c == Unit('"') || c == Unit('\'');
}

template <class Unit> bool needsQuotes(UnitsView<Unit> v) {
    if (v.empty())
        return false;
    if (isBlank(v.front()) || isBlank(v.back()))
        return true;
    return v.size() >= 2 && v.front() == v.back() && isQuote(v.front());
}

template <class Unit> UnitsView<Unit> unquote(UnitsView<Unit> v) {
    if (v.size() >= 2 && v.front() == v.back() && isQuote(v.front()))
        return v.substr(1, v.size() - 2);
    return v;
}

template <class Unit> constexpr Unit foldAscii(Unit c) {
    return c >= Unit('A') && c <= Unit('Z') ? static_cast<Unit>(c - Unit('A') + Unit('a')) : c;
}

// Equal without regard to the case of the ASCII letters that stand alone; a
// trail byte is never folded, so two names compare as the characters they
// hold.
template <class Unit> bool sameName(UnitsView<Unit> a, UnitsView<Unit> b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t len = charLength(a, i);
        if (len != charLength(b, i))
            return false;
        if (len == 1 ? foldAscii(a[i]) != foldAscii(b[i]) : a.substr(i, len) != b.substr(i, len))
            return false;
        i += len;
    }
    return true;
}

struct Line {
    std::size_t begin = 0;
    std::size_t length = 0;    // units before the line end
    std::size_t endLength = 0; // 0 (last line without line end), 1 (CR or LF) or 2 (CR LF)
    std::size_t next() const { return begin + length + endLength; }
};

template <class Unit> std::vector<Line> splitLines(UnitsView<Unit> units) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < units.size()) {
        std::size_t end = begin;
        while (end < units.size() && units[end] != Unit('\r') && units[end] != Unit('\n'))
            ++end;
        Line line{begin, end - begin, 0};
        if (end < units.size())
            line.endLength =
                (units[end] == Unit('\r') && end + 1 < units.size() && units[end + 1] == Unit('\n'))
                    ? 2
                    : 1;
        lines.push_back(line);
        begin = line.next();
    }
    return lines;
}

enum class LineKind { Other, Section, Key };

template <class Unit> struct ParsedLine {
    LineKind kind = LineKind::Other;
    UnitsView<Unit> name;  // section name or key
    UnitsView<Unit> value; // key lines only: without blanks and quotes, not cut
};

template <class Unit> ParsedLine<Unit> parseLine(UnitsView<Unit> content) {
    const UnitsView<Unit> s = trimBlanks(content);
    if (s.empty() || s.front() == Unit(';'))
        return {};
    if (s.front() == Unit('[')) {
        std::size_t end = 1;
        while (end < s.size() && s[end] != Unit(']'))
            end += charLength(s, end);
        return {LineKind::Section, trimBlanks(s.substr(1, end - 1)), {}};
    }
    const std::size_t eq = s.find(Unit('='));
    if (eq == UnitsView<Unit>::npos)
        return {};
    return {LineKind::Key, trimBlanks(s.substr(0, eq)), unquote(trimBlanks(s.substr(eq + 1)))};
}

// The key lines of the first section of a name, parsed once.
template <class Unit> struct Section {
    std::optional<std::size_t> line; // its section line; nothing when there is none
    struct Key {
        std::size_t line;
        ParsedLine<Unit> parsed;
    };
    std::vector<Key> keys; // in the order of the file

    // The first line of the key, or nothing.
    const Key* find(UnitsView<Unit> key) const {
        for (const Key& k : keys) {
            if (sameName(k.parsed.name, key))
                return &k;
        }
        return nullptr;
    }
    // The last key line, or the section line when it has no keys.
    std::size_t lastKeyLine() const { return keys.empty() ? *line : keys.back().line; }
};

template <class Unit>
Section<Unit> findSection(UnitsView<Unit> units, const std::vector<Line>& lines,
                          UnitsView<Unit> name) {
    Section<Unit> section;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine<Unit> p = parseLine(units.substr(lines[i].begin, lines[i].length));
        if (p.kind == LineKind::Section) {
            if (section.line)
                break;
            if (sameName(p.name, name))
                section.line = i;
        } else if (p.kind == LineKind::Key && section.line) {
            section.keys.push_back({i, p});
        }
    }
    return section;
}

// Up to the first NUL, cut to kMaxValueUnits without splitting a character.
template <class Unit> UnitsView<Unit> cutValue(UnitsView<Unit> v) {
    v = v.substr(0, v.find(Unit('\0')));
    if (v.size() <= kMaxValueUnits)
        return v;
    std::size_t pos = 0;
    while (pos < v.size()) {
        const std::size_t len = charLength(v, pos);
        if (pos + len > kMaxValueUnits)
            break;
        pos += len;
    }
    return v.substr(0, pos);
}

} // namespace oddsconv::profile
