// oddsconv-gen-tables: writes the tables that the program compiles in instead
// of calling glibc's iconv and ICU at run time.
//
//   oddsconv-gen-tables SOURCE_DIR
//
// rewrites, under SOURCE_DIR, text/cp932_tables.cpp (CP932 from glibc's
// converter), text/upper_case_table.cpp (ICU's u_toupper) and
// text/narrowing_table.cpp (ICU's Fullwidth-Halfwidth transliterator, with
// the rules the name narrowing adds to it). Each table is checked here against
// the library it comes from before anything is written; when a library does
// not behave as a table's layout assumes, the program says why and writes
// nothing (exit status 1).
#include "text/code_page.hpp"
#include "text/cp932_tables.hpp" // the layout only: the tables are what this writes
#include "text/unicode.hpp"

#include <gnu/libc-version.h>
#include <iconv.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;
using oddsconv::isCp932LeadByte;
using oddsconv::Text;
using oddsconv::TextView;
using oddsconv::cp932::kFirstTrail;
using oddsconv::cp932::kLeadCount;
using oddsconv::cp932::kNoCharacter;
using oddsconv::cp932::kNoCode;
using oddsconv::cp932::kTrailCount;

// Row of a lead byte in the double-byte table.
std::size_t leadRow(unsigned lead) {
    return oddsconv::cp932::leadRow(static_cast<unsigned char>(lead));
}
constexpr const char* kTransliteratorId = "Fullwidth-Halfwidth";
constexpr const char* kRegenerate = "Regenerate with scripts/regen-tables; do not edit.";

// A check of the libraries failed. Files are written only after every check,
// so nothing has been written yet.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "oddsconv-gen-tables: %s\n", what.c_str());
    std::exit(1);
}

std::string hex(std::uint32_t value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
    return buffer;
}

std::string codePoint(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// UTF-8 of text for comments and messages; escapes and other lone surrogates
// show as U+FFFD.
std::string utf8(TextView text) {
    return oddsconv::toDisplayUtf8(text);
}

// ---------------------------------------------------------------------------
// glibc's CP932 converter

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            fail(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The whole input converted in one piece, from the initial state, or nothing.
    std::optional<std::string> convert(std::string in) const {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char out[32];
        char* inPtr = in.data();
        char* outPtr = out;
        std::size_t inLeft = in.size();
        std::size_t outLeft = sizeof out;
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0)
            return std::nullopt;
        return std::string(out, sizeof out - outLeft);
    }

private:
    iconv_t cd_;
};

std::string utf32(char32_t c) {
    return {static_cast<char>(c), static_cast<char>(c >> 8), static_cast<char>(c >> 16),
            static_cast<char>(c >> 24)};
}

struct Cp932 {
    std::array<char16_t, 256> single{};
    std::vector<char16_t> pair;                // leadRow(lead) * kTrailCount + trail - 0x40
    std::array<std::uint16_t, 0x10000> code{}; // kNoCode: none
    std::vector<char32_t> characters;          // every character some code decodes to, sorted
    int oneWay = 0; // characters glibc encodes that no code decodes to (left without a code)

    bool encodable(char32_t c) const {
        return oddsconv::isEscapedByte(c) || (c < 0x10000 && code[c] != kNoCode);
    }
    bool encodable(TextView text) const {
        return std::all_of(text.begin(), text.end(), [&](char32_t c) { return encodable(c); });
    }
};

// The character of one code as glibc decodes it alone, or kNoCharacter.
char16_t decodeCode(const Converter& decoder, const std::string& bytes) {
    const auto out = decoder.convert(bytes);
    if (!out || out->size() != 4)
        return kNoCharacter; // invalid, or more than one character (none in glibc's CP932)
    const auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>((*out)[i]));
    };
    const std::uint32_t c = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
    if (c >= 0x10000 || c == kNoCharacter || (c >= 0xD800 && c <= 0xDFFF))
        fail("a CP932 code decodes to " + codePoint(c) +
             ", which the 16-bit decode tables cannot hold");
    return static_cast<char16_t>(c);
}

