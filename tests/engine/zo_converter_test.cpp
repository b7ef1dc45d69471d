/*
 * Runs convertZO on ZO source images and compares the record it writes with one assembled
 * separately from the texts each field should show. ZoSource lays out the source bytes, the
 * fixture's convert loads and converts them and fetches the output, and expectedRecord joins an
 * ExpectedHead, a map of runner values and a map of pair values. The maps start from the defaults
 * of ZoSource, and a test changes source and expectation together. A record normally has 827
 * bytes: 142 for the head, 18 places of 18 bytes for runners, 36 pairs of 10 bytes and the closing
 * "E".
 */
#include "engine/zo_converter.hpp"

#include "engine/fixed_text.hpp"
#include "odds_fixtures.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <random>

namespace oddsconv {
namespace {

using test::blanks;
using test::ByteImage;
using test::ExpectedHead;
using test::field;
using test::OddsFixture;
using test::sj;
using test::two;

using Values = std::array<std::string, 3>;

std::string decimal(double v) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%5.1f", v);
    return buffer;
}

// A ZO source file. Unless set, pair i-j holds " ij.5" and runner k the
// values k.1, k.2 and k.3, all of which stay as they are.
struct ZoSource {
    bool dnet = false;
    std::string venue = "26";
    std::string raceNo = "07";
    std::string postTime = "15:30";
    std::string raceName = sj(U"名古屋記念");
    std::string raceName2; // D-net: the part at 113
    std::string runnerCount = " 3";
    std::map<std::pair<int, int>, std::string> pairs;
    std::map<int, Values> runners;
    std::size_t length = 0; // 0: the whole layout

    // Runner numbers up to 8 have one digit each, so the field has five bytes: pair 2-5 gives "
    // 25.5".
    static std::string pairField(int i, int j) {
        return " " + std::to_string(i) + std::to_string(j) + ".5";
    }
    // Runner 3 gives "  3.1", "  3.2" and "  3.3", so a value taken from another runner or another
    // column shows.
    static Values runnerValues(int k) {
        return {decimal(k + 0.1), decimal(k + 0.2), decimal(k + 0.3)};
    }

