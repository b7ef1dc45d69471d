#include "settings/code_page.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <memory>
#include <vector>

namespace oddsconv {
namespace {

constexpr char32_t kNone = 0xFFFFFFFF;

// Converts one short byte string with an open iconv descriptor; false when the
// input is not one complete, valid sequence.
bool convertOnce(iconv_t cd, const char* in, std::size_t inLen, char* out, std::size_t& outLen) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out;
    std::size_t inLeft = inLen;
    std::size_t outLeft = outLen;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0)
        return false;
    outLen = outLen - outLeft;
    return true;
}

// Decodes codes of `width` bytes laid side by side, as few iconv calls as the
// invalid codes allow: out[k] is the character of code k, or kNone. False
// when the output cannot be matched to the codes one character each.
bool decodeCodes(iconv_t cd, std::string_view codes, std::size_t width, char32_t* out) {
    const std::size_t count = codes.size() / width;
    std::size_t done = 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (done < count) {
        char* inPtr = const_cast<char*>(codes.data() + done * width);
        std::size_t inLeft = (count - done) * width;
        unsigned char buffer[4 * 256];
        char* outPtr = reinterpret_cast<char*>(buffer);
        std::size_t outLeft = sizeof buffer;
        const std::size_t before = inLeft;
        const bool failed =
            iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1);
        const std::size_t consumed = before - inLeft;
        const std::size_t made = (sizeof buffer - outLeft) / 4;
        if (consumed % width != 0 || made != consumed / width ||
            (failed && (errno == E2BIG || inLeft == 0)))
            return false;
        for (std::size_t k = 0; k < made; ++k) {
            const unsigned char* c = buffer + 4 * k;
            out[done + k] = static_cast<char32_t>(c[0] | c[1] << 8 | c[2] << 16 | c[3] << 24);
        }
        done += made;
        if (failed) {
            // The code at `done` is no character: skip it and go on after it.
            out[done++] = kNone;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return true;
}

// Decode and encode tables of CP932, built once from glibc's CP932 decoder.
// They are immutable after construction; iconv is not used afterwards.
struct Cp932Tables {
    std::array<char32_t, 256> single{};           // kNone: not a one-byte character
    std::array<char32_t, 0x10000> pair{};         // indexed by lead << 8 | trail
    std::array<std::uint16_t, 0x10000> fromBmp{}; // 0: no code (U+0000 is special-cased)

    Cp932Tables() {
        single.fill(kNone);
        pair.fill(kNone);
        iconv_t dec = iconv_open("UTF-32LE", "CP932");
        if (dec == reinterpret_cast<iconv_t>(-1))
            return; // left empty: every byte then decodes to an escape and nothing is lost
        // One code at a time, where a whole run of codes cannot be decoded at once.
        auto decodeOne = [&](const char* bytes, std::size_t n) -> char32_t {
            unsigned char out[16];
            std::size_t outLen = sizeof out;
            if (!convertOnce(dec, bytes, n, reinterpret_cast<char*>(out), outLen) || outLen != 4)
                return kNone;
            return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
        };
        std::string ones;
        for (int b = 0; b < 256; ++b) {
            if (!isCp932LeadByte(static_cast<unsigned char>(b)))
                ones += static_cast<char>(b);
        }
        std::array<char32_t, 256> decoded{};
        const bool batched = decodeCodes(dec, ones, 1, decoded.data());
        for (std::size_t k = 0; k < ones.size(); ++k) {
            const auto b = static_cast<unsigned char>(ones[k]);
            single[b] = batched ? decoded[k] : decodeOne(&ones[k], 1);
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isCp932LeadByte(static_cast<unsigned char>(lead)))
                continue;
            std::string row; // lead and every trail 0x40-0xFC
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                row += static_cast<char>(lead);
                row += static_cast<char>(trail);
            }
            char32_t* out = &pair[static_cast<std::size_t>(lead << 8 | 0x40)];
            if (decodeCodes(dec, row, 2, out))
                continue;
            for (std::size_t k = 0; k < row.size() / 2; ++k)
                out[k] = decodeOne(&row[2 * k], 2);
        }
        iconv_close(dec);
        encodeAll();
    }

    // Every character gets the code glibc's encoder gives it, which is the
    // one Windows prefers where CP932 has two: all characters go through the
    // encoder in one call, and its output is cut into codes by their lead bytes.
    void encodeAll() {
        iconv_t enc = iconv_open("CP932", "UTF-32LE");
        if (enc == reinterpret_cast<iconv_t>(-1))
            return; // no codes: every character then encodes as "?"
        std::vector<char32_t> chars;
        auto note = [&](char32_t c) {
            if (c != kNone && c != 0 && c < 0x10000)
                chars.push_back(c);
        };
        for (char32_t c : single)
            note(c);
        for (char32_t c : pair)
            note(c);
        std::sort(chars.begin(), chars.end());
        chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
        std::string in;
        for (char32_t c : chars) {
            for (int shift = 0; shift < 32; shift += 8)
                in += static_cast<char>(c >> shift);
        }
        std::string out(chars.size() * 2, '\0');
        char* inPtr = in.data();
        char* outPtr = out.data();
        std::size_t inLeft = in.size();
        std::size_t outLeft = out.size();
        const bool whole =
            iconv(enc, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
            inLeft == 0;
        out.resize(out.size() - outLeft);
        std::size_t at = 0;
        for (std::size_t k = 0; whole && k < chars.size(); ++k) {
            const auto first = static_cast<unsigned char>(out[at]);
            const std::size_t width = isCp932LeadByte(first) ? 2 : 1;
            fromBmp[chars[k]] = static_cast<std::uint16_t>(
                width == 2 ? first << 8 | static_cast<unsigned char>(out[at + 1]) : first);
            at += width;
        }
        // One character at a time, should the encoder refuse the whole run.
        for (std::size_t k = 0; !whole && k < chars.size(); ++k) {
            char bytes[8];
            std::size_t length = sizeof bytes;
            if (convertOnce(enc, in.data() + 4 * k, 4, bytes, length) && length <= 2)
                fromBmp[chars[k]] = static_cast<std::uint16_t>(
                    length == 2 ? static_cast<unsigned char>(bytes[0]) << 8 |
                                      static_cast<unsigned char>(bytes[1])
                                : static_cast<unsigned char>(bytes[0]));
        }
        iconv_close(enc);
    }
};