Cp932 readCp932() {
    const Converter decoder("UTF-32LE", "CP932");
    const Converter encoder("CP932", "UTF-32LE");
    Cp932 t;
    t.single.fill(kNoCharacter);
    t.pair.assign(kLeadCount * kTrailCount, kNoCharacter);
    t.code.fill(kNoCode);
    std::set<char32_t> seen;
    for (unsigned b = 0; b < 256; ++b) {
        if (isCp932LeadByte(static_cast<unsigned char>(b)))
            continue;
        t.single[b] = decodeCode(decoder, std::string(1, static_cast<char>(b)));
        if (t.single[b] != kNoCharacter)
            seen.insert(t.single[b]);
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isCp932LeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (unsigned trail = kFirstTrail; trail < kFirstTrail + kTrailCount; ++trail) {
            if (!oddsconv::isCp932TrailByte(static_cast<unsigned char>(trail)))
                continue;
            const char16_t c =
                decodeCode(decoder, {static_cast<char>(lead), static_cast<char>(trail)});
            t.pair[leadRow(lead) * kTrailCount + trail - kFirstTrail] = c;
            if (c != kNoCharacter)
                seen.insert(c);
        }
    }
    t.characters.assign(seen.begin(), seen.end());
    // Each character gets the code glibc's encoder gives it; that code must
    // decode back to the character.
    for (char32_t c : t.characters) {
        const auto out = encoder.convert(utf32(c));
        if (!out || out->empty() || out->size() > 2)
            fail("glibc does not encode " + codePoint(c) + " to one CP932 code");
        const unsigned first = static_cast<unsigned char>((*out)[0]);
        const unsigned second = out->size() == 2 ? static_cast<unsigned char>((*out)[1]) : 0u;
        const bool twoBytes = out->size() == 2;
        if (twoBytes != isCp932LeadByte(static_cast<unsigned char>(first)))
            fail("glibc encodes " + codePoint(c) + " to a code of the wrong length");
        const char16_t back = twoBytes ? t.pair[leadRow(first) * kTrailCount + second - kFirstTrail]
                                       : t.single[first];
        if (back != c)
            fail("glibc encodes " + codePoint(c) + " to a code that decodes to " + codePoint(back));
        t.code[c] = static_cast<std::uint16_t>(twoBytes ? first << 8 | second : first);
    }
    // The encoder takes ASCII for its own code without looking it up.
    for (char32_t c = 0; c < 0x80; ++c) {
        if (t.single[c] != c || t.code[c] != c)
            fail("ASCII " + codePoint(c) + " is not its own CP932 code");
    }
    for (char32_t c = 0; c < 0x10000; ++c) {
        if ((c < 0xD800 || c > 0xDFFF) && t.code[c] == kNoCode && encoder.convert(utf32(c)))
            ++t.oneWay;
    }
    return t;
}

// ---------------------------------------------------------------------------
// ICU's upper case

struct UpperRange {
    char32_t first;
    char32_t last;
    std::int32_t delta;
    bool everyOther;
};

char32_t icuUpper(char32_t c) {
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

// Runs of characters whose upper case lies at the same distance, either
// consecutive or every other one (where upper and lower case alternate).
std::vector<UpperRange> readUpperCase() {
    std::vector<UpperRange> ranges;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const char32_t u = icuUpper(c);
        if (u == c)
            continue;
        if (u > 0x10FFFF)
            fail("u_toupper gives no character for " + codePoint(c));
        const auto delta = static_cast<std::int32_t>(u) - static_cast<std::int32_t>(c);
        if (!ranges.empty()) {
            UpperRange& r = ranges.back();
            const bool single = r.first == r.last;
            if (r.delta == delta && c == r.last + 1 && (single || !r.everyOther)) {
                r.last = c;
                r.everyOther = false;
                continue;
            }
            if (r.delta == delta && c == r.last + 2 && (single || r.everyOther)) {
                r.last = c;
                r.everyOther = true;
                continue;
            }
        }
        ranges.push_back({c, c, delta, false});
    }
    // The ranges give back u_toupper for every code point.
    std::size_t at = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        while (at < ranges.size() && ranges[at].last < c)
            ++at;
        char32_t u = c;
        if (at < ranges.size() && ranges[at].first <= c &&
            (!ranges[at].everyOther || (c - ranges[at].first) % 2 == 0))
            u = static_cast<char32_t>(static_cast<std::int32_t>(c) + ranges[at].delta);
        if (u != icuUpper(c))
            fail("the upper-case ranges are wrong at " + codePoint(c));
    }
    return ranges;
}

// ---------------------------------------------------------------------------
// ICU's Fullwidth-Halfwidth transliterator and the name narrowing