    std::string bytes() const {
        const std::size_t s = dnet ? 32 : 0;
        ByteImage image(1000 + s);
        test::putRaceHeader(image, dnet, venue, raceNo, postTime, raceName, raceName2);
        if (dnet)
            image.put(101, "XXXXXXXXXXXX"); // never read
        image.put(174 + s, runnerCount);
        // The 36 pairs, which include i-i, follow one another in steps of five bytes: 1-1 at 176,
        // 2-2 at 176 + 8 * 5 = 216, and 8-8 ends at 355 (D-net: 32 further on).
        std::size_t p = 176 + s;
        for (int i = 1; i <= 8; ++i) {
            for (int j = i; j <= 8; ++j, p += 5) {
                auto it = pairs.find({i, j});
                image.put(p, it != pairs.end() ? it->second : pairField(i, j));
            }
        }
        for (int k = 1; k <= 18; ++k) {
            auto it = runners.find(k);
            const Values v = it != runners.end() ? it->second : runnerValues(k);
            // An entry has 17 bytes, the runner number and three values of five. Runner 18 starts
            // at 676 + 17 * 17 = 965 and ends at 981, inside the 1000 bytes. All 18 are filled in
            // whatever the count is, so a record that shows too many runners is noticed.
            image.put(676 + s + 17 * static_cast<std::size_t>(k - 1), two(k) + v[0] + v[1] + v[2]);
        }
        return length ? image.bytes().substr(0, length) : image.bytes();
    }
};

// The record as its layout table gives it, from the values each field shows.
std::string expectedRecord(const ExpectedHead& head, const std::map<int, Values>& runners,
                           const std::map<std::pair<int, int>, std::string>& pairs) {
    std::string out = head.bytes();
    for (int k = 1; k <= head.runnerCount; ++k) {
        const Values& v = runners.at(k);
        // One digit more than in the source: "0", the number and the three values make 18 bytes.
        out += "0" + two(k) + field(5, v[0]) + field(5, v[1]) + field(5, v[2]);
    }
    // The places of missing runners are blank, so the pairs start at 142 + 18 * 18 = 466 for every
    // count. The count in the head must not exceed 18, or the unsigned product becomes huge.
    out += blanks(18 * static_cast<std::size_t>(18 - head.runnerCount));
    for (int i = 1; i <= 8; ++i) {
        for (int j = i; j <= 8; ++j)
            out += "0 " + std::to_string(i) + "-" + std::to_string(j) + field(5, pairs.at({i, j}));
    }
    return out + "E";
}

// What the default source values show in the record.
std::map<int, Values> defaultRunners() {
    // All 18 runners are present, so the at() in expectedRecord finds an entry for every count up
    // to 18.
    std::map<int, Values> r;
    for (int k = 1; k <= 18; ++k)
        r[k] = ZoSource::runnerValues(k);
    return r;
}
std::map<std::pair<int, int>, std::string> defaultPairs() {
    std::map<std::pair<int, int>, std::string> p;
    for (int i = 1; i <= 8; ++i) {
        for (int j = i; j <= 8; ++j)
            p[{i, j}] = ZoSource::pairField(i, j);
    }
    return p;
}

ExpectedHead headOf(int runners, const std::string& raceName = sj(U"名古屋記念")) {
    ExpectedHead head;
    // The name's 38 bytes and 18 blanks fill the 56 bytes of the race name in the record.
    head.raceName = field(38, raceName) + blanks(18);
    head.runnerCount = runners;
    return head;
}

struct ZoConverter : ::testing::Test {
    OddsFixture f;
    // Slot 2 and kind 1 give the "21" in the default output name ZO-217.JRA; the 7 is the race
    // number.
    void SetUp() override { f.addMeeting("26", "2", "1"); }

    std::optional<std::string> convert(const ZoSource& source,
                                       const std::string& name = "ZO-217.JRA") {
        // The layout has to follow the source, because D-net moves the runner count and both
        // blocks by 32 bytes.
        f.layout = source.dnet ? SourceLayout::Dnet : SourceLayout::Spat4;
        f.load(source.bytes());
        EXPECT_TRUE(convertZO(f.context()).has_value());
        return f.record(name);
    }
};

TEST_F(ZoConverter, WorkedEntriesAndTheOddsRule) {
    ZoSource source;
    source.runners[3] = {"  2.5", "  1.1", "  114"};
    source.pairs[{2, 5}] = " 12.3";
    // The cases of the odds rule, in pair cells and in the runner values.
    const std::pair<std::string, std::string> rule[] = {
        {" 12.3", " 12.3"}, {"999.9", "999.9"}, {"  123", "123.0"}, {"   12", " 12.0"},
        {"    5", "    5"}, {"     ", "     "}, {" 1234", "234.0"},
    };
    std::map<int, Values> shown = defaultRunners();
    std::map<std::pair<int, int>, std::string> pairs = defaultPairs();
    // The seven cases go into pairs 1-1 to 1-7.
    for (int n = 0; n < 7; ++n) {
        source.pairs[{1, n + 1}] = rule[n].first;
        pairs[{1, n + 1}] = rule[n].second;
    }
    // Runners 1 and 2 take the cases again, apart from the first, so the rule is seen to work on
    // the runner values too.
    source.runners[1] = {rule[2].first, rule[3].first, rule[6].first};
    shown[1] = {rule[2].second, rule[3].second, rule[6].second};
    source.runners[2] = {rule[4].first, rule[5].first, rule[1].first};
    shown[2] = {rule[4].second, rule[5].second, rule[1].second};
    shown[3] = {"  2.5", "  1.1", "114.0"};
    pairs[{2, 5}] = " 12.3";

    const auto record = convert(source);
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, expectedRecord(headOf(3), shown, pairs));
    EXPECT_EQ(record->size(), 827u);
    // Runner 3 is the third entry, two entries of 18 bytes after the start at offset 142.
    EXPECT_EQ(record->substr(142 + 36, 18), "0 3  2.5  1.1114.0");
    // Pair 2-5 is the 12th pair entry: 1-1..1-8, 2-2, 2-3, 2-4, 2-5.
    EXPECT_EQ(record->substr(466 + 11 * 10, 10), "0 2-5 12.3");
    EXPECT_EQ(record->substr(466, 10), "0 1-1 12.3");
    // Pair 8-8 is the last of the 36 entries, and its ten bytes end right before the "E".
    EXPECT_EQ(record->substr(466 + 35 * 10, 10), "0 8-8 88.5");
    EXPECT_EQ(record->back(), 'E');
}

