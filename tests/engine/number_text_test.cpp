/*
 * Checks reading a number out of a text field and writing small numbers back as blank-padded
 * decimal or unpadded upper-case hex.
 */
#include "engine/number_text.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

TEST(NumberText, ReadNumber) {
    struct Case {
        Text text;
        std::int64_t value;
    };
    // Blanks are skipped even between digits; any other non-digit, a sign or full-width digit
    // included, ends the reading, so "12a3" gives 12 and "a12" gives 0. Twenty nines stop at
    // kNumberLimit instead of overflowing.
    const Case cases[] = {
        {U"0016", 16},
        {U" 7", 7},
        {U"1 2", 12},
        {U"    ", 0},
        {U"", 0},
        {U"12a3", 12},
        {U"a12", 0},
        {U"-5", 0},
        {U"05", 5},
        {U"１２", 0},
        {U"99999999999999999999", kNumberLimit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readNumber(c.text), c.value) << toUtf8(c.text);
}

TEST(NumberText, WrittenForms) {
    EXPECT_EQ(twoCharNumber(0), U" 0");
    EXPECT_EQ(twoCharNumber(9), U" 9");
    EXPECT_EQ(twoCharNumber(10), U"10");
    EXPECT_EQ(twoCharNumber(18), U"18");
    EXPECT_EQ(upperHex(0), U"0");
    EXPECT_EQ(upperHex(7), U"7");
    EXPECT_EQ(upperHex(10), U"A");
    EXPECT_EQ(upperHex(12), U"C");
    EXPECT_EQ(upperHex(255), U"FF");
}

} // namespace
} // namespace oddsconv
