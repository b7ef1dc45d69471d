/*
 * Reads and sets keys in the bytes of a profile file, without touching the disk. Both entry points
 * determine the encoding, take off the byte order mark and run the same templates over char units
 * for CP932 or char16_t units for UTF-16, with Codec converting the texts. A write builds the
 * complete new content by copying the old units around one new or replaced key line, and adds a
 * section line when the section is not there yet.
 */
#include "settings/profile_document.hpp"

#include "settings/profile_encoding.hpp"
#include "settings/profile_syntax.hpp"

#include <optional>

namespace oddsconv {
namespace {

using namespace profile;

// Text in the code units of a file, and back.
template <class Unit> struct Codec;

// This encoding can fail, which is why encode returns an optional; the UTF-16 version has a value
// for every text.
template <> struct Codec<char> {
    // Nothing when a CP932 file cannot hold the text.
    static std::optional<std::string> encode(TextView text) {
        if (!fitsProfileCp932(text))
            return std::nullopt;
        return encodeProfileCp932(text);
    }
    static Text decode(std::string_view units) { return decodeCp932(units); }
};

template <> struct Codec<char16_t> {
    static std::optional<std::u16string> encode(TextView text) { return toUtf16(text); }
    static Text decode(std::u16string_view units) { return fromUtf16(units); }
};

// An ASCII literal in the units of a file.
template <class Unit> Units<Unit> ascii(std::string_view s) {
    // Each byte is widened to one unit, which is right only for ASCII.
    return Units<Unit>(s.begin(), s.end());
}

template <class Unit> bool holdsLineBreakOrNul(UnitsView<Unit> s) {
    for (const Unit c : s) {
        if (c == Unit('\r') || c == Unit('\n') || c == Unit('\0'))
            return true;
    }
    return false;
}

template <class Unit>
std::vector<Text> readKeysIn(UnitsView<Unit> units, TextView sectionText,
                             std::span<const TextView> keys) {
    // Results line up with the keys by position. A key that is not found leaves an empty text, so
    // the caller cannot tell it from a key with an empty value.
    std::vector<Text> values(keys.size());
    const std::optional<Units<Unit>> section = Codec<Unit>::encode(sectionText);
    if (!section)
        return values; // a name the file cannot hold is in no line of it
    const Section<Unit> found =
        findSection(units, splitLines(units), trimBlanks(UnitsView<Unit>(*section)));
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::optional<Units<Unit>> key = Codec<Unit>::encode(keys[k]);
        // Only this key's slot stays empty; the remaining keys are still looked up.
        if (!key)
            continue;
        if (const auto* line = found.find(trimBlanks(UnitsView<Unit>(*key))))
            values[k] = Codec<Unit>::decode(cutValue(line->parsed.value));
    }
    return values;
}

template <class Unit>
std::expected<Units<Unit>, ProfileRefusal>
writeKeyIn(UnitsView<Unit> units, UnitsView<Unit> sectionUnits, UnitsView<Unit> keyUnits,
           UnitsView<Unit> value) {
    // Blanks around the names are dropped before searching and writing, so " key " and "key" mean
    // the same line. The value is not trimmed.
    const UnitsView<Unit> section = trimBlanks(sectionUnits);
    const UnitsView<Unit> key = trimBlanks(keyUnits);
    // A line break would turn one key into several lines: the value "a", a line break and "[x]"
    // would open a new section.
    if (holdsLineBreakOrNul(section) || holdsLineBreakOrNul(key) || holdsLineBreakOrNul(value))
        return std::unexpected(ProfileRefusal::NotOneKey);

    const Units<Unit> lineEnd = ascii<Unit>("\r\n");
    const Units<Unit> quote = ascii<Unit>("\"");
    const Units<Unit> sectionLine = ascii<Unit>("[") + Units<Unit>(section) + ascii<Unit>("]");
    const Units<Unit> keyLine =
        Units<Unit>(key) + ascii<Unit>("=") +
        (needsQuotes(value) ? quote + Units<Unit>(value) + quote : Units<Unit>(value));

    // Refuse anything that would not read back as this section and key with
    // this value ("]" in the section, "=" in the key, a key taken for a
    // comment or a section, a lead byte swallowing the "]").
    const ParsedLine<Unit> parsedSection = parseLine(UnitsView<Unit>(sectionLine));
    // Parsing has to take the quotes off again, because the result is compared with the bare
    // value.
    const ParsedLine<Unit> parsedKey = parseLine(UnitsView<Unit>(keyLine));
    // For example, key "a=b" with value "c" makes the line "a=b=c", which reads back as key "a"
    // and is refused.
    if (parsedSection.kind != LineKind::Section || parsedSection.name != section ||
        parsedKey.kind != LineKind::Key || parsedKey.name != key || parsedKey.value != value)
        return std::unexpected(ProfileRefusal::NotOneKey);

    const std::vector<Line> lines = splitLines(units);
    const Section<Unit> found = findSection(units, lines, section);
    const auto* existing = found.find(key);

    Units<Unit> updated;
    updated.reserve(units.size() + sectionLine.size() + keyLine.size() + 2 * lineEnd.size());
    if (existing) {
        // Only the text of the line is replaced and its own line end stays. In "[s]", CR LF,
        // "k=1", CR LF, the key line begins at 5 with length 3, so copying resumes at 8, on the
        // old CR LF.
        const Line& line = lines[existing->line];
        updated.append(units.substr(0, line.begin));
        updated.append(keyLine);
        updated.append(units.substr(line.begin + line.length));
    } else if (found.line) {
        // A new key goes right after the section's last key line, not at the end of the file,
        // where it could fall into another section. If that line has no line end, one is added
        // first, or "a=1" and "b=2" would run together as "a=1b=2".
        const Line& after = lines[found.lastKeyLine()];
        updated.append(units.substr(0, after.next()));
        if (after.endLength == 0)
            updated.append(lineEnd);
        updated.append(keyLine).append(lineEnd);
        updated.append(units.substr(after.next()));
    } else {
        updated.append(units);
        // The new section must start on its own line. Empty content needs no line end before it,
        // so the result begins with the section line.
        if (!units.empty() && units.back() != Unit('\r') && units.back() != Unit('\n'))
            updated.append(lineEnd);
        updated.append(sectionLine).append(lineEnd);
        updated.append(keyLine).append(lineEnd);
    }
    return updated;
}

std::string_view markOf(ProfileEncoding encoding) {
    // Any value but Utf16Be gives the little-endian mark, so a CP932 encoding must be mapped to a
    // UTF-16 one before the call.
    return encoding == ProfileEncoding::Utf16Be ? kUtf16BeMark : kUtf16LeMark;
}

} // namespace