TEST_F(ZoConverter, RunnerCounts) {
    for (int count : {0, 1, 9, 10, 18}) {
        ZoSource source;
        source.runnerCount = two(count);
        const auto record = convert(source);
        ASSERT_TRUE(record) << count;
        EXPECT_EQ(*record, expectedRecord(headOf(count), defaultRunners(), defaultPairs()))
            << count;
        // The length does not change with the count, as unused places are blank.
        EXPECT_EQ(record->size(), 827u) << count;
        EXPECT_EQ(record->substr(140, 2), two(count));
    }
    // Runner 9 and runner 10 as the 10-runner record writes them.
    ZoSource ten;
    ten.runnerCount = "10";
    const auto record = convert(ten);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->substr(142 + 8 * 18, 3), "0 9");
    EXPECT_EQ(record->substr(142 + 9 * 18, 3), "010");
    // The source holds values for runner 11, yet its place stays blank because the count is 10.
    EXPECT_EQ(record->substr(142 + 10 * 18, 18), blanks(18));
}

TEST_F(ZoConverter, CountAboveEighteenWritesEighteenRunners) {
    for (const std::string count : {"19", "25", "99"}) {
        ZoSource source;
        source.runnerCount = count;
        const auto record = convert(source);
        ASSERT_TRUE(record);
        EXPECT_EQ(*record, expectedRecord(headOf(18), defaultRunners(), defaultPairs())) << count;
    }
    // A count without digits reads as 0.
    ZoSource letters;
    // The sign makes the field read as 0, not as 5, and the record shows that as " 0".
    letters.runnerCount = "-5";
    const auto record = convert(letters);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->substr(140, 2), " 0");
}

TEST_F(ZoConverter, DnetPositionsAndRaceNameSplice) {
    ZoSource source;
    source.dnet = true;
    source.raceName = sj(U"第１０回浦和記念競走　Ａ１"); // 26 bytes of the 28
    source.raceName2 = sj(U"後半の名前");
    source.runnerCount = " 2";
    source.runners[2] = {"  2.5", "  1.1", "  114"};
    const auto record = convert(source);
    ASSERT_TRUE(record);

    ExpectedHead head;
    // Both parts are padded to their own widths, 28 and 26, before they are joined, so the second
    // starts at the same offset however short the first is; two blanks complete the 56 bytes.
    head.raceName = field(28, source.raceName) + field(26, source.raceName2) + blanks(2);
    head.runnerCount = 2;
    std::map<int, Values> shown = defaultRunners();
    shown[2] = {"  2.5", "  1.1", "114.0"};
    EXPECT_EQ(*record, expectedRecord(head, shown, defaultPairs()));
    // The marker bytes stand at 101-112, just before the second part of the name, and must not
    // slip into the spliced name.
    EXPECT_EQ(record->find("XXXX"), std::string::npos);
}

