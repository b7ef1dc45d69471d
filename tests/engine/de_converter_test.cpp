/*
 * Checks convertDE from end to end: a DeSource lays out the bytes of one input, the fixture loads
 * them beside its meetings, and the record found under the expected file name is compared with an
 * ExpectedDe or with slices of it. Source positions count from 1, offsets into the record from 0.
 * The layout and the meetings must be in place before convertDE runs, because they decide how the
 * bytes are read and which name is written. A later conversion under the same name replaces the
 * earlier record.
 */
#include "engine/de_converter.hpp"

#include "odds_fixtures.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace oddsconv {
namespace {

using test::blanks;
using test::ByteImage;
using test::field;
using test::OddsFixture;
using test::sj;
using test::two;

// One runner entry of a DE source file, as bytes.
struct DeEntry {
    std::string head1;
    std::string head2;
    std::string name; // 18 bytes
    std::string text4;
    std::string text2; // SPAT4: 2 bytes; D-net: 1
    std::string text6;
};

// head1 rises by one with every second k: 1 and 2 give " 1", 18 gives " 9". For k = 19 and 20 it
// is three bytes long, and its last byte is covered when head2 is put at p + 2.
DeEntry defaultEntry(int k) {
    return {" " + std::to_string((k + 1) / 2),
            two(k),
            sj(U"ハヤテー　　　　　"),
            "54.0",
            "4 ",
            sj(U"武豊　")};
}

// A DE source file (SPAT4 or D-net positions).
struct DeSource {
    bool dnet = false;
    std::string venue = "26";
    std::string raceNo = "11";
    std::string runnerCount = " 2";
    std::string side = "1";
    std::string sideText = "1400";
    std::string postTime = "1530";
    std::string raceName = sj(U"名古屋大賞典");
    std::string raceName2; // D-net: the part at 104
    std::vector<DeEntry> entries{defaultEntry(1), defaultEntry(2)};
    std::size_t length = 0; // 0: the whole layout

    std::string bytes() const {
        // The header ends at 101 in SPAT4 (38 name bytes from 64) and at 129 in D-net (26 bytes
        // from 104), so the runners start at 102 and 130.
        const std::size_t first = dnet ? 130 : 102;
        const std::size_t step = dnet ? 37 : 35;
        // There is room for 20 runners. The filler '#' stays wherever no field is put, for example
        // at p + 4, so a test can tell when an unread byte gets into the record.
        ByteImage image(first + step * 20, '#');
        image.put(1, std::string(101, ' '));
        image.put(39, venue).put(46, raceNo).put(48, runnerCount).put(50, side);
        image.put(54, sideText).put(59, postTime).put(64, raceName);
        if (dnet) {
            image.put(64, field(28, raceName))
                .put(92, "XXXXXXXXXXXX")
                .put(104, field(26, raceName2));
        } else {
            image.put(64, field(38, raceName));
        }
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const DeEntry& e = entries[k];
            const std::size_t p = first + step * k;
            image.put(p, e.head1).put(p + 2, e.head2).put(p + 5, field(18, e.name));
            // D-net has one byte for text2, at p + 29. The default "4 " has two, so text6 has to
            // be put afterwards to cover the second one at p + 30.
            if (dnet)
                image.put(p + 24, e.text4).put(p + 29, e.text2).put(p + 30, e.text6);
            else
                image.put(p + 23, e.text4).put(p + 27, e.text2).put(p + 29, e.text6);
        }
        return length ? image.bytes().substr(0, length) : image.bytes();
    }
};

// The expected record from the values each field shows.
struct ExpectedDe {
    std::string date = "20261220";
    std::string label = sj(U"名古");
    std::string day = "05";
    std::string kind = "1";
    std::string raceNo = "11";
    std::string postTime = "1530";
    std::string sideMark = sj(U"左　");
    std::string sideText = "1400";
    std::string raceName = field(38, sj(U"名古屋大賞典")) + blanks(18);
    // The members follow the order of the record, with text6 before text2 and text4, unlike
    // DeEntry. The brace lists in the tests depend on this order.
    struct Runner {
        std::string head1, head2, name, text6, text2, text4;
    };
    std::vector<Runner> runners;

    // The header takes 92 bytes, with postTime at 22, sideMark at 26, raceName at 34 and the
    // runner count at 90. A runner takes 30 bytes plus its name, and names differ in length once
    // narrowed, so only the first runner has a fixed offset.
    std::string bytes() const {
        std::string out = field(8, date) + label + "9999" + field(2, day) + "0" + kind +
                          field(2, raceNo) + field(4, postTime) + sideMark + field(4, sideText) +
                          raceName + two(static_cast<int>(runners.size()));
        for (const Runner& r : runners)
            out +=
                r.head1 + r.head2 + "1" + " " + r.name + r.text6 + blanks(12) + r.text2 + r.text4;
        return out;
    }
};

const std::string kHayate = "\xCA\xD4\xC3-     "; // ﾊﾔﾃ- and five blanks: 9 bytes

