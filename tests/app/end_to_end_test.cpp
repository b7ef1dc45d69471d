// oddsconv-cli run on whole generated SPAT4 and D-net source folders. Every
// output file is compared byte for byte with a record that this test builds
// itself from the source bytes and the record layouts below, without the
// engine's readers, converters or record helpers. Shift_JIS text is made by
// the system's own converter: ICU's on Linux, Windows' code page 932 there.
// On Windows (under Wine) this is the proof that the .exe writes the same
// bytes as the Linux build.
#include "cli_runner.hpp"
#include "engine/test_support.hpp"
#include "tools/sample_data.hpp"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// ---------------------------------------------------------------------------
// Byte and text rules

#ifdef _WIN32
// Shift_JIS bytes of UTF-8 text, through Windows' code page 932.
Bytes sjis(std::string_view utf8) {
    const std::wstring wide = platform::toWide(fromUtf8(utf8));
    const int wideLength = static_cast<int>(wide.size());
    BOOL defaulted = FALSE;
    const int length = ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength,
                                             nullptr, 0, nullptr, &defaulted);
    Bytes out(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, out.data(), length,
                          nullptr, &defaulted);
    EXPECT_FALSE(defaulted) << utf8;
    return out;
}
#else
// Shift_JIS bytes of UTF-8 text, through ICU's Windows code page 932.
Bytes sjis(std::string_view utf8) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-31j", &status);
    Bytes out(static_cast<std::size_t>(text.length()) * 2 + 8, '\0');
    const int32_t length = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                                           text.getBuffer(), text.length(), &status);
    ucnv_close(converter);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}
#endif

// The first `count` characters of UTF-8 text (all of it when shorter).
std::string firstChars(std::string_view utf8, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < utf8.size() && seen < count; ++seen) {
        ++end;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            ++end;
    }
    return std::string(utf8.substr(0, end));
}

// Bytes at a 1-based position: fewer at the end of the file, none beyond it.
Bytes take(const Bytes& image, std::size_t position, std::size_t length) {
    if (position > image.size())
        return {};
    return image.substr(position - 1, length);
}

// Cut to the width or padded on the right with blanks.
Bytes fixed(Bytes text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Blanks ignored; the digits up to the first other character; 0 without digits.
int readNumber(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A blank and the digit below 10, else the number.
Bytes twoChars(int n) {
    return n < 10 ? " " + std::to_string(n) : std::to_string(n);
}

// The race number of a file name: upper-case hexadecimal, no leading zeros.
Bytes raceHex(const Bytes& raceNo) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(readNumber(raceNo)));
    return buffer;
}

// An odds field kept when its second-to-last character is "." or a blank,
// else its first two characters dropped and ".0" appended.
Bytes normalizeOdds(const Bytes& field) {
    if (field.size() < 2) {
        ADD_FAILURE() << "odds field \"" << field << "\" too short";
        return field;
    }
    const char c = field[field.size() - 2];
    return c == '.' || c == ' ' ? field : field.substr(2) + ".0";
}

// A wide-odds field: the first character dropped and ".0" appended unless the
// second-to-last is "." or a blank; then right-aligned in six.
Bytes normalizeWideOdds(const Bytes& field) {
    if (field.size() < 2) {
        ADD_FAILURE() << "wide-odds field \"" << field << "\" too short";
        return field;
    }
    const char c = field[field.size() - 2];
    Bytes s = c == '.' || c == ' ' ? field : field.substr(1) + ".0";
    return s.size() < 6 ? Bytes(6 - s.size(), ' ') + s : s;
}

// The race code of a guideline's race field value.
Bytes raceCode(int v) {
    if (v == 0)
        return "00";
    if ((v & 16) == 0)
        return "07";
    return (v & 64) != 0 ? "31" : "15";
}

// Index of pair i-j (i < j <= 16) in the quinella and wide-odds blocks.
std::size_t pairIndex16(int i, int j) {
    return static_cast<std::size_t>(16 * (i - 1) - i * (i - 1) / 2 + (j - i - 1));
}

// ---------------------------------------------------------------------------
// Venue labels: the six venues registered on the program's first start

constexpr std::array<std::pair<const char*, const char*>, 6> kBuiltInVenues{{
    {"26", "名古屋"},
    {"56", "浦和"},
    {"57", "船橋"},
    {"61", "大井"},
    {"62", "川崎"},
    {"66", "笠松"},
}};