TEST_F(ZoConverter, SpatRaceNameOfNineteenDoubleByteCharacters) {
    ZoSource source;
    source.raceName = sj(U"一二三四五六七八九十一二三四五六七八九");
    // 38 bytes fill the whole field, so the last character would be cut if the field were read one
    // byte short.
    ASSERT_EQ(source.raceName.size(), 38u);
    const auto record = convert(source);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->substr(48, 56), source.raceName + blanks(18));
    EXPECT_EQ(record->size(), 827u);
}

TEST_F(ZoConverter, FileNames) {
    // The digits after the dash are slot, kind and race, the race as one character: 10 gives A, 12
    // gives C and a blank number gives 0.
    struct Case {
        std::string slot, kind, raceNo, name;
    } cases[] = {
        {"2", "1", "07", "ZO-217.JRA"},
        {"1", "1", "12", "ZO-11C.JRA"},
        {"3", "2", "10", "ZO-32A.JRA"},
        {"1", "1", "  ", "ZO-110.JRA"},
    };
    for (const Case& c : cases) {
        OddsFixture fixture;
        fixture.addMeeting("26", c.slot, c.kind);
        ZoSource source;
        source.raceNo = c.raceNo;
        fixture.load(source.bytes());
        ASSERT_TRUE(convertZO(fixture.context()).has_value());
        EXPECT_EQ(fixture.outputNames(), std::vector<std::string>{c.name});
    }
}

TEST_F(ZoConverter, FilesOfNoChosenMeetingArePassedOver) {
    OddsFixture g;
    // All three files go through one fixture, so the single check at the end covers them together.
    g.addMeeting("26", "0", "1"); // read but not chosen
    g.addMeeting("56", "1", "1");
    ZoSource source;
    g.load(source.bytes());
    EXPECT_TRUE(convertZO(g.context()).has_value());
    source.venue = "99";
    g.load(source.bytes());
    EXPECT_TRUE(convertZO(g.context()).has_value());
    // Shorter than 56 bytes: the venue code is incomplete.
    source.venue = "56";
    // Venue 56 belongs to a chosen meeting here, so the cut after the first byte of the code is
    // the one reason to pass the file over.
    source.length = 55;
    g.load(source.bytes());
    EXPECT_TRUE(convertZO(g.context()).has_value());
    EXPECT_TRUE(g.outputNames().empty());
}

TEST_F(ZoConverter, SameVenueTwiceTakesTheFirstChosenMeeting) {
    OddsFixture g;
    // Both meetings are chosen and differ in slot and date, so the output name and the first eight
    // bytes of the record tell which one was taken.
    g.addMeeting("26", "1", "1", "20260101", "01");
    g.addMeeting("26", "2", "1", "20260202", "02");
    ZoSource first;
    g.load(first.bytes());
    ASSERT_TRUE(convertZO(g.context()).has_value());
    ZoSource second;
    second.postTime = "16:45";
    g.load(second.bytes());
    ASSERT_TRUE(convertZO(g.context()).has_value());
    EXPECT_EQ(g.outputNames(), std::vector<std::string>{"ZO-117.JRA"});
    const auto record = g.record("ZO-117.JRA");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->substr(0, 8), "20260101");
    EXPECT_EQ(record->substr(43, 5), "16:45"); // the later file replaced the earlier
}

