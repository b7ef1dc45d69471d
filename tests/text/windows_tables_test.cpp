// The compiled-in code page and narrowing tables against Windows' own
// functions: MultiByteToWideChar and WideCharToMultiByte (code page 932, with
// WC_NO_BEST_FIT_CHARS and without) for the code page, LCMapStringEx
// ("ja-JP", LCMAP_HALFWIDTH) for the narrowing of runner names. The program keeps its
// own tables on both systems; this test prints every place where they and
// Windows differ and fails on any difference that is not one of the decided
// ones below. Every double-byte character must decode as Windows decodes it.
// Windows only.
#include "platform/wide_text.hpp"
#include "settings/profile_encoding.hpp"
#include "text/code_page.hpp"
#include "text/narrowing.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace oddsconv {
namespace {

enum class Kind { SingleByte, InvalidPair, Encode, BestFit, Narrowing };

// A decided difference that holds for every input of its kind.
constexpr char32_t kEveryInput = 0xFFFFFFFF;

// The differences that are decided: the program's tables are right for its
// files, whatever Windows does.
struct Decided {
    Kind kind;
    char32_t input; // the byte, the two bytes, the character, or kEveryInput
    const char* why;
};

constexpr Decided kDecided[] = {
    // Bytes that are no character of CP932: the program keeps each as the
    // byte itself (an escape), so that a field holding one is written back as
    // it was; Windows gives them characters of its own (U+0080 and private
    // use characters).
    {Kind::SingleByte, 0x80, "no CP932 character: kept as the byte"},
    {Kind::SingleByte, 0xA0, "no CP932 character: kept as the byte"},
    {Kind::SingleByte, 0xFD, "no CP932 character: kept as the byte"},
    {Kind::SingleByte, 0xFE, "no CP932 character: kept as the byte"},
    {Kind::SingleByte, 0xFF, "no CP932 character: kept as the byte"},
    // The same five the other way: Windows' characters for those bytes are
    // no CP932 characters to the program, so they are written as "?".
    {Kind::Encode, 0x0080, "Windows' character for byte 80"},
    {Kind::Encode, 0xF8F0, "Windows' character for byte A0"},
    {Kind::Encode, 0xF8F1, "Windows' character for byte FD"},
    {Kind::Encode, 0xF8F2, "Windows' character for byte FE"},
    {Kind::Encode, 0xF8F3, "Windows' character for byte FF"},
    // A lead byte followed by a byte with which it makes no character:
    // Windows makes one U+30FB of both; the program keeps the lead byte as
    // the byte itself and decodes the next byte on its own, so that neither
    // is lost (a blank or a line end after a stray lead byte among them).
    {Kind::InvalidPair, kEveryInput, "the lead byte kept as the byte, the next decoded alone"},
    // Without WC_NO_BEST_FIT_CHARS Windows writes a look-alike for some
    // characters that CP932 cannot hold (é as "e", « as 81 E1, ゔ as 83 94).
    // The data files write "?" for all of them: a look-alike is another
    // character. (The profile files take the one for "¥", checked below, and
    // are rewritten in UTF-16 for the others.)
    {Kind::BestFit, 0xA5, "no best fit in the data files; the profile files write 5C"},
    {Kind::BestFit, kEveryInput, "no best fit: \"?\""},
    // The narrowing follows ICU's Fullwidth-Halfwidth transliterator, which
    // keeps quotation marks, the separate voicing marks and the voiced
    // iteration mark, and narrows the full-width reverse solidus; Windows
    // narrows the first ones and keeps the last.
    {Kind::Narrowing, U'\u2018', "kept, as ICU does"},
    {Kind::Narrowing, U'\u2019', "kept, as ICU does"},
    {Kind::Narrowing, U'\u201C', "kept, as ICU does"},
    {Kind::Narrowing, U'\u201D', "kept, as ICU does"},
    {Kind::Narrowing, U'\u309B', "kept, as ICU does"},
    {Kind::Narrowing, U'\u309C', "kept, as ICU does"},
    {Kind::Narrowing, U'\u30FE', "kept, as ICU does"},
    {Kind::Narrowing, U'\uFF3C', "narrowed to \"\\\", as ICU does"},
};

const Decided* decided(Kind kind, char32_t input) {
    for (const Decided& d : kDecided) {
        if (d.kind == kind && (d.input == input || d.input == kEveryInput))
            return &d;
    }
    return nullptr;
}

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::SingleByte:
        return "decode of a single byte";
    case Kind::InvalidPair:
        return "decode of no character";
    case Kind::BestFit:
        return "encode with best fit";
    case Kind::Encode:
        return "encode";
    case Kind::Narrowing:
        return "narrowing";
    }
    return "";
}

