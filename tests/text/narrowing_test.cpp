#include "text/narrowing.hpp"

#include "text/code_page.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

TEST(Narrowing, FullWidthFormsBecomeHalfWidth) {
    struct Case {
        Text name;
        Text expected;
    } cases[] = {
        {U"ハヤテー　　　　　", U"ﾊﾔﾃ-     "},
        {U"ガギグゲゴ", U"ｶﾞｷﾞｸﾞｹﾞｺﾞ"}, // voiced: base and ﾞ
        {U"パピプペポ", U"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"},
        {U"ヴァイス", U"ｳﾞｧｲｽ"},
        {U"ＡＢＣｘｙｚ０１２", U"ABCxyz012"},
        {U"ｷﾀｻﾝｰ", U"ｷﾀｻﾝ-"},           // already half-width; only ｰ changes
        {U"あいう漢字", U"あいう漢字"}, // no half-width form: unchanged
        {U"Plain Name-1", U"Plain Name-1"},
        {U"", U""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(narrowName(c.name), c.expected) << toUtf8(c.name);
}

TEST(Narrowing, NineBytesForHayate) {
    EXPECT_EQ(encodeCp932(narrowName(U"ハヤテー　　　　　")),
              "\xCA\xD4\xC3-     "); // ﾊﾔﾃ- and five blanks
}

TEST(Narrowing, NothingBecomesAQuestionMark) {
    // The half-width forms of these lie outside CP932: they keep their
    // full-width form while their neighbours are narrowed.
    EXPECT_EQ(narrowName(U"￥カ○→"), U"￥ｶ○→");
    EXPECT_EQ(narrowName(U"￣￠￡￢"), U"￣￠￡￢");
    EXPECT_EQ(encodeCp932(narrowName(U"￥カ")), "\x81\x8F\xB6");
}

TEST(Narrowing, EscapedBytesPassThrough) {
    // A name cut in the middle of a double-byte character ends in an escape.
    const std::string bytes = "\x83\x4A\x83"; // カ, then half of a character
    const Text name = decodeCp932(bytes);
    ASSERT_TRUE(isEscapedByte(name.back()));
    const Text narrowed = narrowName(name);
    EXPECT_EQ(encodeCp932(narrowed), "\xB6\x83");
}

} // namespace
} // namespace oddsconv
