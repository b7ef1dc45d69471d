#include "engine/narrowing.hpp"

#include "settings/code_page.hpp"

#include <gtest/gtest.h>
#include <unicode/translit.h>

#include <cstdint>
#include <memory>
#include <random>

namespace oddsconv {
namespace {

TEST(Narrowing, TransliteratorIsAvailable) {
    EXPECT_TRUE(narrowingAvailable());
}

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

// The transliterator compiled from ICU's rule data must narrow as the one from
// ICU's registry does, for every CP932 character and for names made of them.
namespace oddsconv {
namespace {

Text registryNarrow(const icu::Transliterator& t, TextView name) {
    Text narrowed;
    for (char32_t c : name) {
        icu::UnicodeString s;
        s.append(static_cast<UChar32>(c));
        t.transliterate(s);
        Text one;
        for (int32_t i = 0; i < s.length(); i += U16_LENGTH(s.char32At(i)))
            one += static_cast<char32_t>(s.char32At(i));
        narrowed += isCp932Encodable(one) ? one : Text(1, c);
    }
    for (char32_t& c : narrowed) {
        if (c == U'ｰ')
            c = U'-';
    }
    return narrowed;
}

TEST(Narrowing, SameAsIcusRegisteredTransliterator) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance("Fullwidth-Halfwidth", UTRANS_FORWARD, status));
    ASSERT_TRUE(U_SUCCESS(status));
    Text pool;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const Text c = decodeCp932(std::string_view(bytes, 2));
            if (c.size() == 1)
                pool += c;
        }
    }
    int changed = 0;
    for (char32_t c : pool) {
        const Text one(1, c);
        ASSERT_EQ(narrowName(one), registryNarrow(*t, one))
            << "U+" << std::hex << static_cast<std::uint32_t>(c);
        changed += narrowName(one) != one;
    }
    EXPECT_GT(changed, 150); // full-width ASCII, katakana, the ideographic space
    std::mt19937 random(7);
    for (int n = 0; n < 2000; ++n) {
        Text name;
        for (int k = 1 + static_cast<int>(random() % 9); k > 0; --k)
            name += pool[random() % pool.size()];
        ASSERT_EQ(narrowName(name), registryNarrow(*t, name)) << toUtf8(name);
    }
}

} // namespace
} // namespace oddsconv