// The counterpart of defaultEntry for the same k. text2 is given as it stands in the record, two
// bytes wide in both layouts.
ExpectedDe::Runner shownEntry(int k, const std::string& text2 = "4 ") {
    return {" " + std::to_string((k + 1) / 2), two(k), kHayate, sj(U"武豊　"), text2, "54.0"};
}

struct DeConverter : ::testing::Test {
    OddsFixture f;
    void SetUp() override { f.addMeeting("26", "1", "1"); }

    // The result is empty when no record has that name. EXPECT is used because a fatal ASSERT
    // cannot stand in a function that returns a value.
    std::optional<std::string> convert(const DeSource& source,
                                       const std::string& name = "DE-11B.JRA") {
        f.layout = source.dnet ? SourceLayout::Dnet : SourceLayout::Spat4;
        f.load(source.bytes());
        EXPECT_TRUE(convertDE(f.context()).has_value());
        return f.record(name);
    }
};

TEST_F(DeConverter, SpatRecord) {
    DeSource source;
    source.entries[1].name = sj(U"ガッツポーズ");
    source.entries[1].text2 = "10";
    const auto record = convert(source);
    ASSERT_TRUE(record);
    ExpectedDe expected;
    expected.runners = {shownEntry(1), shownEntry(2, "10")};
    // ｶﾞｯﾂﾎﾟ-ｽﾞ and the blanks of the six unused bytes.
    expected.runners[1].name = "\xB6\xDE\xAF\xC2\xCE\xDF-\xBD\xDE" + blanks(6);
    EXPECT_EQ(*record, expected.bytes());
    // Nine double-byte characters narrow to 9 bytes. The second name narrows to 9 as well, since
    // its three voiced kana take two bytes each, and the 6 unused source bytes stay as blanks,
    // which makes 15.
    EXPECT_EQ(record->size(), 92 + (30 + 9) + (30 + 15));
    EXPECT_EQ(record->substr(92, 39), " 1 11 " + kHayate + sj(U"武豊　") + blanks(12) + "4 54.0");
}

TEST_F(DeConverter, DnetRecord) {
    DeSource source;
    source.dnet = true;
    source.raceName = sj(U"浦和記念前半");
    source.raceName2 = sj(U"後半");
    source.entries[0].text2 = "5";
    source.entries[1].text2 = "7";
    const auto record = convert(source);
    ASSERT_TRUE(record);
    ExpectedDe expected;
    // The two name parts, 28 and 26 bytes, are joined without the 12 bytes between them, and 2
    // blanks fill the 56.
    expected.raceName = field(28, source.raceName) + field(26, source.raceName2) + blanks(2);
    // The single text2 byte of D-net gets a "0" after it, so "5" becomes "50".
    expected.runners = {shownEntry(1, "50"), shownEntry(2, "70")};
    EXPECT_EQ(*record, expected.bytes());
    EXPECT_EQ(record->find("XXXX"), std::string::npos);
    EXPECT_EQ(record->find('#'), std::string::npos); // no unread byte reaches it
}

TEST_F(DeConverter, SideMarks) {
    const std::pair<std::string, Text> cases[] = {
        {"1", U"左　"}, {"2", U"右　"}, {"0", U"　　"},
        {"3", U"　　"}, {" ", U"　　"}, {"X", U"　　"},
    };
    // Every pass converts into the same fixture under the same name, so each record read here has
    // replaced the one before. Sides other than "1" and "2" give a blank mark and leave the text
    // after it alone.
    for (const auto& [side, mark] : cases) {
        DeSource source;
        source.side = side;
        const auto record = convert(source);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->substr(26, 4), sj(mark)) << side;
        EXPECT_EQ(record->substr(30, 4), "1400");
    }
}

TEST_F(DeConverter, RunnerCounts) {
    for (int count : {0, 1, 9, 10, 18}) {
        DeSource source;
        source.runnerCount = two(count);
        source.entries.clear();
        ExpectedDe expected;
        for (int k = 1; k <= count; ++k) {
            source.entries.push_back(defaultEntry(k));
            expected.runners.push_back(shownEntry(k));
        }
        const auto record = convert(source);
        ASSERT_TRUE(record) << count;
        EXPECT_EQ(*record, expected.bytes()) << count;
        EXPECT_EQ(record->substr(90, 2), two(count));
        // Each default runner takes 30 + 9 = 39 bytes, so 0 runners give 92 bytes and 18 give 794.
        EXPECT_EQ(record->size(), 92 + 39u * static_cast<std::size_t>(count));
    }
}

TEST_F(DeConverter, CountAboveEighteenWritesEighteenRunners) {
    DeSource source;
    source.runnerCount = "20";
    source.entries.clear();
    ExpectedDe expected;
    // All 20 entries are present in the source, so the limit comes from the converter and not from
    // the end of the file. The count in the record is lowered too, to match the runners written.
    for (int k = 1; k <= 20; ++k) {
        source.entries.push_back(defaultEntry(k));
        if (k <= 18)
            expected.runners.push_back(shownEntry(k));
    }
    const auto record = convert(source);
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, expected.bytes());
    EXPECT_EQ(record->substr(90, 2), "18");
}

