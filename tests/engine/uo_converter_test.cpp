/*
 * Runs convertUO on UO source images built in memory and compares the written record, byte for
 * byte, with one put together independently from the same values. UoSource yields the image; the
 * fixture's convert loads it under the matching layout, converts it and reads the named output
 * back; expectedRecord builds the counterpart from an ExpectedHead and three functions that give
 * each pair's text. JoSource makes the companion file with the low and high wide odds, which has
 * to be in the source folder before convert runs, because the converter finds it there by the UO
 * file's name.
 */
#include "engine/uo_converter.hpp"

#include "odds_fixtures.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>

namespace oddsconv {
namespace {

using test::blanks;
using test::ByteImage;
using test::ExpectedHead;
using test::field;
using test::OddsFixture;
using test::sj;
using test::two;

using Pair = std::pair<int, int>;
using PairText = std::function<std::string(int, int)>;

std::string format(const char* pattern, double v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, pattern, v);
    return buffer;
}

// Ordinal of pair i-j (i < j <= 16) in the quinella block and the JO file.
std::size_t pairOrdinal(int i, int j) {
    // The rows before i hold 15, 14, ... pairs, which add up to 16 (i - 1) - i (i - 1) / 2; the
    // last term is the place within row i. Pair 1-2 gives 0, pair 2-3 gives 16 - 1 + 0 = 15 and
    // pair 15-16 gives 224 - 105 + 0 = 119.
    return static_cast<std::size_t>(16 * (i - 1) - i * (i - 1) / 2 + (j - i - 1));
}

// Default quinella field of pair i-j: "%6.1f" of (100 i + j) / 10, which the
// odds rule keeps as it is.
std::string quinellaField(int i, int j) {
    // No two pairs share a value, so a field taken from the wrong place shows: 1-2 is "  10.2",
    // 2-3 is "  20.3" and 15-16 is " 151.6".
    return format("%6.1f", (100 * i + j) / 10.0);
}

// A UO source file (SPAT4 positions; D-net 4 bytes further on for the header
// and 32 for the count and the block).
struct UoSource {
    bool dnet = false;
    std::string venue = "26";
    std::string raceNo = "07";
    std::string postTime = "15:30";
    std::string raceName = sj(U"ワイド特別");
    std::string raceName2;
    std::string runnerCount = " 2";
    std::map<Pair, std::string> quinella;
    std::size_t length = 0; // 0: the whole layout

    std::string bytes() const {
        const std::size_t s = dnet ? 32 : 0;
        // Pair 15-16 ends at byte 163 + 6 * 119 + 5 = 882, so 900 bytes hold the whole block with
        // some blanks after it.
        ByteImage image(900 + s);
        test::putRaceHeader(image, dnet, venue, raceNo, postTime, raceName, raceName2);
        image.put(161 + s, runnerCount);
        for (int i = 1; i <= 15; ++i) {
            for (int j = i + 1; j <= 16; ++j) {
                auto it = quinella.find({i, j});
                // An override should have six bytes: a shorter one leaves blanks behind it, a
                // longer one runs into the bytes of the next pair.
                image.put(163 + s + 6 * pairOrdinal(i, j),
                          it != quinella.end() ? it->second : quinellaField(i, j));
            }
        }
        // The cut comes after all fields are put, so a short file is an exact prefix of the whole
        // one and its fields keep their positions.
        return length ? image.bytes().substr(0, length) : image.bytes();
    }
};

// A JO file: pair i-j holds the low value "%5.1f" of 10 i + j / 10 and the
// high value 100 i + j as a whole number; `low` and `high` override pairs.
struct JoSource {
    std::map<Pair, std::string> low;
    std::map<Pair, std::string> high;