class Transliterator {
public:
    Transliterator() {
        UErrorCode status = U_ZERO_ERROR;
        t_.reset(icu::Transliterator::createInstance(kTransliteratorId, UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !t_)
            fail(std::string("ICU has no transliterator ") + kTransliteratorId + ": " +
                 u_errorName(status));
    }

    // Lone surrogates (the byte escapes) go in and come out as they are.
    Text operator()(TextView text) const {
        icu::UnicodeString s;
        for (char32_t c : text) {
            if (c < 0x10000)
                s.append(static_cast<char16_t>(c));
            else
                s.append(static_cast<UChar32>(c));
        }
        t_->transliterate(s);
        Text out;
        for (int32_t i = 0; i < s.length(); ++i) {
            const char16_t unit = s.charAt(i);
            if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < s.length() &&
                s.charAt(i + 1) >= 0xDC00 && s.charAt(i + 1) <= 0xDFFF) {
                out += static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) +
                                             (s.charAt(i + 1) - 0xDC00));
                ++i;
            } else {
                out += static_cast<char32_t>(unit);
            }
        }
        return out;
    }

private:
    std::unique_ptr<icu::Transliterator> t_;
};

void replaceProlongedSoundMark(Text& text) {
    std::replace(text.begin(), text.end(), U'ｰ', U'-');
}

// The name narrowing as the program did it with the transliterator at run
// time: the whole name through it; where some result cannot be encoded, each
// character alone, keeping those whose result cannot; then "ｰ" to "-". Names
// of ASCII only are left as they are.
Text narrowWhole(const Transliterator& t, const Cp932& cp, TextView name) {
    if (std::all_of(name.begin(), name.end(), [](char32_t c) { return c < 0x80; }))
        return Text(name);
    Text narrowed = t(name);
    if (!cp.encodable(narrowed)) {
        narrowed.clear();
        for (char32_t c : name) {
            const Text one = t(Text(1, c));
            narrowed += cp.encodable(one) ? one : Text(1, c);
        }
    }
    replaceProlongedSoundMark(narrowed);
    return narrowed;
}

struct Narrowed {
    char32_t from;
    Text to;
};

// The narrowing of each character that CP932 can hold, after checking that
// the transliterator is context-free there: a name transliterates to what its
// characters transliterate to one by one, and so the narrowing of a name is
// that of its characters.
std::vector<Narrowed> readNarrowing(const Cp932& cp) {
    const Transliterator t;
    Text domain(cp.characters.begin(), cp.characters.end());
    for (char32_t e = oddsconv::kEscapeFirst; e <= oddsconv::kEscapeLast; ++e)
        domain += e; // names cut in the middle of a character end in one
    std::unordered_map<char32_t, Text> transliterated; // each character alone
    std::unordered_map<char32_t, Text> narrowed;
    std::vector<Narrowed> changed;
    for (char32_t c : domain) {
        const Text alone(1, c);
        Text r = t(alone);
        transliterated[c] = r;
        if (!cp.encodable(r))
            r = alone;
        replaceProlongedSoundMark(r);
        narrowed[c] = r;
        if (r == alone)
            continue;
        if (c < 0x80 || oddsconv::isEscapedByte(c))
            fail("the narrowing changes " + codePoint(c) +
                 ", which names of ASCII and byte escapes pass through unchanged");
        if (r.empty() || r.size() > 2 || r.find(U'\0') != Text::npos)
            fail("the narrowing of " + codePoint(c) +
                 " is not one or two characters, as the table holds");
        changed.push_back({c, r});
    }
    std::sort(changed.begin(), changed.end(),
              [](const Narrowed& a, const Narrowed& b) { return a.from < b.from; });

    auto check = [&](TextView name) {
        Text joined;
        Text joinedNarrowed;
        for (char32_t c : name) {
            joined += transliterated.at(c);
            joinedNarrowed += narrowed.at(c);
        }
        if (t(name) != joined)
            fail("the transliterator is not context-free: " + utf8(name) + " gives " +
                 utf8(t(name)) + ", its characters one by one " + utf8(joined));
        if (narrowWhole(t, cp, name) != joinedNarrowed)
            fail("the narrowing of " + utf8(name) + " differs from that of its characters");
    };
    // All characters at once, forwards and backwards.
    check(domain);
    check(Text(domain.rbegin(), domain.rend()));
    // Every pair of the characters near the ones it changes: kana, full-width
    // and half-width forms, marks, anything with a decomposition, and a few
    // ASCII characters and escapes.
    Text near;
    for (char32_t c : domain) {
        const auto u = static_cast<UChar32>(c);
        const bool forms = (c >= 0x3000 && c <= 0x30FF) || (c >= 0xFF00 && c <= 0xFFEF);
        if (forms || u_getIntPropertyValue(u, UCHAR_DECOMPOSITION_TYPE) != U_DT_NONE ||
            u_getCombiningClass(u) != 0 || narrowed.at(c) != Text(1, c) ||
            (c < 0x80 && c % 8 == 0) || c == oddsconv::kEscapeFirst || c == oddsconv::kEscapeLast)
            near += c;
    }
    for (char32_t a : near) {
        for (char32_t b : near)
            check(Text{a, b});
    }
    // Random names, of any characters and of the near ones.
    constexpr int kNames = 100000;
    std::mt19937 random(1);
    for (int n = 0; n < kNames; ++n) {
        const TextView pool = n % 2 ? TextView(domain) : TextView(near);
        Text name;
        for (auto k = 1 + random() % 18; k > 0; --k)
            name += pool[random() % pool.size()];
        check(name);
    }
    std::fprintf(stderr,
                 "narrowing: context-free on %zu characters at once, %zu pairs and %d names\n",
                 domain.size(), near.size() * near.size(), kNames);
    return changed;
}