std::string hexBytes(const std::string& bytes) {
    std::string out;
    char buffer[8];
    for (char b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%s%02X", out.empty() ? "" : " ",
                      static_cast<unsigned>(static_cast<unsigned char>(b)));
        out += buffer;
    }
    return out.empty() ? "(none)" : out;
}

std::string codePoints(const Text& text) {
    std::string out;
    char buffer[16];
    for (char32_t c : text) {
        std::snprintf(buffer, sizeof buffer, "%sU+%04X", out.empty() ? "" : " ",
                      static_cast<unsigned>(c));
        out += buffer;
    }
    return out.empty() ? "(none)" : out;
}

// Decoded by Windows, or nothing for bytes that it takes for no character
// (with MB_ERR_INVALID_CHARS; without, what it makes of them anyway).
std::optional<Text> windowsDecode(const std::string& bytes, DWORD flags = MB_ERR_INVALID_CHARS) {
    wchar_t wide[8];
    const int length =
        ::MultiByteToWideChar(932, flags, bytes.data(), static_cast<int>(bytes.size()), wide, 8);
    if (length <= 0)
        return std::nullopt;
    return platform::fromWide(std::wstring_view(wide, static_cast<std::size_t>(length)));
}

// Encoded by Windows, "?" for what it cannot hold; without best-fit
// characters unless the flags say otherwise.
std::string windowsEncode(char32_t c, DWORD flags = WC_NO_BEST_FIT_CHARS) {
    const std::wstring wide = platform::toWide(Text(1, c));
    char bytes[8];
    const int length = ::WideCharToMultiByte(932, flags, wide.data(), static_cast<int>(wide.size()),
                                             bytes, sizeof bytes, "?", nullptr);
    return std::string(bytes, static_cast<std::size_t>(std::max(length, 0)));
}

// Narrowed by Windows, with the program's two rules after it: a half-width
// form that CP932 cannot hold is not taken, and "ｰ" becomes "-".
Text windowsNarrow(char32_t c) {
    const std::wstring wide = platform::toWide(Text(1, c));
    wchar_t out[16];
    const int length = ::LCMapStringEx(L"ja-JP", LCMAP_HALFWIDTH, wide.data(),
                                       static_cast<int>(wide.size()), out, 16, nullptr, nullptr, 0);
    Text narrowed =
        length > 0 ? platform::fromWide(std::wstring_view(out, static_cast<std::size_t>(length)))
                   : Text(1, c);
    if (!isCp932Encodable(narrowed))
        narrowed = Text(1, c);
    for (char32_t& n : narrowed) {
        if (n == U'ｰ')
            n = U'-';
    }
    return narrowed;
}

struct Difference {
    Kind kind;
    char32_t input;
    std::string ours;
    std::string windows;
};

const char* inputFormat(Kind kind) {
    switch (kind) {
    case Kind::SingleByte:
        return "byte %02X";
    case Kind::InvalidPair:
        return "bytes %04X";
    default:
        return "U+%04X";
    }
}

// Prints the differences as a table and fails on those not decided. Those
// decided for a whole kind are counted, with a few of them, except the best
// fits, which are all listed.
void report(const std::vector<Difference>& differences) {
    std::printf("Compiled-in tables against Windows: %zu differences\n", differences.size());
    int pairs = 0;
    for (const Difference& d : differences) {
        const Decided* known = decided(d.kind, d.input);
        if (known != nullptr && known->kind == Kind::InvalidPair && ++pairs > 3)
            continue;
        char input[16];
        std::snprintf(input, sizeof input, inputFormat(d.kind), static_cast<unsigned>(d.input));
        std::printf("  %-24s %-8s ours: %-16s Windows: %-16s %s\n", kindName(d.kind), input,
                    d.ours.c_str(), d.windows.c_str(),
                    known != nullptr ? known->why : "NOT DECIDED");
        EXPECT_NE(known, nullptr) << kindName(d.kind) << " of U+" << std::hex
                                  << static_cast<unsigned>(d.input) << ": ours " << d.ours
                                  << ", Windows " << d.windows;
    }
    if (pairs > 3)
        std::printf("  ... and %d more of %s\n", pairs - 3, kindName(Kind::InvalidPair));
    for (const Decided& d : kDecided) {
        bool seen = false;
        for (const Difference& difference : differences)
            seen = seen || (difference.kind == d.kind &&
                            (difference.input == d.input || d.input == kEveryInput));
        if (!seen)
            std::printf("  (no longer differs: %s of U+%04X)\n", kindName(d.kind),
                        static_cast<unsigned>(d.input));
    }
}