TEST_F(DeConverter, SpatRaceNameOfNineteenDoubleByteCharacters) {
    DeSource source;
    // 19 characters of two bytes fill positions 64 to 101 exactly, right up to the first runner at
    // 102.
    source.raceName = sj(U"一二三四五六七八九十一二三四五六七八九");
    ASSERT_EQ(source.raceName.size(), 38u);
    const auto record = convert(source);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->substr(34, 56), source.raceName + blanks(18));
}

TEST_F(DeConverter, FileNamesAndPassingOver) {
    // The name is built from the slot, the kind and the race number as one character: 11 gives B,
    // 07 gives 7, and a blank number gives 0.
    struct Case {
        std::string slot, kind, raceNo, name;
    } cases[] = {{"1", "1", "11", "DE-11B.JRA"},
                 {"3", "2", "07", "DE-327.JRA"},
                 {"1", "1", "  ", "DE-110.JRA"}};
    for (const Case& c : cases) {
        OddsFixture g;
        g.addMeeting("26", c.slot, c.kind);
        DeSource source;
        source.raceNo = c.raceNo;
        g.load(source.bytes());
        ASSERT_TRUE(convertDE(g.context()).has_value());
        EXPECT_EQ(g.outputNames(), std::vector<std::string>{c.name});
    }
    OddsFixture g;
    // A meeting in slot "0" gets no file, and the conversion still succeeds.
    g.addMeeting("26", "0", "1");
    DeSource source;
    g.load(source.bytes());
    EXPECT_TRUE(convertDE(g.context()).has_value());
    source.venue = "56";
    source.length = 39; // the venue code is cut
    // Only the "5" at position 39 is left of the code, so even a meeting for "56" must not match.
    // The names are checked once, after both conversions.
    g.addMeeting("56", "1", "1");
    g.load(source.bytes());
    EXPECT_TRUE(convertDE(g.context()).has_value());
    EXPECT_TRUE(g.outputNames().empty());
}

TEST_F(DeConverter, SameVenueTwiceTakesTheFirstChosenMeeting) {
    OddsFixture g;
    // Both meetings fit the venue code. The second conversion must not move on to slot 2: it
    // writes DE-11B.JRA again, with the first meeting's date and the new post time.
    g.addMeeting("26", "1", "1", "20260101");
    g.addMeeting("26", "2", "1", "20260202");
    DeSource first;
    g.load(first.bytes());
    ASSERT_TRUE(convertDE(g.context()).has_value());
    DeSource second;
    second.postTime = "1645";
    g.load(second.bytes());
    ASSERT_TRUE(convertDE(g.context()).has_value());
    EXPECT_EQ(g.outputNames(), std::vector<std::string>{"DE-11B.JRA"});
    const auto record = g.record("DE-11B.JRA");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->substr(0, 8), "20260101");
    EXPECT_EQ(record->substr(22, 4), "1645");
}

TEST_F(DeConverter, FileEndingInsideTheRunnerBlock) {
    // Runner 2 of 3 is cut after its name; runner 3 lies beyond the end. The
    // fields keep their bytes, filled with blanks.
    DeSource source;
    source.runnerCount = " 3";
    source.entries.push_back(defaultEntry(3));
    // Runner 2 starts at 137 and its name covers 142 to 159, so 159 bytes end just after the name.
    source.length = 102 + 35 + 22;
    const auto record = convert(source);
    ASSERT_TRUE(record);
    ExpectedDe expected;
    expected.runners = {
        shownEntry(1), shownEntry(2), {"  ", "  ", blanks(18), blanks(6), "  ", "    "}};
    expected.runners[1].text6 = blanks(6);
    expected.runners[1].text2 = "  ";
    expected.runners[1].text4 = "    ";
    EXPECT_EQ(*record, expected.bytes());

    // Under D-net the absent byte of entry_text_2 is a blank before its "0".
    source.dnet = true;
    // Runner 2 starts at 167 here, and the file ends at its p + 23, one byte before text4. The
    // slice checked below belongs to runner 3, which is wholly absent.
    source.length = 130 + 37 + 23;
    const auto dnet = convert(source);
    ASSERT_TRUE(dnet);
    EXPECT_EQ(dnet->substr(dnet->size() - 6, 6), " 0    ");

    // A file that ends inside its race name keeps the name's 56 bytes.
    DeSource header;
    header.runnerCount = " 0";
    // Positions 64 to 67 hold four bytes of the name, which is two characters.
    header.length = 67;
    const auto cut = convert(header);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->substr(34, 56), sj(U"名古") + blanks(52));
    EXPECT_EQ(cut->size(), 92u);
}

} // namespace
} // namespace oddsconv