// ---------------------------------------------------------------------------
// Output

std::string icuVersion() {
    UVersionInfo version;
    char icu[U_MAX_VERSION_STRING_LENGTH];
    char unicode[U_MAX_VERSION_STRING_LENGTH];
    u_getVersion(version);
    u_versionToString(version, icu);
    u_getUnicodeVersion(version);
    u_versionToString(version, unicode);
    return std::string("ICU ") + icu + " (Unicode " + unicode + ")";
}

std::string glibcVersion() {
    return std::string("glibc ") + gnu_get_libc_version();
}

// Values in rows of `perLine`, each row indented by `indent` blanks.
template <typename T>
void writeValues(std::ostream& out, const T& values, std::size_t perLine, int digits,
                 std::size_t indent = 4) {
    const std::string blanks(indent, ' ');
    std::size_t n = 0;
    for (auto v : values) {
        out << (n % perLine == 0 ? blanks : " ") << hex(static_cast<std::uint32_t>(v), digits)
            << ',';
        if (++n % perLine == 0)
            out << '\n';
    }
    if (n % perLine != 0)
        out << '\n';
}

std::string cp932Source(const Cp932& t) {
    // Pages of 256 codes, the same page stored once; page 0 has no code.
    std::vector<std::array<std::uint16_t, 256>> pages(1);
    pages[0].fill(kNoCode);
    std::array<std::size_t, 256> pageOf{};
    for (std::size_t high = 0; high < 256; ++high) {
        std::array<std::uint16_t, 256> page;
        std::copy_n(t.code.begin() + static_cast<std::ptrdiff_t>(high * 256), 256, page.begin());
        const auto at = std::find(pages.begin(), pages.end(), page);
        pageOf[high] = static_cast<std::size_t>(at - pages.begin());
        if (at == pages.end())
            pages.push_back(page);
    }
    if (pages.size() > 256)
        fail("more than 256 encode pages");

    std::ostringstream out;
    out << "// Generated by oddsconv-gen-tables from " << glibcVersion() << " iconv CP932. "
        << kRegenerate << "\n"
        << "// " << t.characters.size() << " characters. The " << t.oneWay
        << " that glibc encodes only one way, to a code of another character, have no code.\n"

        << "#include \"text/cp932_tables.hpp\"\n\n"
        << "namespace oddsconv::cp932 {\n\n"
        << "constinit const std::uint16_t kEncodePages[][256] = {\n";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        out << "    // page " << p;
        if (p == 0) {
            out << ": no character has a code";
        } else {
            for (std::size_t high = 0; high < 256; ++high) {
                if (pageOf[high] == p)
                    out << ": " << codePoint(static_cast<char32_t>(high << 8)) << '-'
                        << codePoint(static_cast<char32_t>(high << 8 | 0xFF));
            }
        }
        out << "\n    {\n";
        writeValues(out, pages[p], 16, 4, 8);
        out << "    },\n";
    }
    out << "};\n\n"
        << "constinit const std::array<char16_t, 256> kSingleByte = {\n";
    writeValues(out, t.single, 16, 4);
    out << "};\n\n"
        << "constinit const std::array<char16_t, kLeadCount * kTrailCount> kDoubleByte = {\n";
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isCp932LeadByte(static_cast<unsigned char>(lead)))
            continue;
        out << "    // lead " << hex(lead, 2) << ", trails 0x40-0xFC\n";
        const auto row = t.pair.begin() + static_cast<std::ptrdiff_t>(leadRow(lead) * kTrailCount);
        writeValues(out, std::vector<char16_t>(row, row + kTrailCount), 16, 4);
    }
    out << "};\n\n"
        << "constinit const std::array<std::uint8_t, 256> kEncodePage = {\n";
    writeValues(out, pageOf, 16, 2);
    out << "};\n\n"
        << "} // namespace oddsconv::cp932\n";
    return out.str();
}

