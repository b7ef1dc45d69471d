#include "engine/normalize_odds.hpp"

#include "engine/source_image.hpp"

#include <gtest/gtest.h>

#include <random>

namespace oddsconv {
namespace {

struct OddsCase {
    Text field;
    Text expected;
};

// · in the tables below stands for one blank.
Text dots(TextView text) {
    Text out(text);
    for (char32_t& c : out) {
        if (c == U'·')
            c = U' ';
    }
    return out;
}

TEST(NormalizeOdds, FiveCharacterFields) {
    const OddsCase cases[] = {
        {U"·12.3", U"·12.3"}, {U"999.9", U"999.9"}, {U"··123", U"123.0"}, {U"···12", U"·12.0"},
        {U"····5", U"····5"}, {U"·····", U"·····"}, {U"·1234", U"234.0"},
    };
    for (const OddsCase& c : cases)
        EXPECT_EQ(normalizeOdds(OddsText(dots(c.field))).view(), dots(c.expected))
            << c.field.size();
}

TEST(NormalizeOdds, SixCharacterQuinellaFields) {
    const OddsCase cases[] = {
        {U"··12.3", U"··12.3"}, {U"·123.4", U"·123.4"}, {U"··1234", U"1234.0"},
        {U"····10", U"··10.0"}, {U"·····5", U"·····5"}, {U"······", U"······"},
        {U"123456", U"3456.0"},
    };
    for (const OddsCase& c : cases)
        EXPECT_EQ(normalizeOdds(OddsText(dots(c.field))).view(), dots(c.expected));
}

TEST(NormalizeOdds, FieldsCutByTheEndOfTheFile) {
    // Fewer than two characters: no second-to-last character, kept as read.
    EXPECT_EQ(normalizeOdds(OddsText(U"")).view(), U"");
    EXPECT_EQ(normalizeOdds(OddsText(U"5")).view(), U"5");
    // Two or more: the rule as for any field, keeping the width read.
    EXPECT_EQ(normalizeOdds(OddsText(U"12")).view(), U".0");
    EXPECT_EQ(normalizeOdds(OddsText(dots(U"··1"))).view(), dots(U"··1"));
    EXPECT_EQ(normalizeOdds(OddsText(dots(U"·123"))).view(), U"23.0");
}

TEST(NormalizeWideOdds, FieldsAreRightAlignedInSix) {
    const OddsCase cases[] = {
        {U"·12.3", U"··12.3"},
        {U"··1.5", U"···1.5"},
        {U"·1234", U"1234.0"},
        {U"···10", U"··10.0"},
        {U"····5", U"·····5"},
        {U"·····", U"······"},
        // Five digits: the first is dropped, whatever it is.
        {U"98765", U"8765.0"},
        // Cut by the end of the JO file.
        {U"", U"······"},
        {U"7", U"·····7"},
        {U"··1", U"·····1"},
        {U"·12", U"··12.0"},
    };
    for (const OddsCase& c : cases)
        EXPECT_EQ(normalizeWideOdds(OddsText(dots(c.field))).view(), dots(c.expected))
            << c.field.size();
}

TEST(OddsText, FixedWidthAndCapacity) {
    EXPECT_EQ(OddsText(U"1.5").fixed(5), U"1.5  ");
    EXPECT_EQ(OddsText(U"123456").fixed(5), U"12345");
    EXPECT_EQ(OddsText(U"1234567").view(), U"123456");
}

// The odds reader decodes exactly as the source image does, at every position,
// for bytes of every kind and at the end of the file.
TEST(TakeOddsField, DecodesLikeTakeField) {
    std::mt19937 random(7);
    std::string bytes;
    for (int i = 0; i < 400; ++i)
        bytes += static_cast<char>(i % 3 == 0 ? random() % 256 : ' ' + random() % 90);
    bytes += "\x82\xa0\x82"; // a double-byte character, then a lead byte at the very end
    const SourceImage image(bytes);
    for (std::size_t position = 1; position <= bytes.size() + 2; ++position) {
        for (std::size_t length : {1u, 2u, 5u, 6u}) {
            ASSERT_EQ(takeOddsField(image, position, length).view(),
                      image.takeField(position, length))
                << position << " " << length;
        }
    }
    for (int b = 0; b < 0x80; ++b) {
        const SourceImage one(std::string(1, static_cast<char>(b)));
        ASSERT_EQ(takeOddsField(one, 1, 5).view(), one.takeField(1, 5)) << b;
    }
}

} // namespace
} // namespace oddsconv
