/*
 * Converts between code points and UTF-8 or UTF-16 in single passes that report no errors: what
 * does not convert is kept as an escape or lone surrogate, or becomes U+FFFD. The decoders check a
 * whole sequence before they consume it, and on failure move on by one unit and try again there.
 * Both UTF-8 encoders write through appendUtf8 and differ only in how they treat escapes.
 */
#include "text/unicode.hpp"

namespace oddsconv {
namespace {

constexpr bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Expects no surrogate and nothing above U+10FFFF; the callers replace those first.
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

Text fromUtf8(std::string_view utf8) {
    Text out;
    out.reserve(utf8.size());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        std::size_t len = 0;
        char32_t c = 0;
        // The smallest code point that needs len bytes. A smaller result is an overlong form: C0
        // 80 gives 0, below 0x80, and so becomes two escapes.
        char32_t min = 0;
        if (b < 0x80) {
            out += b;
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2, c = b & 0x1Fu, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, c = b & 0x0Fu, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, c = b & 0x07u, min = 0x10000;
        }
        // len is still 0 for a stray continuation byte or F8-FF. A sequence cut off by the end
        // fails here, before the loop could read past it.
        bool ok = len > 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                ok = false;
            else
                c = c << 6 | (next & 0x3Fu);
        }
        // Were encoded surrogates let through, ED B2 80 would decode to U+DC80, which toUtf8
        // writes as the single byte 80.
        ok = ok && c >= min && c <= 0x10FFFF && !isSurrogate(c);
        if (ok) {
            out += c;
            i += len;
        } else {
            // Only the first byte is consumed, so C3 41 gives U+DCC3 and then "A".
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
        // Tested before the surrogates, because escapes lie in their range and would otherwise
        // become U+FFFD.
        if (isEscapedByte(c))
            out += static_cast<char>(c - 0xDC00);
        else if (isSurrogate(c) || c > 0x10FFFF)
            appendUtf8(out, 0xFFFD);
        else
            appendUtf8(out, c);
    }
    return out;
}

std::string toDisplayUtf8(TextView text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char32_t c : text)
        appendUtf8(out, isSurrogate(c) || c > 0x10FFFF ? 0xFFFD : c);
    return out;
}

Text fromUtf16(std::u16string_view utf16) {
    Text out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            out += static_cast<char32_t>(0x10000 + ((unit - 0xD800u) << 10) +
                                         (utf16[i + 1] - 0xDC00u));
            ++i;
        } else {
            out += unit;
        }
    }
    return out;
}

std::u16string toUtf16(TextView text) {
    std::u16string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates pass unchecked, which gives back the lone ones that fromUtf16 kept.
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else if (c <= 0x10FFFF) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += u'\uFFFD';
        }
    }
    return out;
}

} // namespace oddsconv
