/*
 * Checks the bytes and file names that writeMeetingFiles produces from a meeting table and a list
 * of selected entries. Tests fill the table through one helper with fixed field values, write into
 * a temporary folder of their own, then read the files back. Selection numbers count from 1, and
 * the place in the selection decides both the file letter and the slot digit stored back in the
 * table.
 */
#include "engine/meeting_files.hpp"

#include "test_support.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

using test::TempFolder;

MeetingRecord meeting(Text label, Text date = U"20261220") {
    MeetingRecord m;
    m.venueCode = U"26";
    m.venueLabel = std::move(label);
    m.slotDigit = U"0";
    m.meetDate = std::move(date);
    m.meetRound = U"03";
    m.meetDay = U"05";
    m.meetKind = U"1";
    m.raceBets = U"1151515151515151515151515";
    return m;
}

TEST(MeetingFiles, RecordByteForByte) {
    TempFolder dest;
    MeetingTable table;
    table.append(meeting(U"名古"));
    const std::int16_t selected[] = {1};
    ASSERT_TRUE(writeMeetingFiles(table, selected, dest.path()));

    // The two-character label is expected in Shift JIS, two bytes for each character.
    const std::string expected = "20261220" + std::string(50, '0') + "1 9999" + "05" + "0" + "1" +
                                 "1151515151515151515151515" + "\x96\xBC\x8C\xC3" +
                                 std::string(50, '0') + "\r\n";
    // Before the label stand 8 + 50 + 6 + 2 + 1 + 1 + 25 = 93 bytes; with 4 for the label and 50
    // zeros that makes 147, and the line end adds 2.
    const std::string written = test::readBytes(dest / "UY-A.JRA");
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.size(), 147u + 2);
    EXPECT_FALSE(std::filesystem::exists(dest / "UY-B.JRA"));
    // The entry went in with digit 0, so the write itself has changed the table.
    EXPECT_EQ(table.entry(1).slotDigit, U"1");
}

TEST(MeetingFiles, OneCharacterLabelMakesTheRecordShorter) {
    TempFolder dest;
    MeetingTable table;
    table.append(meeting(U"門"));
    const std::int16_t selected[] = {1};
    ASSERT_TRUE(writeMeetingFiles(table, selected, dest.path()));
    const std::string written = test::readBytes(dest / "UY-A.JRA");
    // The label is not padded: one character takes 2 bytes instead of 4, so the closing zeros
    // start at 95 instead of 97.
    EXPECT_EQ(written.size(), 145u + 2);
    EXPECT_EQ(written.substr(93, 2), "\x96\xE5");
    EXPECT_EQ(written.substr(95), std::string(50, '0') + "\r\n");
}

TEST(MeetingFiles, SlotsFollowTheSelectionOrder) {
    TempFolder dest;
    MeetingTable table;
    // The last digit of the date is the entry's own number, which shows below which entry landed
    // in which file.
    for (int i = 1; i <= 9; ++i)
        table.append(meeting(U"公営", U"2026120" + Text(1, U'0' + static_cast<char32_t>(i))));
    const std::int16_t selected[] = {5, 2, 9};
    ASSERT_TRUE(writeMeetingFiles(table, selected, dest.path()));
    EXPECT_EQ(table.entry(5).slotDigit, U"1");
    EXPECT_EQ(table.entry(2).slotDigit, U"2");
    EXPECT_EQ(table.entry(9).slotDigit, U"3");
    EXPECT_EQ(table.entry(1).slotDigit, U"0");
    EXPECT_EQ(test::readBytes(dest / "UY-A.JRA").substr(0, 8), "20261205");
    EXPECT_EQ(test::readBytes(dest / "UY-B.JRA").substr(0, 8), "20261202");
    EXPECT_EQ(test::readBytes(dest / "UY-C.JRA").substr(0, 8), "20261209");
    // Offset 58 is the slot digit, after the 8 date bytes and 50 zeros.
    EXPECT_EQ(test::readBytes(dest / "UY-C.JRA")[58], '3');
}

TEST(MeetingFiles, AFailedWriteIsReported) {
    TempFolder dest;
    MeetingTable table;
    table.append(meeting(U"名古"));
    table.append(meeting(U"名古"));
    // A folder that already has the second file's name makes that write fail.
    std::filesystem::create_directory(dest / "UY-B.JRA");
    const std::int16_t selected[] = {1, 2};
    const auto written = writeMeetingFiles(table, selected, dest.path());
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().path.filename(), "UY-B.JRA");
    // The file written before the failure stays in place.
    EXPECT_TRUE(std::filesystem::is_regular_file(dest / "UY-A.JRA"));
}

} // namespace
} // namespace oddsconv