    static std::string lowField(int i, int j) { return format("%5.1f", 10 * i + j / 10.0); }
    static std::string highField(int i, int j) { return format("%5.0f", 100.0 * i + j); }
    // What the wide-odds rule makes of the defaults.
    static std::string lowShown(int i, int j) { return " " + lowField(i, j); }
    // The whole number gains ".0" and is right-aligned in six: pair 1-2 is "  102" in the file and
    // " 102.0" in the record. Pair 15-16 gives "1516.0", which fills the field and needs no
    // blanks; a longer number would make the unsigned subtraction wrap.
    static std::string highShown(int i, int j) {
        const std::string n = std::to_string(100 * i + j) + ".0";
        return blanks(6 - n.size()) + n;
    }

    std::string bytes() const {
        ByteImage image(1400);
        for (int i = 1; i <= 15; ++i) {
            for (int j = i + 1; j <= 16; ++j) {
                auto l = low.find({i, j});
                auto h = high.find({i, j});
                // Ten bytes a pair, five for the low value and five for the high one: pair 1-2
                // takes bytes 163-172 and pair 15-16 bytes 1353-1362.
                image.put(163 + 10 * pairOrdinal(i, j),
                          (l != low.end() ? l->second : lowField(i, j)) +
                              (h != high.end() ? h->second : highField(i, j)));
            }
        }
        return image.bytes();
    }
};

const PairText kNone = [](int, int) { return std::string("     0"); };
// The source block ends with runner 16 but the record can name runners 17 and 18, whose pairs show
// no odds. Testing j is enough because i < j.
const PairText kDefaultQuinella = [](int i, int j) {
    return j <= 16 ? quinellaField(i, j) : std::string("     0");
};
const PairText kDefaultLow = [](int i, int j) {
    return j <= 16 ? JoSource::lowShown(i, j) : std::string("     0");
};
const PairText kDefaultHigh = [](int i, int j) {
    return j <= 16 ? JoSource::highShown(i, j) : std::string("     0");
};

// The record as its layout table gives it.
std::string expectedRecord(const ExpectedHead& head, const PairText& quinella, const PairText& low,
                           const PairText& high) {
    // Each element has 25 bytes: seven for "00", the two runners and the dash, then three values
    // of six. With 0 or 1 runner the loops add nothing, which leaves the 142-byte head, "11" and
    // "E", 145 bytes in all.
    std::string out = head.bytes() + "11";
    for (int i = 1; i < head.runnerCount; ++i) {
        for (int j = i + 1; j <= head.runnerCount; ++j)
            out += "00" + two(i) + "-" + two(j) + field(6, quinella(i, j)) + field(6, low(i, j)) +
                   field(6, high(i, j));
    }
    return out + "E";
}

// The race name must stay equal to the default in UoSource. Its 38 bytes and the 18 blanks make up
// the 56 bytes that the name takes in the head.
ExpectedHead uoHeadOf(int runners) {
    ExpectedHead head;
    head.raceName = field(38, sj(U"ワイド特別")) + blanks(18);
    head.runnerCount = runners;
    return head;
}

// The meeting set up here has venue 26, slot 2 and kind 1, which is why race 7 comes out as
// UO-217.JRA.
struct UoConverter : ::testing::Test {
    OddsFixture f;
    void SetUp() override { f.addMeeting("26", "2", "1"); }

    void putJo(const std::string& name, const JoSource& jo = {}) {
        test::writeBytes(f.sourcePath / name, jo.bytes());
    }