// The first two characters of the registered name of the code, compared as
// numbers, or 公営.
Bytes venueLabel(const Bytes& code) {
    std::string label = "公営";
    for (const auto& [registered, name] : kBuiltInVenues) {
        if (readNumber(registered) == readNumber(code))
            label = firstChars(name, 2);
    }
    return sjis(label);
}

// ---------------------------------------------------------------------------
// Runner-name narrowing: the full-width characters of the generated names
// and their half-width forms (voiced kana become two half-width characters).

constexpr std::pair<const char*, const char*> kNarrowForms[] = {
    {"　", " "},  {"ア", "ｱ"},  {"ィ", "ｨ"},  {"イ", "ｲ"},  {"ウ", "ｳ"},  {"ェ", "ｪ"},
    {"エ", "ｴ"},  {"オ", "ｵ"},  {"カ", "ｶ"},  {"ガ", "ｶﾞ"}, {"キ", "ｷ"},  {"ク", "ｸ"},
    {"グ", "ｸﾞ"}, {"ゴ", "ｺﾞ"}, {"サ", "ｻ"},  {"シ", "ｼ"},  {"ジ", "ｼﾞ"}, {"ス", "ｽ"},
    {"ゼ", "ｾﾞ"}, {"タ", "ﾀ"},  {"ダ", "ﾀﾞ"}, {"ッ", "ｯ"},  {"ツ", "ﾂ"},  {"テ", "ﾃ"},
    {"ト", "ﾄ"},  {"ド", "ﾄﾞ"}, {"ハ", "ﾊ"},  {"バ", "ﾊﾞ"}, {"パ", "ﾊﾟ"}, {"ビ", "ﾋﾞ"},
    {"ブ", "ﾌﾞ"}, {"プ", "ﾌﾟ"}, {"ベ", "ﾍﾞ"}, {"ホ", "ﾎ"},  {"ボ", "ﾎﾞ"}, {"ポ", "ﾎﾟ"},
    {"ミ", "ﾐ"},  {"ム", "ﾑ"},  {"メ", "ﾒ"},  {"ャ", "ｬ"},  {"ヤ", "ﾔ"},  {"ョ", "ｮ"},
    {"ラ", "ﾗ"},  {"リ", "ﾘ"},  {"ル", "ﾙ"},  {"レ", "ﾚ"},  {"ロ", "ﾛ"},  {"ワ", "ﾜ"},
    {"ン", "ﾝ"},  {"ヴ", "ｳﾞ"}, {"ー", "ｰ"},
};

// After narrowing, the half-width prolonged sound mark becomes "-".
constexpr std::pair<const char*, const char*> kAfterNarrowing[] = {{"ｰ", "-"}};

bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Full-width katakana (83 40 to 83 96) and the prolonged sound mark (81 5B).
bool isFullWidthKatakana(const Bytes& ch) {
    if (ch.size() != 2)
        return false;
    const auto lead = static_cast<unsigned char>(ch[0]);
    const auto trail = static_cast<unsigned char>(ch[1]);
    return (lead == 0x83 && trail >= 0x40 && trail <= 0x96) || (lead == 0x81 && trail == 0x5B);
}

// The characters of Shift_JIS bytes, one or two bytes each.
std::vector<Bytes> sjisChars(const Bytes& bytes) {
    std::vector<Bytes> chars;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n =
            isLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        chars.push_back(bytes.substr(i, n));
        i += n;
    }
    return chars;
}