const Cp932Tables& tables() {
    static const Cp932Tables instance;
    return instance;
}

// Code of one character, or -1 when CP932 has none. Escapes are not handled here.
int codeOf(const Cp932Tables& t, char32_t c) {
    if (c == 0)
        return 0;
    if (c >= 0x10000 || t.fromBmp[c] == 0)
        return -1;
    return t.fromBmp[c];
}

} // namespace

Text decodeCp932(std::string_view bytes) {
    const Cp932Tables& t = tables();
    Text out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (isCp932LeadByte(b) && i + 1 < bytes.size()) {
            const auto trail = static_cast<unsigned char>(bytes[i + 1]);
            const char32_t c =
                isCp932TrailByte(trail) ? t.pair[static_cast<std::size_t>(b << 8 | trail)] : kNone;
            if (c != kNone) {
                out += c;
                i += 2;
                continue;
            }
        } else if (!isCp932LeadByte(b) && t.single[b] != kNone) {
            out += t.single[b];
            ++i;
            continue;
        }
        out += static_cast<char32_t>(0xDC00 + b);
        ++i;
    }
    return out;
}

std::string encodeCp932(TextView text) {
    const Cp932Tables& t = tables();
    // At most two bytes a character, written in place and cut to size after.
    std::string out(text.size() * 2, '\0');
    std::size_t n = 0;
    for (char32_t c : text) {
        if (isEscapedByte(c)) {
            out[n++] = static_cast<char>(c - 0xDC00);
            continue;
        }
        const int code = codeOf(t, c);
        if (code < 0) {
            out[n++] = '?';
        } else if (code < 0x100) {
            out[n++] = static_cast<char>(code);
        } else {
            out[n++] = static_cast<char>(code >> 8);
            out[n++] = static_cast<char>(code & 0xFF);
        }
    }
    out.resize(n);
    return out;
}

bool isCp932Encodable(TextView text) {
    const Cp932Tables& t = tables();
    for (char32_t c : text) {
        if (!isEscapedByte(c) && codeOf(t, c) < 0)
            return false;
    }
    return true;
}

} // namespace oddsconv
