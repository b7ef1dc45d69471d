/*
 * Checks the wide odds in two stages: readWideOdds, which turns the bytes of a JO file into a
 * table of low and high values for each pair, and loadWideOdds, which finds the companion of a UO
 * name in the source folder and reads it. joFile builds an image in which every pair has its own
 * values, and LoadFixture writes such images to disk. The outcomes to keep apart are an absent
 * companion, which gives a table full of kNoOdds, a short one, which gives blanks, and an
 * unreadable one, which is an error.
 */
#include "engine/wide_odds.hpp"

#include "odds_fixtures.hpp"

#include <gtest/gtest.h>

#include <cstdio>

namespace oddsconv {
namespace {

using test::ByteImage;
using test::OddsFixture;

// First byte of the record of pair i-j in a JO file.
std::size_t recordByte(int i, int j) {
    // Ten bytes a pair, with the pairs ordered 1-2 to 1-16, 2-3 and so on. The rows before i hold
    // 16 (i - 1) - i (i - 1) / 2 pairs: for 2-3 that is 15, so its record starts at 163 + 150 =
    // 313. It holds for i < j <= 16.
    return 163 + 10 * static_cast<std::size_t>(16 * (i - 1) - i * (i - 1) / 2 + (j - i - 1));
}

// A JO file whose pair n (0 for 1-2, 119 for 15-16) holds a low value with a
// period and a three-digit high value: "%5.1f" stays (right-aligned in six),
// "  1nn" becomes " 1nn.0".
std::string lowField(int n) {
    // n = 0 gives "  1.0" and n = 119 gives " 12.9", five characters throughout.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%5.1f", 1.0 + n / 10.0);
    return buffer;
}
std::string highField(int n) {
    // With n from 0 to 119 the number runs from 100 to 219, so it keeps three digits and the field
    // its five bytes.
    return "  " + std::to_string(100 + n);
}

std::string joFile(std::size_t length = 1400) {
    // The '#' filling makes a byte read from outside the pair records visible in the result. A
    // length from 162 up works: the records are put in order without gaps, so each put lengthens
    // an image that is too short, and the final substr cuts it back. Below 162 the first put would
    // lie beyond the end and throw.
    ByteImage image(length, '#');
    int n = 0;
    for (int i = 1; i <= 15; ++i) {
        for (int j = i + 1; j <= 16; ++j, ++n)
            image.put(recordByte(i, j), lowField(n) + highField(n));
    }
    return image.bytes().substr(0, length);
}

TEST(WideOdds, PairRecordsStandAtTheirBytes) {
    EXPECT_EQ(recordByte(1, 2), 163u);
    EXPECT_EQ(recordByte(1, 16), 303u);
    EXPECT_EQ(recordByte(2, 3), 313u);
    EXPECT_EQ(recordByte(15, 16), 1353u);

    ByteImage image(1400, ' ');
    image.put(163, " 12.3").put(168, "  1.5");   // 1-2: bytes 163-167 and 168-172
    image.put(303, " 1234").put(308, "   10");   // 1-16
    image.put(313, "    5").put(318, "98765");   // 2-3
    image.put(1353, "  7.7").put(1358, "999.9"); // 15-16
    image.put(1363, "  1.1  2.2");               // after the pair area: no effect
    const WideOddsTable table = readWideOdds(SourceImage(image.bytes()));
    EXPECT_EQ(table.low(1, 2).view(), U"  12.3");
    EXPECT_EQ(table.high(1, 2).view(), U"   1.5");
    EXPECT_EQ(table.low(1, 16).view(), U"1234.0");
    EXPECT_EQ(table.high(1, 16).view(), U"  10.0");
    EXPECT_EQ(table.low(2, 3).view(), U"     5");
    // "98765" becomes "98765.0", of which the last six characters are kept.
    EXPECT_EQ(table.high(2, 3).view(), U"8765.0");
    EXPECT_EQ(table.low(15, 16).view(), U"   7.7");
    EXPECT_EQ(table.high(15, 16).view(), U" 999.9");
    // Entries no file fills keep "     0": runners 17 and 18, the diagonal, i > j.
    for (int k = 1; k <= 18; ++k) {
        EXPECT_EQ(table.low(k, 17).view(), kNoOdds);
        EXPECT_EQ(table.high(k, 18).view(), kNoOdds);
        EXPECT_EQ(table.low(17, k).view(), kNoOdds);
        EXPECT_EQ(table.low(k, k).view(), kNoOdds);
        EXPECT_EQ(table.high(k, k).view(), kNoOdds);
    }
    EXPECT_EQ(table.low(2, 1).view(), kNoOdds);
    // Runner numbers outside 1 to 18 must be answered with kNoOdds as well.
    EXPECT_EQ(table.low(0, 5).view(), kNoOdds);
    EXPECT_EQ(table.high(19, 20).view(), kNoOdds);
}

TEST(WideOdds, EveryPairTakesItsOwnRecord) {
    const WideOddsTable table = readWideOdds(SourceImage(joFile()));
    // n has to advance in the same order as in joFile. Since no two pairs share a value, a record
    // read one place off fails at the first pair.
    int n = 0;
    for (int i = 1; i <= 15; ++i) {
        for (int j = i + 1; j <= 16; ++j, ++n) {
            ASSERT_EQ(table.low(i, j).view(), fromUtf8(" " + lowField(n))) << i << "-" << j;
            ASSERT_EQ(table.high(i, j).view(), fromUtf8(" " + std::to_string(100 + n) + ".0"))
                << i << "-" << j;
        }
    }
}

TEST(WideOdds, ShortFileGivesShortFieldsRightAligned) {
    // 1358 bytes: pair 15-16 keeps a low field of five bytes and a high field
    // of one; 1352 bytes: pair 15-16 has no byte at all.
    const WideOddsTable cut = readWideOdds(SourceImage(joFile(1358)));
    EXPECT_EQ(cut.low(15, 16).view(), fromUtf8(" " + lowField(119)));
    // The one byte left of the high field is the first of "  219", a blank, so the field shows
    // blanks; the next check puts a digit there.
    EXPECT_EQ(cut.high(15, 16).view(), U"      ");
    EXPECT_EQ(cut.high(14, 16).view(), U" 218.0");

    std::string bytes = joFile(1358);
    // Index 1357 is byte 1358, the last one of the file. A lone digit gets no ".0".
    bytes[1357] = '7';
    EXPECT_EQ(readWideOdds(SourceImage(bytes)).high(15, 16).view(), U"     7");

    const WideOddsTable none = readWideOdds(SourceImage(joFile(1352)));
    EXPECT_EQ(none.low(15, 16).view(), U"      ");
    EXPECT_EQ(none.high(15, 16).view(), U"      ");
    // An empty file still counts as read, so its fields are blank and not kNoOdds.
    EXPECT_EQ(readWideOdds(SourceImage(std::string())).low(1, 2).view(), U"      ");
}

struct LoadFixture : OddsFixture {
    void putJo(const std::string& name, const std::string& bytes) {
        test::writeBytes(sourcePath / name, bytes);
    }
};

TEST(WideOdds, CompanionIsTheUoNameWithJo) {
    EXPECT_EQ(wideOddsPath("/src", U"UO2607.pat"), std::filesystem::path("/src/JO2607.pat"));
    // The first two letters are replaced by an upper-case JO, and the rest of the name keeps its
    // letter case.
    EXPECT_EQ(wideOddsPath("/src", U"uo2607.PAT"), std::filesystem::path("/src/JO2607.PAT"));

    LoadFixture f;
    f.putJo("JO2607.pat", joFile());
    auto loaded = loadWideOdds(f.context(), U"uo2607.pat");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->low(1, 2).view(), fromUtf8(" " + lowField(0)));