std::vector<Text> readProfileKeys(std::string_view bytes, TextView section,
                                  std::span<const TextView> keys) {
    const ProfileForm form = profileFormOf(bytes);
    // The mark is cut off so that it is not taken for part of the first line.
    const std::string_view body = bytes.substr(form.markSize);
    if (form.encoding == ProfileEncoding::Cp932)
        return readKeysIn<char>(body, section, keys);
    // This string owns the units that the search only views, so it must live until the values are
    // decoded.
    const std::u16string units = utf16Units(body, form.encoding);
    return readKeysIn<char16_t>(units, section, keys);
}

// Returns the whole new content of the file, mark included. On a refusal there is no content, and
// the caller's bytes are unchanged.
std::expected<std::string, ProfileRefusal> writeProfileKey(std::string_view bytes, TextView section,
                                                           TextView key, TextView value) {
    const ProfileForm form = profileFormOf(bytes);
    const std::string_view mark = bytes.substr(0, form.markSize);
    const std::string_view body = bytes.substr(form.markSize);

    // A CP932 file stays CP932 while it can hold what is written.
    if (form.encoding == ProfileEncoding::Cp932 && fitsProfileCp932(section) &&
        fitsProfileCp932(key) && fitsProfileCp932(value)) {
        // All three texts were checked to fit, so encoding them here replaces no character.
        const std::expected<std::string, ProfileRefusal> written = writeKeyIn<char>(
            body, encodeProfileCp932(section), encodeProfileCp932(key), encodeProfileCp932(value));
        if (!written)
            return std::unexpected(written.error());
        return std::string(mark) + *written;
    }

    // Otherwise the file is UTF-16: as it was, or a CP932 file rewritten once
    // as UTF-16 little-endian, every line kept (bytes that are no CP932
    // character as the escapes they decode to).
    const ProfileEncoding encoding =
        form.encoding == ProfileEncoding::Cp932 ? ProfileEncoding::Utf16Le : form.encoding;
    // The complete body is decoded, not just the changed key, because one file cannot mix both
    // encodings.
    const std::u16string units = form.encoding == ProfileEncoding::Cp932
                                     ? toUtf16(decodeCp932(body))
                                     : utf16Units(body, encoding);
    const std::expected<std::u16string, ProfileRefusal> written =
        writeKeyIn<char16_t>(units, toUtf16(section), toUtf16(key), toUtf16(value));
    if (!written)
        return std::unexpected(written.error());
    // The mark is made from the target encoding instead of being copied, since a converted file
    // has changed its encoding.
    return std::string(markOf(encoding)) + utf16Bytes(*written, encoding);
}

} // namespace oddsconv