// Full-width forms narrowed, then the prolonged sound mark replaced.
Bytes narrowName(const Bytes& field) {
    static const auto tables = [] {
        std::pair<std::map<Bytes, Bytes>, std::map<Bytes, Bytes>> t;
        for (const auto& [wide, narrow] : kNarrowForms)
            t.first[sjis(wide)] = sjis(narrow);
        for (const auto& [from, to] : kAfterNarrowing)
            t.second[sjis(from)] = sjis(to);
        return t;
    }();
    Bytes narrowed;
    for (const Bytes& ch : sjisChars(field)) {
        if (const auto it = tables.first.find(ch); it != tables.first.end()) {
            narrowed += it->second;
        } else {
            if (isFullWidthKatakana(ch))
                ADD_FAILURE() << "katakana missing from the narrowing table: " << ch;
            narrowed += ch;
        }
    }
    Bytes out;
    for (const Bytes& ch : sjisChars(narrowed)) {
        const auto it = tables.second.find(ch);
        out += it != tables.second.end() ? it->second : ch;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Record assembly: a record is a table of fields, each with its width in bytes
// (0 where it varies) and the source of its bytes.

template <typename Context> struct Field {
    const char* name;
    std::size_t width;
    std::function<Bytes(const Context&)> source;
};

template <typename Context>
Bytes assemble(const std::vector<Field<Context>>& fields, const Context& context) {
    Bytes out;
    for (const Field<Context>& field : fields) {
        const Bytes bytes = field.source(context);
        if (field.width != 0 && bytes.size() != field.width)
            ADD_FAILURE() << field.name << " has " << bytes.size() << " bytes, not " << field.width;
        out += bytes;
    }
    return out;
}

auto literal(Bytes text) {
    return [text](const auto&) { return text; };
}
auto blanks(std::size_t count) {
    return literal(Bytes(count, ' '));
}
auto zeros(std::size_t count) {
    return literal(Bytes(count, '0'));
}

// ---------------------------------------------------------------------------
// Guideline files and the meeting table

constexpr int kSpat4 = 0; // layout index: SPAT4
constexpr int kDnet = 1;  // layout index: D-net

struct GuidelinePositions {
    std::size_t length;
    std::size_t date;
    std::size_t dateLength;
    const char* datePrefix;
    std::size_t venue, round, day, kind;
    std::size_t races; // race r at races + 4 (r - 1)
};
constexpr GuidelinePositions kGuideline[] = {
    {1038, 39, 6, "20", 154, 157, 159, 161, 163}, // SPAT4
    {1041, 39, 8, "", 157, 160, 162, 164, 166},   // D-net
};

struct Meeting {
    Bytes venue, label, date, round, day, kind, raceBets;
    Bytes slot; // "1" to "3"
};

Meeting readGuideline(const Bytes& image, int layout) {
    const GuidelinePositions& g = kGuideline[layout];
    EXPECT_EQ(take(image, 1, 2), "22");
    EXPECT_EQ(image.size(), g.length);
    Meeting m;
    m.venue = fixed(take(image, g.venue, 2), 2);
    m.label = venueLabel(m.venue);
    m.date = fixed(g.datePrefix + take(image, g.date, g.dateLength), 8);
    m.round = fixed(take(image, g.round, 2), 2);
    m.day = fixed(take(image, g.day, 2), 2);
    m.kind = fixed(take(image, g.kind, 1), 1);
    m.raceBets = "1";
    for (std::size_t r = 1; r <= 12; ++r)
        m.raceBets += raceCode(readNumber(take(image, g.races + 4 * (r - 1), 4)));
    return m;
}

auto meetingField(Bytes Meeting::*member) {
    return [member](const auto& c) { return c.meeting->*member; };
}

struct MeetingContext {
    const Meeting* meeting;
};

// The meeting file UY-A/B/C.JRA.
const std::vector<Field<MeetingContext>> kMeetingRecord{
    {"meet_date", 8, meetingField(&Meeting::date)},
    {"zeros", 50, zeros(50)},
    {"slot_digit", 1, meetingField(&Meeting::slot)},
    {"blank", 1, blanks(1)},
    {"9999", 4, literal("9999")},
    {"meet_day", 2, meetingField(&Meeting::day)},
    {"0", 1, literal("0")},
    {"meet_kind", 1, meetingField(&Meeting::kind)},
    {"race_bets", 25, meetingField(&Meeting::raceBets)},
    {"venue_label", 4, meetingField(&Meeting::label)},
    {"zeros", 50, zeros(50)},
};

// ---------------------------------------------------------------------------
// ZO and UO files: the shared record head

struct HeadPositions {
    std::size_t raceNo, postTime, raceName, runnerCount, venue;
};
constexpr HeadPositions kZoHead[] = {{62, 64, 69, 174, 55}, {66, 68, 73, 206, 59}};
constexpr HeadPositions kUoHead[] = {{62, 64, 69, 161, 55}, {66, 68, 73, 193, 59}};
constexpr std::size_t kZoPairBlock[] = {176, 208};
constexpr std::size_t kZoRunnerBlock[] = {676, 708};
constexpr std::size_t kUoQuinellaBlock[] = {163, 195};
constexpr std::size_t kJoPairBlock = 163;

// A race name: SPAT4 one run of 38 bytes, D-net two runs with 12 unread bytes
// between them; then blanks, 56 bytes in all.
struct NamePart {
    std::size_t offset, length;
};
const std::vector<NamePart> kRaceNameParts[] = {{{0, 38}}, {{0, 28}, {40, 26}}};
constexpr std::size_t kRaceNameBlanks[] = {18, 2};

Bytes raceName(const Bytes& image, int layout, std::size_t position) {
    Bytes out;
    for (const NamePart& part : kRaceNameParts[layout])
        out += take(image, position + part.offset, part.length);
    return out + Bytes(kRaceNameBlanks[layout], ' ');
}

struct OddsContext {
    const Meeting* meeting;
    const Bytes* image;
    int layout;
    HeadPositions head;
    int runners;
    const Bytes* jo; // wide-odds companion, or null
};

const std::vector<Field<OddsContext>> kOddsRecordHead{
    {"meet_date", 8, meetingField(&Meeting::date)},
    {"blanks", 20, blanks(20)},
    {"venue label", 4,
     [](const OddsContext& c) { return venueLabel(take(*c.image, c.head.venue, 2)); }},
    {"9999", 4, literal("9999")},
    {"meet_day", 2, meetingField(&Meeting::day)},
    {"0", 1, literal("0")},
    {"meet_kind", 1, meetingField(&Meeting::kind)},
    {"race_no", 2, [](const OddsContext& c) { return fixed(take(*c.image, c.head.raceNo, 2), 2); }},
    {"0", 1, literal("0")},
    {"post_time", 5, [](const OddsContext& c) { return take(*c.image, c.head.postTime, 5); }},
    {"race_name", 56,
     [](const OddsContext& c) { return raceName(*c.image, c.layout, c.head.raceName); }},
    {"blanks", 36, blanks(36)},
    {"runner_count", 2, [](const OddsContext& c) { return twoChars(c.runners); }},
};

// ---------------------------------------------------------------------------
// ZO record

struct ZoRunner {
    const Bytes* image;
    std::size_t entry; // first byte of the runner's 17-byte entry
    int k;
};
auto runnerOdds(std::size_t offset) {
    return [offset](const ZoRunner& r) {
        return fixed(normalizeOdds(take(*r.image, r.entry + offset, 5)), 5);
    };
}
const std::vector<Field<ZoRunner>> kZoRunnerEntry{
    {"0", 1, literal("0")},
    {"runner number", 2, [](const ZoRunner& r) { return twoChars(r.k); }},
    {"odds_value_1", 5, runnerOdds(2)},
    {"odds_value_2", 5, runnerOdds(7)},
    {"odds_value_3", 5, runnerOdds(12)},
};

struct ZoPair {
    const Bytes* image;
    std::size_t field; // first byte of the pair's 5-byte field
    int i, j;
};
const std::vector<Field<ZoPair>> kZoPairEntry{
    {"0 ", 2, literal("0 ")},
    {"i", 1, [](const ZoPair& p) { return std::to_string(p.i); }},
    {"-", 1, literal("-")},
    {"j", 1, [](const ZoPair& p) { return std::to_string(p.j); }},
    {"cell", 5,
     [](const ZoPair& p) { return fixed(normalizeOdds(take(*p.image, p.field, 5)), 5); }},
};

Bytes zoRunnerEntries(const OddsContext& c) {
    Bytes out;
    for (int k = 1; k <= 18; ++k) {
        const std::size_t entry = kZoRunnerBlock[c.layout] + 17 * static_cast<std::size_t>(k - 1);
        out +=
            k <= c.runners ? assemble(kZoRunnerEntry, ZoRunner{c.image, entry, k}) : Bytes(18, ' ');
    }
    return out;
}

Bytes zoPairEntries(const OddsContext& c) {
    Bytes out;
    std::size_t field = kZoPairBlock[c.layout];
    for (int i = 1; i <= 8; ++i) {
        for (int j = i; j <= 8; ++j, field += 5)
            out += assemble(kZoPairEntry, ZoPair{c.image, field, i, j});
    }
    return out;
}

const std::vector<Field<OddsContext>> kZoRecordTail{
    {"runner entries", 18 * 18, zoRunnerEntries},
    {"pair entries", 36 * 10, zoPairEntries},
    {"E", 1, literal("E")},
};

// ---------------------------------------------------------------------------
// UO record

struct UoPair {
    const OddsContext* file;
    int i, j;
};
auto wideOdds(std::size_t offset) {
    return [offset](const UoPair& p) {
        if (p.file->jo == nullptr)
            return Bytes("     0");
        return fixed(normalizeWideOdds(
                         take(*p.file->jo, kJoPairBlock + 10 * pairIndex16(p.i, p.j) + offset, 5)),
                     6);
    };
}
const std::vector<Field<UoPair>> kUoPairElement{
    {"00", 2, literal("00")},
    {"i", 2, [](const UoPair& p) { return twoChars(p.i); }},
    {"-", 1, literal("-")},
    {"j", 2, [](const UoPair& p) { return twoChars(p.j); }},
    {"quinella", 6,
     [](const UoPair& p) {
         const std::size_t field = kUoQuinellaBlock[p.file->layout] + 6 * pairIndex16(p.i, p.j);
         return fixed(normalizeOdds(take(*p.file->image, field, 6)), 6);
     }},
    {"low", 6, wideOdds(0)},
    {"high", 6, wideOdds(5)},
};

Bytes uoPairElements(const OddsContext& c) {
    Bytes out;
    for (int i = 1; i < c.runners; ++i) {
        for (int j = i + 1; j <= c.runners; ++j)
            out += assemble(kUoPairElement, UoPair{&c, i, j});
    }
    return out;
}

const std::vector<Field<OddsContext>> kUoRecordTail{
    {"11", 2, literal("11")},
    {"pair elements", 0, uoPairElements},
    {"E", 1, literal("E")},
};

// ---------------------------------------------------------------------------
// DE record

struct DePositions {
    std::size_t raceNo, postTime, raceName, runnerCount, side, sideText, venue;
    std::size_t runnerBlock, text6Offset, text4Offset, text2Offset, entryStep;
    std::size_t text2Length;
    const char* text2Suffix;
};
constexpr DePositions kDe[] = {
    {46, 59, 64, 48, 50, 54, 39, 102, 29, 23, 27, 35, 2, ""},  // SPAT4
    {46, 59, 64, 48, 50, 54, 39, 130, 30, 24, 29, 37, 1, "0"}, // D-net
};

struct DeContext {
    const Meeting* meeting;
    const Bytes* image;
    int layout;
    int runners;
};

struct DeRunner {
    const Bytes* image;
    const DePositions* pos;
    std::size_t entry; // first byte of the runner's entry
};
auto entryText(std::size_t offset, std::size_t length) {
    return [offset, length](const DeRunner& r) { return take(*r.image, r.entry + offset, length); };
}
const std::vector<Field<DeRunner>> kDeRunnerEntry{
    {"entry_head_1", 2, entryText(0, 2)},
    {"entry_head_2", 2, entryText(2, 2)},
    {"1", 1, literal("1")},
    {"blank", 1, blanks(1)},
    {"entry_name", 0,
     [](const DeRunner& r) { return narrowName(take(*r.image, r.entry + 5, 18)); }},
    {"entry_text_6", 6,
     [](const DeRunner& r) { return take(*r.image, r.entry + r.pos->text6Offset, 6); }},
    {"blanks", 12, blanks(12)},
    {"entry_text_2", 2,
     [](const DeRunner& r) {
         return take(*r.image, r.entry + r.pos->text2Offset, r.pos->text2Length) +
                r.pos->text2Suffix;
     }},
    {"entry_text_4", 4,
     [](const DeRunner& r) { return take(*r.image, r.entry + r.pos->text4Offset, 4); }},
};

// Side digit 1 or 2, anything else a pair of ideographic spaces.
Bytes sideMark(int digit) {
    return sjis(digit == 1 ? "左　" : digit == 2 ? "右　" : "　　");
}

Bytes deRunnerEntries(const DeContext& c) {
    const DePositions& pos = kDe[c.layout];
    Bytes out;
    for (int k = 1; k <= c.runners; ++k) {
        const std::size_t entry = pos.runnerBlock + pos.entryStep * static_cast<std::size_t>(k - 1);
        out += assemble(kDeRunnerEntry, DeRunner{c.image, &pos, entry});
    }
    return out;
}

auto deAt(std::size_t DePositions::*position, std::size_t length) {
    return [position, length](const DeContext& c) {
        return take(*c.image, kDe[c.layout].*position, length);
    };
}
const std::vector<Field<DeContext>> kDeRecord{
    {"meet_date", 8, meetingField(&Meeting::date)},
    {"venue label", 4,
     [](const DeContext& c) { return venueLabel(take(*c.image, kDe[c.layout].venue, 2)); }},
    {"9999", 4, literal("9999")},
    {"meet_day", 2, meetingField(&Meeting::day)},
    {"0", 1, literal("0")},
    {"meet_kind", 1, meetingField(&Meeting::kind)},
    {"race_no", 2,
     [](const DeContext& c) { return fixed(take(*c.image, kDe[c.layout].raceNo, 2), 2); }},
    {"post_time", 4, deAt(&DePositions::postTime, 4)},
    {"side_mark", 4,
     [](const DeContext& c) { return sideMark(readNumber(deAt(&DePositions::side, 1)(c))); }},
    {"side_text", 4, deAt(&DePositions::sideText, 4)},
    {"race_name", 56,
     [](const DeContext& c) { return raceName(*c.image, c.layout, kDe[c.layout].raceName); }},
    {"runner_count", 2, [](const DeContext& c) { return twoChars(c.runners); }},
    {"runner entries", 0, deRunnerEntries},
};

// ---------------------------------------------------------------------------
// The expected destination folder

using Folder = std::map<std::string, Bytes>; // file name to bytes

template <typename Context>
Bytes concatenate(std::initializer_list<const std::vector<Field<Context>>*> tables,
                  const Context& context) {
    Bytes out;
    for (const auto* table : tables)
        out += assemble(*table, context);
    return out;
}

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

struct ExpectedRun {
    Folder files;
    std::map<std::string, int> runners; // "ZO2607" etc. to the runner count read
};

// Converts the source folder the way the layouts describe: every guideline
// file (one to three, all converted, in name order), then every ZO, UO and DE
// file of a chosen meeting.
ExpectedRun expectedOutput(const fs::path& source, int layout) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(source))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());

    std::vector<Meeting> meetings;
    for (const std::string& name : names) {
        if (upper(name).starts_with("UY-"))
            meetings.push_back(readGuideline(test::readBytes(source / name), layout));
    }
    EXPECT_EQ(meetings.size(), 3u);

    ExpectedRun run;
    for (std::size_t i = 0; i < meetings.size(); ++i) {
        meetings[i].slot = std::to_string(i + 1);
        const std::string file = std::string("UY-") + static_cast<char>('A' + i) + ".JRA";
        run.files[file] = assemble(kMeetingRecord, MeetingContext{&meetings[i]}) + "\r\n";
    }
    auto findMeeting = [&](const Bytes& code) -> const Meeting* {
        for (const Meeting& m : meetings) {
            if (m.venue == code)
                return &m;
        }
        return nullptr;
    };

    for (const std::string& name : names) {
        const std::string kind = upper(name.substr(0, 2));
        if (kind != "ZO" && kind != "UO" && kind != "DE")
            continue;
        const Bytes image = test::readBytes(source / name);
        Bytes record;
        Bytes raceNo;
        const Meeting* meeting = nullptr;
        int runners = 0;
        if (kind == "DE") {
            const DePositions& pos = kDe[layout];
            meeting = findMeeting(take(image, pos.venue, 2));
            raceNo = fixed(take(image, pos.raceNo, 2), 2);
            runners = readNumber(take(image, pos.runnerCount, 2));
            if (meeting != nullptr)
                record = assemble(kDeRecord, DeContext{meeting, &image, layout, runners});
        } else {
            const HeadPositions head = kind == "ZO" ? kZoHead[layout] : kUoHead[layout];
            meeting = findMeeting(take(image, head.venue, 2));
            raceNo = fixed(take(image, head.raceNo, 2), 2);
            runners = readNumber(take(image, head.runnerCount, 2));
            Bytes jo;
            const fs::path joPath = source / ("JO" + name.substr(2));
            const bool hasJo = layout == kSpat4 && fs::exists(joPath);
            if (hasJo)
                jo = test::readBytes(joPath);
            const OddsContext c{meeting, &image, layout, head, runners, hasJo ? &jo : nullptr};
            if (meeting != nullptr)
                record = kind == "ZO" ? concatenate({&kOddsRecordHead, &kZoRecordTail}, c)
                                      : concatenate({&kOddsRecordHead, &kUoRecordTail}, c);
        }
        run.runners[kind + name.substr(2, 4)] = runners;
        if (meeting == nullptr)
            continue; // a venue of no chosen meeting gives no file
        const std::string file =
            kind + "-" + meeting->slot + meeting->kind + raceHex(raceNo) + ".JRA";
        EXPECT_FALSE(run.files.contains(file)) << file << " expected twice";
        run.files[file] = record + "\r\n";
    }
    return run;
}