// Every character that CP932 holds: the single bytes and the double-byte
// codes that decode to one character.
std::vector<char32_t> cp932Characters() {
    std::vector<char32_t> chars;
    for (int b = 0; b < 256; ++b) {
        const Text text = decodeCp932(std::string(1, static_cast<char>(b)));
        if (!isCp932LeadByte(static_cast<unsigned char>(b)) && !isEscapedByte(text[0]))
            chars.push_back(text[0]);
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const Text text =
                decodeCp932(std::string{static_cast<char>(lead), static_cast<char>(trail)});
            if (text.size() == 1 && !isEscapedByte(text[0]))
                chars.push_back(text[0]);
        }
    }
    return chars;
}

TEST(WindowsTables, CodePageAndNarrowingAgainstWindows) {
    std::vector<Difference> differences;

    // Single bytes.
    for (int b = 0; b < 256; ++b) {
        if (isCp932LeadByte(static_cast<unsigned char>(b)))
            continue;
        const std::string in(1, static_cast<char>(b));
        const Text ours = decodeCp932(in);
        const std::optional<Text> windows = windowsDecode(in, 0);
        const bool oursValid = !isEscapedByte(ours[0]);
        if (oursValid != windows.has_value() || (windows && *windows != ours))
            differences.push_back({Kind::SingleByte, static_cast<char32_t>(b),
                                   oursValid ? codePoints(ours) : "the byte itself",
                                   windows ? codePoints(*windows) : "no character"});
    }

    // Double bytes: every lead byte with every second byte. These must all
    // agree: the one decided rule is that what is no character stays bytes.
    int pairs = 0;
    int valid = 0;
    for (int lead = 0; lead < 256; ++lead) {
        if (!isCp932LeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0; trail < 256; ++trail) {
            const std::string in{static_cast<char>(lead), static_cast<char>(trail)};
            const Text ours = decodeCp932(in);
            const bool oursValid = ours.size() == 1 && !isEscapedByte(ours[0]);
            const std::optional<Text> windows = windowsDecode(in);
            ++pairs;
            valid += oursValid ? 1 : 0;
            EXPECT_EQ(oursValid, windows.has_value())
                << std::hex << lead << ' ' << trail << ": ours " << codePoints(ours);
            if (oursValid && windows) {
                EXPECT_EQ(ours, *windows) << std::hex << lead << ' ' << trail;
            }
            if (!oursValid) {
                // Ours: the lead byte as the byte, the next byte on its own.
                EXPECT_EQ(ours,
                          Text(1, static_cast<char32_t>(0xDC00 + lead)) + decodeCp932(in.substr(1)))
                    << std::hex << lead << ' ' << trail;
                const std::optional<Text> lenient = windowsDecode(in, 0);
                differences.push_back({Kind::InvalidPair, static_cast<char32_t>(lead << 8 | trail),
                                       codePoints(ours),
                                       lenient ? codePoints(*lenient) : "no character"});
                // (A NUL after the lead byte stays a NUL of its own.)
                const Text windowsMakes = trail == 0 ? Text(U"\u30FB\0", 2) : Text(1, U'\u30FB');
                if (lenient != windowsMakes)
                    ADD_FAILURE() << "Windows makes no U+30FB of " << std::hex << lead << ' '
                                  << trail << ": " << differences.back().windows;
            }
        }
    }
    EXPECT_EQ(pairs, 60 * 256);
    EXPECT_EQ(valid, 9604);

    int bestFits = 0;
    // Encoding every character of the Basic Multilingual Plane (CP932 holds
    // none beyond it); the surrogates are left out, since a lone surrogate is
    // no character and the program's escapes stand for bytes.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string ours = encodeCp932(Text(1, c));
        const std::string windows = windowsEncode(c);
        if (ours != windows)
            differences.push_back({Kind::Encode, c, hexBytes(ours), hexBytes(windows)});
        // Where only Windows' best fit makes the difference.
        const std::string bestFit = windowsEncode(c, 0);
        if (ours == windows && bestFit != windows) {
            ++bestFits;
            differences.push_back({Kind::BestFit, c, hexBytes(ours), hexBytes(bestFit)});
        }
    }
    std::printf("Windows' best fit: %d characters\n", bestFits);
    // The profile files write Windows' best fit for "¥".
    EXPECT_EQ(encodeProfileCp932(U"\u00A5"), windowsEncode(0xA5, 0));
    EXPECT_EQ(encodeProfileCp932(U"\u00A5"), "\\");

    // Narrowing, for every character CP932 holds.
    for (char32_t c : cp932Characters()) {
        const Text ours = narrowName(Text(1, c));
        const Text windows = windowsNarrow(c);
        if (ours != windows)
            differences.push_back({Kind::Narrowing, c, codePoints(ours), codePoints(windows)});
    }

    report(differences);
}

} // namespace
} // namespace oddsconv
