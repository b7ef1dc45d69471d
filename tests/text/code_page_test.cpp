#include "text/code_page.hpp"

#include <gtest/gtest.h>

#include <random>

namespace oddsconv {
namespace {

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list)
        s += static_cast<char>(b);
    return s;
}

bool isLead(int b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Where two codes decode to one character, Windows encodes it back to the
// code of the earliest group: JIS X 0208, NEC row 13, IBM extension, then the
// NEC-selected IBM extension.
int preferenceGroup(int code) {
    const int lead = code >> 8;
    if (lead == 0x87)
        return 1;
    if (lead >= 0xFA && lead <= 0xFC)
        return 2;
    if (lead == 0xED || lead == 0xEE)
        return 3;
    return 0;
}

TEST(CodePage, EveryOneByteCharacterRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        if (isLead(b))
            continue;
        const std::string in(1, static_cast<char>(b));
        const Text text = decodeCp932(in);
        ASSERT_EQ(text.size(), 1u) << b;
        EXPECT_EQ(encodeCp932(text), in) << b;
        // 0x80, 0xA0 and 0xFD-0xFF are no characters of CP932: kept as escapes.
        const bool invalid = b == 0x80 || b == 0xA0 || b >= 0xFD;
        EXPECT_EQ(isEscapedByte(text[0]), invalid) << b;
    }
    EXPECT_EQ(decodeCp932("A\\~"), U"A\\~");
    EXPECT_EQ(decodeCp932(bytes({0xB1, 0xDF})), U"ｱﾟ");
}

TEST(CodePage, EveryDoubleByteCodeRoundTripsWhereWindowsDoes) {
    int characters = 0;
    int duplicates = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isLead(lead))
            continue;
        for (int trail = 0; trail < 256; ++trail) {
            const std::string in = bytes({lead, trail});
            const Text text = decodeCp932(in);
            const std::string back = encodeCp932(text);
            if (text.size() == 1 && !isEscapedByte(text[0])) {
                ++characters;
                if (back == in)
                    continue;
                // A duplicate: the preferred code decodes to the same character.
                ++duplicates;
                ASSERT_EQ(back.size(), 2u);
                const int code = lead << 8 | trail;
                const int other =
                    static_cast<unsigned char>(back[0]) << 8 | static_cast<unsigned char>(back[1]);
                EXPECT_EQ(decodeCp932(back), text);
                EXPECT_LT(preferenceGroup(other), preferenceGroup(code))
                    << std::hex << code << " -> " << other;
            } else {
                // Not a character: every byte survives as itself or as an escape.
                EXPECT_EQ(back, in) << std::hex << lead << ' ' << trail;
            }
        }
    }
    // CP932's 7915 characters are 191 one-byte and 7724 double-byte ones; the
    // user-defined area F040-F9FC adds 1880 more.
    EXPECT_EQ(characters, 7724 + 1880);
    EXPECT_EQ(duplicates, 398);
}

TEST(CodePage, KnownCharacters) {
    struct Case {
        std::string bytes;
        Text text;
    };
    const Case cases[] = {
        {bytes({0x8C, 0xF6, 0x89, 0x63}), U"公営"},
        {bytes({0x96, 0xBC, 0x8C, 0xC3, 0x89, 0xAE}), U"名古屋"},
        {bytes({0x81, 0x40}), U"\u3000"},
        {bytes({0x81, 0x5B}), U"ー"},
        {bytes({0x81, 0x60}), U"\uFF5E"}, // the Microsoft mapping of the wave dash
        {bytes({0x81, 0x5F}), U"\uFF3C"}, // full-width reverse solidus
        {bytes({0x87, 0x40}), U"①"},
        {bytes({0xF0, 0x40}), U"\uE000"}, // user-defined area
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeCp932(c.bytes), c.text);
        EXPECT_EQ(encodeCp932(c.text), c.bytes);
    }
}

TEST(CodePage, InvalidAndCutBytesAreKeptAsEscapes) {
    // A lead byte at the end, a lead byte before a non-trail byte, and bytes
    // that are never characters: decoding never drops a byte.
    const std::string cases[] = {
        bytes({0x41, 0x82}),       // lone lead byte at the end of a field
        bytes({0x82, 0x20, 0x41}), // lead byte followed by a blank
        bytes({0x80, 0xA0, 0xFD, 0xFE, 0xFF}),
        bytes({0x82, 0xA0, 0x82}), // あ then a cut character
        bytes({0x85, 0x40}),       // unassigned code
    };
    for (const std::string& in : cases)
        EXPECT_EQ(encodeCp932(decodeCp932(in)), in);
    EXPECT_EQ(decodeCp932(bytes({0x41, 0x82})), (Text{U'A', char32_t{0xDC82}}));
    EXPECT_EQ(decodeCp932(bytes({0x82, 0x20})), (Text{char32_t{0xDC82}, U' '}));
}

// Any byte string comes back byte for byte, as long as it holds none of the
// lead bytes of the duplicate codes (87, ED, EE, FA-FC), which come back as
// their preferred twin; with them it still comes back at its length.
TEST(CodePage, AnyByteStringSurvivesADecodeAndEncode) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 20000; ++round) {
        std::string any;
        std::string plain;
        for (int n = length(random); n > 0; --n) {
            const int b = byte(random);
            any += static_cast<char>(b);
            if (b != 0x87 && b != 0xED && b != 0xEE && !(b >= 0xFA && b <= 0xFC))
                plain += static_cast<char>(b);
        }
        ASSERT_EQ(encodeCp932(decodeCp932(plain)), plain);
        ASSERT_EQ(encodeCp932(decodeCp932(any)).size(), any.size());
    }
}

TEST(CodePage, CharactersWithoutACodeBecomeQuestionMarks) {
    EXPECT_EQ(encodeCp932(U"caf\u00E9"), "caf?");
    EXPECT_EQ(encodeCp932(U"\U0001F600x"), "?x");
    EXPECT_EQ(encodeCp932(Text{char32_t{0xD800}}), "?"); // a surrogate that is no escape
    EXPECT_FALSE(isCp932Encodable(U"caf\u00E9"));
    EXPECT_TRUE(isCp932Encodable(U"名古屋ﾊﾔﾃ-"));
    EXPECT_TRUE(isCp932Encodable(Text{char32_t{0xDC82}}));
}

TEST(CodePage, Utf8RoundTripKeepsInvalidBytes) {
    EXPECT_EQ(fromUtf8("名古屋"), U"名古屋");
    EXPECT_EQ(toUtf8(U"名古屋"), "名古屋");
    const std::string broken = "a\xFF\xE5\x90";
    EXPECT_EQ(toUtf8(fromUtf8(broken)), broken);
    EXPECT_EQ(toDisplayUtf8(fromUtf8(broken)), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(fromUtf8("\xED\xA0\x80").size(), 3u); // encoded surrogate is not text
}

} // namespace
} // namespace oddsconv