    // Another race's name finds nothing and gives the reset table.
    auto other = loadWideOdds(f.context(), U"UO2608.pat");
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->low(1, 2).view(), kNoOdds);
}

TEST(WideOdds, CompanionInAnotherLetterCaseIsFound) {
    LoadFixture f;
    f.putJo("jo2607.pat", joFile());
    auto loaded = loadWideOdds(f.context(), U"uo2607.pat");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->high(15, 16).view(), U" 219.0");

    // Both spellings present: the exact name is taken.
    std::string other = joFile();
    // Index 162 is byte 163, the low field of pair 1-2. The lower-case file has "  1.0" there, so
    // the value tells which of the two was read. Where the file system ignores case, the second
    // write replaces the first and the result is the same.
    other.replace(162, 5, "  9.9");
    f.putJo("JO2607.pat", other);
    loaded = loadWideOdds(f.context(), U"uo2607.pat");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->low(1, 2).view(), U"   9.9");
}

TEST(WideOdds, DnetNeverLooksForACompanion) {
    LoadFixture f;
    f.layout = SourceLayout::Dnet;
    // The companion is present and readable, so any value other than kNoOdds would show that it
    // was read.
    f.putJo("JO2607.pat", joFile());
    auto loaded = loadWideOdds(f.context(), U"UO2607.pat");
    ASSERT_TRUE(loaded.has_value());
    for (int i = 1; i <= 18; ++i) {
        for (int j = 1; j <= 18; ++j) {
            ASSERT_EQ(loaded->low(i, j).view(), kNoOdds);
            ASSERT_EQ(loaded->high(i, j).view(), kNoOdds);
        }
    }
}

TEST(WideOdds, CompanionThatIsAFolderCountsAsAbsent) {
    LoadFixture f;
    // A folder of that name must not be taken for an unreadable file, which is an error.
    std::filesystem::create_directory(f.sourcePath / "JO2607.pat");
    auto loaded = loadWideOdds(f.context(), U"UO2607.pat");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->low(1, 2).view(), kNoOdds);
}

// A companion that exists but cannot be read, whoever the reader is.
TEST(WideOdds, UnreadableCompanionIsAnError) {
    LoadFixture f;
    const test::UnreadableFile unreadable(f.sourcePath / "JO2607.pat");
    if (!unreadable.made())
        GTEST_SKIP() << "no unreadable file available";
    auto loaded = loadWideOdds(f.context(), U"UO2607.pat");
    ASSERT_FALSE(loaded.has_value());
    EXPECT_EQ(loaded.error().action, FileAction::Read);
    // The error names the companion, not the UO file that was asked for.
    EXPECT_EQ(loaded.error().path, f.sourcePath / "JO2607.pat");
}

} // namespace
} // namespace oddsconv
