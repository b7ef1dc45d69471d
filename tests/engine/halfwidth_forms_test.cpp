// The table of half-width forms against ICU's Fullwidth-Halfwidth
// transliterator, which narrowed the runner names before the table did.
#include "engine/halfwidth_forms.hpp"
#include "engine/narrowing.hpp"

#include "settings/code_page.hpp"

#include <gtest/gtest.h>
#include <unicode/translit.h>
#include <unicode/uniset.h>

#include <cstdint>
#include <memory>
#include <random>

namespace oddsconv {
namespace {

std::unique_ptr<icu::Transliterator> icuNarrower() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance("Fullwidth-Halfwidth", UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? std::move(t) : nullptr;
}

// Code points through UTF-16 and back; the escapes are lone low surrogates
// and stay as they are.
Text icuTransliterate(const icu::Transliterator& t, TextView text) {
    icu::UnicodeString s;
    for (char32_t c : text)
        s.append(static_cast<UChar32>(c));
    t.transliterate(s);
    Text out;
    for (int32_t i = 0; i < s.length();) {
        const UChar32 c = s.char32At(i);
        out += static_cast<char32_t>(c);
        i += U16_LENGTH(c);
    }
    return out;
}

// Narrowing as ICU gives it: the whole name, or character by character when
// some half-width form lies outside CP932; then "ｰ" to "-".
Text icuNarrowName(const icu::Transliterator& t, TextView name) {
    Text narrowed = icuTransliterate(t, name);
    if (!isCp932Encodable(narrowed)) {
        narrowed.clear();
        for (std::size_t i = 0; i < name.size(); ++i) {
            const Text one = icuTransliterate(t, name.substr(i, 1));
            narrowed += isCp932Encodable(one) ? one : Text(name.substr(i, 1));
        }
    }
    for (char32_t& c : narrowed) {
        if (c == U'ｰ')
            c = U'-';
    }
    return narrowed;
}

TEST(HalfwidthForms, AgreeWithIcuForEveryCharacterItChanges) {
    const auto t = icuNarrower();
    ASSERT_NE(t, nullptr);
    icu::UnicodeSet changed;
    t->getSourceSet(changed);
    int forms = 0;
    for (int32_t i = 0; i < changed.size(); ++i) {
        const auto c = static_cast<char32_t>(changed.charAt(i));
        const Text icu = icuTransliterate(*t, Text(1, c));
        const Text expected = icu == Text(1, c) ? Text() : icu;
        EXPECT_EQ(Text(halfwidthForm(c)), expected)
            << "U+" << std::hex << static_cast<std::uint32_t>(c);
        forms += !expected.empty();
    }
    EXPECT_EQ(forms, 252);
    // Characters outside the set have no form.
    for (char32_t c : {U'A', U'あ', U'漢', U'ｶ', char32_t{0xDC83}, U'\U0001F600'})
        EXPECT_TRUE(halfwidthForm(c).empty()) << "U+" << std::hex << static_cast<std::uint32_t>(c);
}

// Names of every CP932 character and of byte escapes, narrowed as ICU did.
TEST(HalfwidthForms, NarrowNameAsIcuNarrowedIt) {
    const auto t = icuNarrower();
    ASSERT_NE(t, nullptr);
    Text pool;
    for (int b = 0; b < 0x100; ++b)
        pool += decodeCp932(std::string(1, static_cast<char>(b)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const Text c = decodeCp932(std::string_view(bytes, 2));
            if (c.size() == 1)
                pool += c;
        }
    }
    std::mt19937 random(7);
    for (int n = 0; n < 3000; ++n) {
        Text name;
        const int length = 1 + static_cast<int>(random() % 18);
        for (int k = 0; k < length; ++k)
            name += pool[random() % pool.size()];
        ASSERT_EQ(narrowName(name), icuNarrowName(*t, name)) << toUtf8(name);
    }
    for (char32_t c : pool)
        ASSERT_EQ(narrowName(Text(1, c)), icuNarrowName(*t, Text(1, c)))
            << "U+" << std::hex << static_cast<std::uint32_t>(c);
}

} // namespace
} // namespace oddsconv
