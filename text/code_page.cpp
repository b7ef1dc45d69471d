#include "text/code_page.hpp"

#include "text/cp932_tables.hpp"

namespace oddsconv {
namespace {

// Character of a double-byte code, or kNoCharacter.
char16_t doubleByteCharacter(unsigned char lead, unsigned char trail) {
    return cp932::kDoubleByte[cp932::leadRow(lead) * cp932::kTrailCount + trail -
                              cp932::kFirstTrail];
}

// Code of one character, or kNoCode. Escapes are not handled here.
std::uint16_t codeOf(char32_t c) {
    if (c > 0xFFFF)
        return cp932::kNoCode;
    return cp932::kEncodePages[cp932::kEncodePage[c >> 8]][c & 0xFF];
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
            const auto trail =
                static_cast<unsigned char>(i + 1 < bytes.size() ? bytes[i + 1] : '\0');
            const char16_t c =
                isCp932TrailByte(trail) ? doubleByteCharacter(b, trail) : cp932::kNoCharacter;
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

bool isCp932Encodable(TextView text) {
    for (char32_t c : text) {
        if (!isEscapedByte(c) && codeOf(c) == cp932::kNoCode)
            return false;
    }
    return true;
}

} // namespace oddsconv