    // The file name serves to find the companion; the output name follows from the meeting and the
    // race number inside the source, so a test that changes raceNo must pass the matching output.
    // A failed conversion is reported here, and callers assert the optional before using it.
    std::optional<std::string> convert(const UoSource& source,
                                       const std::string& fileName = "UO2607.pat",
                                       const std::string& output = "UO-217.JRA") {
        f.layout = source.dnet ? SourceLayout::Dnet : SourceLayout::Spat4;
        f.load(source.bytes());
        EXPECT_TRUE(convertUO(f.context(), fromUtf8(fileName)).has_value());
        return f.record(output);
    }
};

TEST_F(UoConverter, WorkedPairElementWithWideOdds) {
    JoSource jo;
    jo.low[{1, 2}] = "  3.4";
    jo.high[{1, 2}] = "  5.6";
    putJo("JO2607.pat", jo);
    UoSource source;
    source.quinella[{1, 2}] = "  12.3";
    const auto record = convert(source);
    ASSERT_TRUE(record);
    // 142 bytes of head, "11", one element of 25 bytes and "E" make 170; the element therefore
    // starts at offset 144.
    ASSERT_EQ(record->size(), 170u);
    EXPECT_EQ(record->substr(142, 2), "11");
    EXPECT_EQ(record->substr(144, 25), "00 1- 2  12.3   3.4   5.6");
    EXPECT_EQ(*record, uoHeadOf(2).bytes() + "11" + "00 1- 2  12.3   3.4   5.6" + "E");
}

TEST_F(UoConverter, DnetElementsCarryNoWideOdds) {
    // With a companion in place, a converter that did read it would show its values instead of "
    // 0".
    putJo("JO2607.pat"); // never looked at under D-net
    UoSource source;
    source.dnet = true;
    source.raceName = sj(U"前半の名前");
    source.raceName2 = sj(U"後半");
    source.runnerCount = "10";
    source.quinella[{1, 2}] = "  12.3";
    const auto record = convert(source);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->substr(144, 25), "00 1- 2  12.3     0     0");
    ExpectedHead head;
    // Under D-net the name comes in two parts of 28 and 26 bytes; two blanks fill up the 56.
    head.raceName = field(28, source.raceName) + field(26, source.raceName2) + blanks(2);
    head.runnerCount = 10;
    const PairText q = [](int i, int j) {
        return i == 1 && j == 2 ? "  12.3" : quinellaField(i, j);
    };
    EXPECT_EQ(*record, expectedRecord(head, q, kNone, kNone));
    // The last element is pair 9-10; pairs with 10 carry it in two digits.
    EXPECT_EQ(record->substr(record->size() - 26, 7), "00 9-10");
    // Pair 1-2 is element 0, so pair 1-10 is element 8.
    EXPECT_EQ(record->substr(144 + 8 * 25, 7), "00 1-10");
}

TEST_F(UoConverter, RunnerCounts) {
    putJo("JO2607.pat");
    // These counts cover a record without pairs, the step from one digit to two, and 16, the last
    // runner with odds in the source: 120 pairs, 145 + 25 * 120 = 3145 bytes.
    for (int count : {0, 1, 2, 9, 10, 16}) {
        UoSource source;
        source.runnerCount = two(count);
        const auto record = convert(source);
        ASSERT_TRUE(record) << count;
        const std::size_t pairs = count < 2 ? 0 : static_cast<std::size_t>(count * (count - 1) / 2);
        EXPECT_EQ(record->size(), 145 + 25 * pairs) << count;
        EXPECT_EQ(*record,
                  expectedRecord(uoHeadOf(count), kDefaultQuinella, kDefaultLow, kDefaultHigh))
            << count;
    }
}

TEST_F(UoConverter, RunnersSeventeenAndEighteenHaveNoOdds) {
    putJo("JO2607.pat");
    for (const std::string count : {"17", "18", "19", "40"}) {
        UoSource source;
        source.runnerCount = count;
        const auto record = convert(source);
        ASSERT_TRUE(record) << count;
        // Counts above 18 are held to 18, which gives 153 pairs and 145 + 25 * 153 = 3970 bytes;
        // 17 is kept as it is and gives 136 pairs.
        const int shown = count == "17" ? 17 : 18;
        EXPECT_EQ(*record,
                  expectedRecord(uoHeadOf(shown), kDefaultQuinella, kDefaultLow, kDefaultHigh))
            << count;
        EXPECT_EQ(record->size(), 145 + 25u * static_cast<std::size_t>(shown * (shown - 1) / 2));
    }
    UoSource eighteen;
    eighteen.runnerCount = "18";
    const auto record = convert(eighteen);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->substr(record->size() - 26, 25), "0017-18     0     0     0");
}