TEST_F(ZoConverter, FileEndingInsideItsBlocks) {
    // Runner 3 of 3 is cut after three bytes of its first value.
    ZoSource runners;
    runners.runners[3] = {"  2.5", "  1.1", "  114"};
    // Runner 3 starts at 676 + 34 = 710 and its first value at 712. The length comes to 714, which
    // leaves "  2" of that value.
    runners.length = 676 + 17 * 2 + 2 + 3 - 1;
    auto record = convert(runners);
    ASSERT_TRUE(record);
    std::map<int, Values> shown = defaultRunners();
    shown[3] = {"  2", "", ""};
    EXPECT_EQ(*record, expectedRecord(headOf(3), shown, defaultPairs()));

    // The pair block ends after one byte of pair 2-4 (the 11th field); every
    // runner value lies beyond the end.
    ZoSource pairs;
    pairs.pairs[{2, 4}] = "7.5  ";
    // Ten whole pairs fill bytes 176-225, and byte 226 is the first of pair 2-4. The runner count
    // at 174 is still there, so three runners are written, with empty values.
    pairs.length = 175 + 10 * 5 + 1;
    record = convert(pairs);
    ASSERT_TRUE(record);
    std::map<std::pair<int, int>, std::string> cells = defaultPairs();
    // The map runs in the order 1-1, 1-2, ..., 8-8, which is the order in the file, so counting
    // entries finds the first ten. Pair 2-4 has to be set after the loop, which empties it.
    int n = 0;
    for (auto& [pair, cell] : cells)
        cell = n++ < 10 ? cell : "";
    cells[{2, 4}] = "7";
    std::map<int, Values> empty;
    for (int k = 1; k <= 18; ++k)
        empty[k] = {"", "", ""};
    EXPECT_EQ(*record, expectedRecord(headOf(3), empty, cells));
    EXPECT_EQ(record->size(), 827u);

    // A file that ends inside the race name keeps the name's 56 bytes.
    ZoSource header;
    header.length = 80;
    record = convert(header);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->size(), 827u);
    EXPECT_EQ(record->substr(48, 56), sj(U"名古屋記念") + blanks(56 - 10));
    // The count stands at byte 174, beyond the end, and reads as 0.
    EXPECT_EQ(record->substr(140, 2), " 0");
}

TEST_F(ZoConverter, RaceNoIsTheFirstTwoCharactersFromItsPosition) {
    // A double-byte character at bytes 63-64 is decoded whole: the record
    // carries "1Ａ", where the two bytes alone would end in half a character.
    ZoSource source;
    source.raceNo = "1" + sj(U"Ａ");
    source.postTime = "";
    f.addMeeting("56", "1", "1");
    source.venue = "56";
    const auto record = convert(source, "ZO-111.JRA");
    ASSERT_TRUE(record);
    // The race number takes three bytes here, so the "0" after it stands at offset 43 instead of
    // 42.
    EXPECT_EQ(record->substr(40, 4), "1" + sj(U"Ａ") + "0");
}

// The first two characters from race_no_pos to the end of the file, for
// bytes of every kind around the field.
TEST_F(ZoConverter, RaceNoMatchesTheDecodeToTheEnd) {
    // The fixed seed gives the same 200 rounds on each run, so a round named in a failure can be
    // repeated.
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        std::string bytes = ZoSource().bytes();
        // Indexes 61 to 65 are bytes 62-66. Each becomes, by an even chance, a byte from 0x80 up
        // or a digit, which mixes whole, broken and single-byte characters around the field.
        for (std::size_t i = 61; i < 66; ++i)
            bytes[i] =
                static_cast<char>(random() % 2 ? 0x80 + random() % 0x80 : 0x30 + random() % 10);
        f.load(bytes);
        // Without a length, takeField reads on to the end of the file, so a character that starts
        // in the field is not cut in half.
        const Text whole = f.image.takeField(62);
        const Text expected = fixedWidth(whole.substr(0, 2), 2);
        ASSERT_TRUE(convertZO(f.context()).has_value());
        const auto names = f.outputNames();
        // The output name can vary with the random race number, so the test takes whichever single
        // file is there instead of naming it.
        ASSERT_EQ(names.size(), 1u);
        const auto record = f.record(names[0]);
        ASSERT_TRUE(record);
        // Two characters may encode to a different number of bytes from round to round, so the
        // compared length comes from the expected text.
        ASSERT_EQ(record->substr(40, encodeCp932(expected).size()), encodeCp932(expected)) << round;
        // Without this the next round could find two outputs and fail the check for exactly one.
        std::filesystem::remove(f.destPath / names[0]);
    }
}

} // namespace
} // namespace oddsconv