// ---------------------------------------------------------------------------
// Running the program

using test::runCli;
using Result = test::CliResult;

std::string printable(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out;
}

::testing::AssertionResult sameBytes(const Bytes& expected, const Bytes& actual) {
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const auto at = static_cast<std::size_t>(
        std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end()).first -
        expected.begin());
    const std::size_t from = at < 8 ? 0 : at - 8;
    return ::testing::AssertionFailure()
           << "first difference at byte " << at + 1 << " (lengths " << expected.size() << " and "
           << actual.size() << ")\n  expected from byte " << from + 1 << ": \""
           << printable(std::string_view(expected).substr(from, 40)) << "\"\n  actual   from byte "
           << from + 1 << ": \"" << printable(std::string_view(actual).substr(from, 40)) << "\"";
}

struct Case {
    const char* name;
    sample::Layout layout;
    const char* mode;
    std::uint64_t seed;
    const char* sourceFolder; // below a temporary folder, UTF-8
    const char* destFolder;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.mode << " seed " << c.seed;
}

class EndToEnd : public ::testing::TestWithParam<Case> {};

TEST_P(EndToEnd, EveryOutputFileMatchesTheRecordLayouts) {
    const Case& c = GetParam();
    const int layout = c.layout == sample::Layout::Spat4 ? kSpat4 : kDnet;
    test::TempFolder work; // a fresh current folder: the built-in venues get registered
    test::TempFolder sourceRoot;
    test::TempFolder destRoot;
    auto below = [](const test::TempFolder& root, const char* folder) {
        return *folder == '\0' ? root.path() : root / folder;
    };
    const fs::path source = below(sourceRoot, c.sourceFolder);
    const fs::path dest = below(destRoot, c.destFolder);
    fs::create_directories(source);
    fs::create_directories(dest);
    const sample::Options options{c.layout, 3, 12, c.seed};
    ASSERT_TRUE(sample::writeSampleFolder(source, options).has_value());

    const Result r = runCli(work.path(), {"--mode", c.mode, "--source", test::pathArgument(source),
                                          "--dest", test::pathArgument(dest), "--yes"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("変換しました。\n3場 (26,56,57) ﾌｧｲﾙ 111 (変更 111) 削除 0 "))
        << r.out;
    EXPECT_EQ(r.err, "");

    const ExpectedRun expected = expectedOutput(source, layout);

    // The reading above agrees with what the generator planned: three files
    // per race of every meeting, with the planned runner counts.
    const std::vector<sample::RacePlan> plans = sample::racePlans(options);
    ASSERT_EQ(plans.size(), 36u);
    EXPECT_EQ(expected.files.size(), 3 + 3 * plans.size());
    for (const sample::RacePlan& plan : plans) {
        char race[8];
        std::snprintf(race, sizeof race, "%02d", plan.race);
        for (const char* kind : {"ZO", "UO", "DE"}) {
            const std::string key = kind + plan.venue + race;
            ASSERT_TRUE(expected.runners.contains(key)) << key;
            EXPECT_EQ(expected.runners.at(key), plan.runners) << key;
        }
    }

    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(dest))
        written.insert(entry.path().filename().string());
    std::set<std::string> names;
    for (const auto& [name, bytes] : expected.files)
        names.insert(name);
    EXPECT_EQ(written, names);

    for (const auto& [name, bytes] : expected.files) {
        SCOPED_TRACE(name);
        if (written.contains(name)) {
            EXPECT_TRUE(sameBytes(bytes, test::readBytes(dest / name)));
        }
    }
}

// Japanese folder names, with blanks, in both arguments: the names pass
// through the command line, the paths and the listing unharmed.
INSTANTIATE_TEST_SUITE_P(
    Layouts, EndToEnd,
    ::testing::Values(Case{"spat4", sample::Layout::Spat4, "spat4", 7, "", ""},
                      Case{"dnet", sample::Layout::Dnet, "dnet", 20, "", ""},
                      Case{"spat4_japanese_folders", sample::Layout::Spat4, "spat4", 11,
                           "変換元/オッズ", "変換先 ﾌｫﾙﾀﾞ/オッズ"}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

} // namespace
} // namespace oddsconv