std::string upperCaseSource(const std::vector<UpperRange>& ranges) {
    std::ostringstream out;
    out << "// Generated by oddsconv-gen-tables from " << icuVersion() << " u_toupper. "
        << kRegenerate << "\n"

        << "#include \"text/upper_case_table.hpp\"\n\n"
        << "namespace oddsconv::upper_case {\n"
        << "namespace {\n\n"
        << "constinit const Range kTable[] = {\n";
    for (const UpperRange& r : ranges) {
        out << "    {" << hex(r.first, 4) << ", " << hex(r.last, 4) << ", " << r.delta << ", "
            << (r.everyOther ? "true" : "false") << "},\n";
    }
    out << "};\n\n"
        << "} // namespace\n\n"
        << "constinit const std::span<const Range> kRanges(kTable);\n\n"
        << "} // namespace oddsconv::upper_case\n";
    return out.str();
}

std::string narrowingSource(const std::vector<Narrowed>& changed) {
    std::ostringstream out;
    out << "// Generated by oddsconv-gen-tables from " << icuVersion() << " transliterator "
        << kTransliteratorId << " and " << glibcVersion() << " iconv CP932. " << kRegenerate << "\n"

        << "#include \"text/narrowing_table.hpp\"\n\n"
        << "namespace oddsconv::narrowing {\n"
        << "namespace {\n\n"
        << "constinit const NarrowedChar kTable[] = {\n";
    for (const Narrowed& n : changed) {
        out << "    {" << hex(n.from, 4) << ", " << hex(n.to[0], 4) << ", "
            << (n.to.size() > 1 ? hex(n.to[1], 4) : "0") << "}, // \"" << utf8(Text(1, n.from))
            << "\" -> \"" << utf8(n.to) << "\"\n";
    }
    out << "};\n\n"
        << "} // namespace\n\n"
        << "constinit const std::span<const NarrowedChar> kNarrowedChars(kTable);\n\n"
        << "} // namespace oddsconv::narrowing\n";
    return out.str();
}

// Writes the file unless it already holds the text (keeps its time for the build).
// Every generated file opens with its "Generated by ...; do not edit." line,
// followed by "// clang-format off", so that formatting the tree leaves it as
// written here.
void writeFile(const fs::path& path, const std::string& body) {
    const std::size_t firstLine = body.find('\n') + 1;
    const std::string text =
        body.substr(0, firstLine) + "// clang-format off\n" + body.substr(firstLine);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream old;
    old << in.rdbuf();
    if (in && old.str() == text) {
        std::printf("unchanged %s (%zu bytes)\n", path.c_str(), text.size());
        return;
    }
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            fail("cannot write " + temporary.string());
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec)
        fail("cannot replace " + path.string() + ": " + ec.message());
    std::printf("wrote %s (%zu bytes)\n", path.c_str(), text.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: oddsconv-gen-tables SOURCE_DIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::error_code ec;
    if (!fs::is_directory(root / "text", ec))
        fail(root.string() + " is not the source folder");
    const Cp932 cp = readCp932();
    const auto upper = readUpperCase();
    const auto narrowing = readNarrowing(cp);
    // Every table is checked before anything is written.
    const std::string cpText = cp932Source(cp);
    const std::string upperText = upperCaseSource(upper);
    const std::string narrowingText = narrowingSource(narrowing);
    writeFile(root / "text/cp932_tables.cpp", cpText);
    writeFile(root / "text/upper_case_table.cpp", upperText);
    writeFile(root / "text/narrowing_table.cpp", narrowingText);
    std::printf("%zu CP932 characters, %zu upper-case ranges, %zu narrowed characters\n",
                cp.characters.size(), upper.size(), narrowing.size());
    return 0;
}