TEST_F(UoConverter, QuinellaValuesFollowTheOddsRule) {
    // A whole number of two digits or more gets ".0" and the last six characters stay: "  1234"
    // becomes "1234.0", and "123456" loses its first two digits. A value with a period, a single
    // digit and blanks are left alone.
    const std::pair<std::string, std::string> rule[] = {
        {"  12.3", "  12.3"}, {" 123.4", " 123.4"}, {"  1234", "1234.0"}, {"    10", "  10.0"},
        {"     5", "     5"}, {"      ", "      "}, {"123456", "3456.0"},
    };
    UoSource source;
    // The seven cases go into pairs 1-2 to 1-8, so eight runners are needed for all of them to be
    // written.
    source.runnerCount = " 8";
    std::map<Pair, std::string> shown;
    for (int n = 0; n < 7; ++n) {
        source.quinella[{1, n + 2}] = rule[n].first;
        shown[{1, n + 2}] = rule[n].second;
    }
    const auto record = convert(source);
    ASSERT_TRUE(record);
    const PairText q = [&](int i, int j) {
        auto it = shown.find({i, j});
        return it != shown.end() ? it->second : quinellaField(i, j);
    };
    // No companion was put into the folder, hence kNone for both wide values.
    EXPECT_EQ(*record, expectedRecord(uoHeadOf(8), q, kNone, kNone));
}

TEST_F(UoConverter, OnlyTheRaceWithACompanionShowsWideOdds) {
    putJo("JO2607.pat");
    UoSource first;
    first.runnerCount = " 4";
    auto record = convert(first, "UO2607.pat");
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, expectedRecord(uoHeadOf(4), kDefaultQuinella, kDefaultLow, kDefaultHigh));

    UoSource second = first;
    // The second race has no companion of its own. Wide odds left over from the first conversion
    // in the same fixture would show up here.
    second.raceNo = "08";
    record = convert(second, "UO2608.pat", "UO-218.JRA");
    ASSERT_TRUE(record);
    ExpectedHead head = uoHeadOf(4);
    head.raceNo = "08";
    EXPECT_EQ(*record, expectedRecord(head, kDefaultQuinella, kNone, kNone));
}

TEST_F(UoConverter, CompanionOfALowerCaseName) {
    putJo("jo2607.pat");
    const auto record = convert(UoSource{}, "uo2607.pat");
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, expectedRecord(uoHeadOf(2), kDefaultQuinella, kDefaultLow, kDefaultHigh));
}

TEST_F(UoConverter, UnreadableCompanionStopsOnlyARaceThatIsWritten) {
    // The object must outlive both conversions below, since the file stays unreadable only as long
    // as it exists.
    const test::UnreadableFile unreadable(f.sourcePath / "JO2607.pat");
    if (!unreadable.made())
        GTEST_SKIP() << "no unreadable file available";
    UoSource source;
    // The steps of convert are written out because that helper expects success. A companion that
    // exists but cannot be read has to fail the conversion, name the JO file in the error and
    // leave no output behind.
    f.load(source.bytes());
    const ConvertResult result = convertUO(f.context(), U"UO2607.pat");
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().action, FileAction::Read);
    EXPECT_EQ(result.error().path, f.sourcePath / "JO2607.pat");
    EXPECT_TRUE(f.outputNames().empty());

    // A meeting that was not chosen: passed over before its wide odds matter.
    source.venue = "56";
    // Slot "0" marks a meeting that is not chosen. The unreadable file is still there, so success
    // shows that the meeting is checked before the companion is read.
    f.addMeeting("56", "0", "1");
    f.load(source.bytes());
    EXPECT_TRUE(convertUO(f.context(), U"UO2607.pat").has_value());
    EXPECT_TRUE(f.outputNames().empty());
}

