#include "text/upper_case.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace oddsconv {
namespace {

TEST(UpperCase, SimpleMappingOfOneCharacter) {
    struct Case {
        char32_t c;
        char32_t upper;
    } cases[] = {
        // ASCII, and its neighbours of the letters
        {U'a', U'A'},
        {U'z', U'Z'},
        {U'`', U'`'},
        {U'{', U'{'},
        {U'A', U'A'},
        {U'.', U'.'},
        // far away; no single upper-case character (ß stays)
        {U'µ', U'Μ'},
        {U'ÿ', U'Ÿ'},
        {U'ı', U'I'},
        {U'ß', U'ß'},
        // upper and lower case alternating
        {U'ā', U'Ā'},
        {U'Ā', U'Ā'},
        {U'į', U'Į'},
        {U'İ', U'İ'},
        // full-width letters; half-width katakana, kana and kanji stay
        {U'ａ', U'Ａ'},
        {U'ｚ', U'Ｚ'},
        {U'Ａ', U'Ａ'},
        {U'ｱ', U'ｱ'},
        {U'あ', U'あ'},
        {U'漢', U'漢'},
        // beyond the BMP, up to the end of the last range
        {U'\U00010428', U'\U00010400'},
        {U'\U0001E943', U'\U0001E921'},
        {U'\U0001E944', U'\U0001E944'},
        // a byte escape, the last code point, no code point
        {0xDC80, 0xDC80},
        {0x10FFFF, 0x10FFFF},
        {0x110000, 0x110000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(upperCase(c.c), c.upper) << "U+" << std::hex << static_cast<std::uint32_t>(c.c);
}

} // namespace
} // namespace oddsconv
