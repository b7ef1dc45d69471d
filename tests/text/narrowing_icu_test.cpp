// The compiled-in narrowing table against ICU's Fullwidth-Halfwidth
// transliterator: every character CP932 can hold, and random names of them,
// narrow as the transliterator narrows the whole name, keeping the characters
// whose half-width form CP932 cannot hold.
#include "text/narrowing.hpp"

#include "text/code_page.hpp"

#include <gtest/gtest.h>
#include <unicode/translit.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace oddsconv {
namespace {

class IcuNarrowing {
public:
    IcuNarrowing() {
        UErrorCode status = U_ZERO_ERROR;
        t_.reset(
            icu::Transliterator::createInstance("Fullwidth-Halfwidth", UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            t_.reset();
    }
    bool ok() const { return t_ != nullptr; }

    // The name through the transliterator; lone surrogates (the byte escapes)
    // go in and come out as they are.
    Text transliterate(TextView text) const {
        icu::UnicodeString s;
        for (char32_t c : text) {
            if (c < 0x10000)
                s.append(static_cast<char16_t>(c));
            else
                s.append(static_cast<UChar32>(c));
        }
        t_->transliterate(s);
        Text out;
        for (int32_t i = 0; i < s.length(); i += U16_LENGTH(s.char32At(i)))
            out += static_cast<char32_t>(s.char32At(i));
        return out;
    }

    // The whole name transliterated; where that is not all encodable, each
    // character alone, keeping those whose form is not; then "ｰ" to "-".
    Text narrow(TextView name) const {
        Text narrowed = transliterate(name);
        if (!isCp932Encodable(narrowed)) {
            narrowed.clear();
            for (char32_t c : name) {
                const Text one = transliterate(Text(1, c));
                narrowed += isCp932Encodable(one) ? one : Text(1, c);
            }
        }
        std::replace(narrowed.begin(), narrowed.end(), U'ｰ', U'-');
        return narrowed;
    }

private:
    std::unique_ptr<icu::Transliterator> t_;
};

std::string hex(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

TEST(NarrowingIcu, EveryCp932CharacterAndRandomNamesAsTheTransliterator) {
    const IcuNarrowing icu;
    ASSERT_TRUE(icu.ok());
    Text pool; // every character some code decodes to, and the byte escapes
    for (int b = 0; b < 256; ++b) {
        const Text c = decodeCp932(std::string(1, static_cast<char>(b)));
        if (c.size() == 1 && !isEscapedByte(c[0]))
            pool += c;
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const Text c = decodeCp932(std::string_view(bytes, 2));
            if (c.size() == 1)
                pool += c;
        }
    }
    for (char32_t e = kEscapeFirst; e <= kEscapeLast; ++e)
        pool += e;
    int changed = 0;
    Text forms; // the characters near those that change: kana and width forms
    for (char32_t c : pool) {
        const Text one(1, c);
        ASSERT_EQ(narrowName(one), icu.narrow(one)) << hex(c);
        changed += narrowName(one) != one;
        if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0xFF00 && c <= 0xFFEF) || c < 0x80 ||
            isEscapedByte(c))
            forms += c;
    }
    EXPECT_GT(changed, 150); // full-width ASCII, katakana, the ideographic space
    std::mt19937 random(7);
    for (int n = 0; n < 4000; ++n) {
        const Text& from = n % 2 ? pool : forms;
        Text name;
        for (int k = 1 + static_cast<int>(random() % 18); k > 0; --k)
            name += from[random() % from.size()];
        ASSERT_EQ(narrowName(name), icu.narrow(name)) << toDisplayUtf8(name);
    }
}

} // namespace
} // namespace oddsconv
