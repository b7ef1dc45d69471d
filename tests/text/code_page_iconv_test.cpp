// The compiled-in CP932 tables against glibc's CP932 converter, one code and
// one character at a time: every code decodes as the converter decodes it
// alone, every character some code decodes to encodes to the code the
// converter chooses for it, and every other character encodes as "?".
#include "text/code_page.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oddsconv {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The whole input converted in one piece, or nothing.
    std::optional<std::string> convert(std::string in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char out[16];
        char* inPtr = in.data();
        char* outPtr = out;
        std::size_t inLeft = in.size();
        std::size_t outLeft = sizeof out;
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0)
            return std::nullopt;
        return std::string(out, sizeof out - outLeft);
    }

private:
    iconv_t cd_;
};

std::string utf32(char32_t c) {
    return {static_cast<char>(c), static_cast<char>(c >> 8), static_cast<char>(c >> 16),
            static_cast<char>(c >> 24)};
}

std::string hex(const std::string& code) {
    std::string out;
    for (char b : code)
        out += "0123456789ABCDEF"[static_cast<unsigned char>(b) >> 4],
            out += "0123456789ABCDEF"[b & 0xF];
    return out;
}

char32_t fromUtf32(const std::string& s) {
    const auto b = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(s[i]));
    };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// Every one-byte code and every lead byte with every trail byte.
std::vector<std::string> allCodes() {
    std::vector<std::string> codes;
    for (int b = 0; b < 256; ++b)
        codes.push_back(std::string(1, static_cast<char>(b)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead < 0xE0)
            continue; // one-byte characters, no lead bytes
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
    return codes;
}

TEST(CodePageIconv, EveryCodeAndCharacterAsTheConverterHasIt) {
    Converter decoder("UTF-32LE", "CP932");
    Converter encoder("CP932", "UTF-32LE");
    ASSERT_TRUE(decoder.ok() && encoder.ok());
    int characters = 0;
    int duplicates = 0; // codes of a character that has another code
    for (const std::string& code : allCodes()) {
        const auto expected = decoder.convert(code);
        const Text text = decodeCp932(code);
        if (!expected || expected->size() != 4) {
            EXPECT_TRUE(text.empty() || isEscapedByte(text[0])) << hex(code);
            continue;
        }
        const char32_t c = fromUtf32(*expected);
        ASSERT_EQ(text, Text(1, c)) << "code " << hex(code);
        if (c == 0)
            continue;
        ++characters;
        const auto encoded = encoder.convert(utf32(c));
        ASSERT_TRUE(encoded.has_value()) << "U+" << std::hex << static_cast<std::uint32_t>(c);
        EXPECT_EQ(encodeCp932(text), *encoded) << "U+" << std::hex << static_cast<std::uint32_t>(c);
        duplicates += *encoded != code;
    }
    EXPECT_EQ(characters, 190 + 7724 + 1880); // one-byte (without NUL), double-byte, user-defined
    EXPECT_EQ(duplicates, 398);               // the NEC and IBM duplicates
}

TEST(CodePageIconv, EveryOtherCharacterEncodesAsQuestionMark) {
    Converter decoder("UTF-32LE", "CP932");
    Converter encoder("CP932", "UTF-32LE");
    ASSERT_TRUE(decoder.ok() && encoder.ok());
    std::set<char32_t> decoded;
    for (const std::string& code : allCodes()) {
        const auto c = decoder.convert(code);
        if (c && c->size() == 4)
            decoded.insert(fromUtf32(*c));
    }
    int oneWay = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (decoded.contains(c) || isEscapedByte(c))
            continue; // the test above, and the bytes the escapes stand for
        ASSERT_EQ(encodeCp932(Text(1, c)), "?")
            << "U+" << std::hex << static_cast<std::uint32_t>(c);
        EXPECT_FALSE(isCp932Encodable(Text(1, c)));
        // glibc encodes a few characters one way only, to the code of a
        // similar one (U+00A5 to 0x5C); that code decodes to the other one.
        if (const auto code = encoder.convert(utf32(c))) {
            ++oneWay;
            EXPECT_NE(decodeCp932(*code), Text(1, c));
        }
    }
    EXPECT_EQ(oneWay, 9);
    for (std::uint32_t c : {0x10000u, 0x20B9Fu, 0x10FFFFu, 0x110000u})
        EXPECT_EQ(encodeCp932(Text(1, static_cast<char32_t>(c))), "?") << std::hex << c;
}

} // namespace
} // namespace oddsconv