TEST_F(UoConverter, FileNamesAndPassingOver) {
    struct Case {
        std::string slot, kind, raceNo, name;
    } cases[] = {{"2", "1", "07", "UO-217.JRA"}, {"1", "1", "11", "UO-11B.JRA"}};
    for (const Case& c : cases) {
        // A fixture for each case keeps the list of outputs to that case's one file.
        OddsFixture g;
        g.addMeeting("26", c.slot, c.kind);
        UoSource source;
        source.raceNo = c.raceNo;
        g.load(source.bytes());
        // The source name stays UO2607.pat while race 11 gives the digit B, so the output name
        // comes from the bytes of the file and not from its name.
        ASSERT_TRUE(convertUO(g.context(), U"UO2607.pat").has_value());
        EXPECT_EQ(g.outputNames(), std::vector<std::string>{c.name});
    }
    OddsFixture g;
    g.addMeeting("26", "0", "1");
    UoSource source;
    g.load(source.bytes());
    EXPECT_TRUE(convertUO(g.context(), U"UO2607.pat").has_value());
    source.length = 55;
    g.load(source.bytes());
    EXPECT_TRUE(convertUO(g.context(), U"UO2607.pat").has_value());
    EXPECT_TRUE(g.outputNames().empty());
}

TEST_F(UoConverter, RaceNoIsTheTwoBytesAtItsPosition) {
    // Unlike the ZO record, the UO record takes bytes 62-63 alone: a
    // double-byte character at 63-64 leaves its first byte.
    UoSource source;
    source.raceNo = "1" + sj(U"Ａ");
    // With an empty post time, putRaceHeader has no text for that field that could disturb the
    // three bytes of the race number.
    source.postTime = "";
    const auto record = convert(source, "UO2601.pat", "UO-211.JRA");
    ASSERT_TRUE(record);
    // The literal is split because a hex escape takes in every hex digit after it: "\x820" would
    // be one character.
    EXPECT_EQ(record->substr(40, 3), "1\x82"
                                     "0");
}

TEST_F(UoConverter, FileEndingInsideTheQuinellaBlock) {
    // 877 bytes: pair 15-16 (bytes 877-882) keeps one byte.
    UoSource source;
    source.runnerCount = "16";
    source.quinella[{15, 16}] = "9     ";
    // Pair 14-16 has ordinal 118 and takes bytes 871-876, so it is the last pair that is still
    // whole, and the odds rule applies to it in full.
    source.quinella[{14, 16}] = "  1234";
    source.length = 877;
    auto record = convert(source);
    ASSERT_TRUE(record);
    PairText q = [](int i, int j) {
        if (i == 15)
            return std::string("9");
        return i == 14 && j == 16 ? std::string("1234.0") : quinellaField(i, j);
    };
    EXPECT_EQ(*record, expectedRecord(uoHeadOf(16), q, kNone, kNone));

    // Cut inside pair 2-3 (bytes 253-258) after three bytes: the rule applies
    // to what is there; every later pair reads empty, six blanks.
    source.length = 255;
    record = convert(source);
    ASSERT_TRUE(record);
    // The expected "  2" below is the first three bytes of this default, so the default is pinned
    // first.
    ASSERT_EQ(quinellaField(2, 3), "  20.3");
    q = [](int i, int j) {
        // Row 1 fills bytes 163-252 and lies wholly before the cut.
        if (i == 1)
            return quinellaField(i, j);
        return std::string(i == 2 && j == 3 ? "  2" : "");
    };
    EXPECT_EQ(*record, expectedRecord(uoHeadOf(16), q, kNone, kNone));
    // The length of the record depends on the runner count alone: all 120 pairs are written
    // although the file holds 15 of them whole.
    EXPECT_EQ(record->size(), 145 + 25u * 120);
}

} // namespace
} // namespace oddsconv
