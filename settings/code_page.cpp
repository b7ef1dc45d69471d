/*
 * Converts Text, a sequence of code points, to and from CP932 and UTF-8 bytes. Decoding never
 * fails: a byte that belongs to no character becomes the escape code point 0xDC00 plus the byte,
 * and encodeCp932 and toUtf8 turn an escape back into that byte. A character without a CP932 code
 * is written as a question mark, so callers that must not lose text ask isCp932Encodable first.
 */
#include "settings/code_page.hpp"

#include "settings/cp932_tables.hpp"

namespace oddsconv {
namespace {

// Character of a double-byte code, or kNoCharacter.
char16_t doubleByteCharacter(unsigned char lead, unsigned char trail) {
    // Each lead byte has a row of kTrailCount cells, and the trail is counted from kFirstTrail.
    // Both bytes must have been checked beforehand, as decodeCp932 does, or the index leaves its
    // row.
    return cp932::kDoubleByte[cp932::leadRow(lead) * cp932::kTrailCount + trail -
                              cp932::kFirstTrail];
}

// Code of one character, or kNoCode. Escapes are not handled here.
std::uint16_t codeOf(char32_t c) {
    // The page table is indexed by the high byte, which only exists as such up to 0xFFFF. U+3042,
    // for example, takes the page for 0x30 and then cell 0x42.
    if (c > 0xFFFF)
        return cp932::kNoCode;
    return cp932::kEncodePages[cp932::kEncodePage[c >> 8]][c & 0xFF];
}

// Expects a valid character: surrogates and values above 0x10FFFF must be replaced by the caller.
// U+3042 takes the three-byte branch and gives E3 81 82.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

Text decodeCp932(std::string_view bytes) {
    // At most one character a byte, written in place and cut to size after.
    Text out(bytes.size(), U'\0');
    char32_t* to = out.data();
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) { // ASCII, its own character (the table generator checks it)
            *to++ = b;
            ++i;
            continue;
        }
        if (isCp932LeadByte(b)) {
            // A lead byte at the very end gets a zero trail, which is no trail byte, so nothing is
            // read past the input and the lead becomes an escape.
            const auto trail =
                static_cast<unsigned char>(i + 1 < bytes.size() ? bytes[i + 1] : '\0');
            const char16_t c =
                isCp932TrailByte(trail) ? doubleByteCharacter(b, trail) : cp932::kNoCharacter;
            // Two bytes are consumed only when the pair is a character. Otherwise the lead alone
            // is escaped and the next byte is decoded afresh: 81 20 gives U+DC81 and then a space.
            if (c != cp932::kNoCharacter) {
                *to++ = c;
                i += 2;
                continue;
            }
        } else if (const char16_t c = cp932::kSingleByte[b]; c != cp932::kNoCharacter) {
            *to++ = c;
            ++i;
            continue;
        }
        *to++ = static_cast<char32_t>(0xDC00 + b);
        ++i;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

std::string encodeCp932(TextView text) {
    // At most two bytes a character, written in place and cut to size after.
    std::string out(text.size() * 2, '\0');
    char* to = out.data();
    for (char32_t c : text) {
        if (c < 0x80) { // ASCII, its own code (the table generator checks it)
            *to++ = static_cast<char>(c);
            continue;
        }
        // Escapes go before the table lookup, since they stand for raw bytes: U+DC81 writes the
        // byte 81 again.
        if (isEscapedByte(c)) {
            *to++ = static_cast<char>(c - 0xDC00);
            continue;
        }
        const std::uint16_t code = codeOf(c);
        if (code == cp932::kNoCode) {
            *to++ = '?';
        } else if (code < 0x100) {
            *to++ = static_cast<char>(code);
        } else {
            *to++ = static_cast<char>(code >> 8);
            *to++ = static_cast<char>(code & 0xFF);
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

// True when encodeCp932 would substitute nothing; escapes count as encodable and so does an empty
// text.
bool isCp932Encodable(TextView text) {
    for (char32_t c : text) {
        if (!isEscapedByte(c) && codeOf(c) == cp932::kNoCode)
            return false;
    }
    return true;
}

Text fromUtf8(std::string_view utf8) {
    Text out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        // The length stays 0 for a byte that cannot start a sequence, such as a stray continuation
        // byte, and the check below then fails.
        int len = 0;
        char32_t c = 0;
        char32_t min = 0;
        if (b < 0x80) {
            out += b;
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            // The minimum is the smallest value that needs this length. It rejects overlong forms:
            // C0 80 would give 0, which is below 0x80.
            len = 2, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, c = b & 0x07, min = 0x10000;
        }
        // The whole sequence must fit before the loop reads its continuation bytes.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
        for (std::size_t k = 1; ok && k < static_cast<std::size_t>(len); ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                c = c << 6 | (s[i + k] & 0x3F);
        }
        // Encoded surrogates are refused too. ED B2 81 would give U+DC81, the same as the escape
        // for a single byte 81; instead the three bytes become three escapes and are written back
        // unchanged.
        ok = ok && c >= min && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (ok) {
            out += c;
            i += static_cast<std::size_t>(len);
        } else {
            out += static_cast<char32_t>(0xDC00 + b);
            ++i;
        }
    }
    return out;
}

std::string toUtf8(TextView text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char32_t c : text) {
        // Escapes lie in the surrogate range themselves, so they must be tested before the
        // replacement by U+FFFD.
        if (isEscapedByte(c))
            out += static_cast<char>(c - 0xDC00);
        else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            appendUtf8(out, 0xFFFD);
        else
            appendUtf8(out, c);
    }
    return out;
}

// Unlike toUtf8, this replaces escapes as well, so the result is valid UTF-8 but the original
// bytes cannot be recovered from it.
std::string toDisplayUtf8(TextView text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char32_t c : text)
        appendUtf8(out, (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF ? 0xFFFD : c);
    return out;
}

} // namespace oddsconv
