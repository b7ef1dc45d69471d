#include "engine/narrowing.hpp"

#include <memory>
#include <mutex>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace oddsconv {

namespace {

// The ICU transliterator, built on first use by the first DE file that needs
// it and kept for the life of the program. ICU does not promise that one
// instance may transliterate on two threads at once, hence the lock.
struct Narrower {
    Narrower() {
        UErrorCode status = U_ZERO_ERROR;
        transliterator.reset(
            icu::Transliterator::createInstance("Fullwidth-Halfwidth", UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            transliterator.reset();
    }
    std::unique_ptr<icu::Transliterator> transliterator;
    std::mutex lock;
};

Narrower& narrower() {
    static Narrower instance;
    return instance;
}

// Code points to UTF-16 and back, keeping lone surrogates (the byte escapes)
// as they are rather than replacing them.
icu::UnicodeString toUnicodeString(TextView text) {
    icu::UnicodeString out;
    for (char32_t c : text) {
        if (c < 0x10000)
            out.append(static_cast<char16_t>(c));
        else
            out.append(static_cast<UChar32>(c));
    }
    return out;
}

Text fromUnicodeString(const icu::UnicodeString& s) {
    Text out;
    for (int32_t i = 0; i < s.length(); ++i) {
        const char16_t unit = s.charAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < s.length()) {
            const char16_t next = s.charAt(i + 1);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                out += static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        out += static_cast<char32_t>(unit);
    }
    return out;
}

Text transliterate(const icu::Transliterator& t, TextView text) {
    icu::UnicodeString s = toUnicodeString(text);
    t.transliterate(s);
    return fromUnicodeString(s);
}

Text narrowForms(TextView name) {
    bool plain = true;
    for (char32_t c : name)
        plain = plain && c < 0x80;
    if (plain)
        return Text(name); // nothing to narrow: the transliterator is not needed
    Narrower& n = narrower();
    if (!n.transliterator)
        return Text(name);
    std::lock_guard guard(n.lock);
    Text narrowed = transliterate(*n.transliterator, name);
    if (isCp932Encodable(narrowed))
        return narrowed;
    // Some half-width form lies outside CP932: narrow character by character
    // and keep the original of each such one.
    narrowed.clear();
    for (std::size_t i = 0; i < name.size(); ++i) {
        const Text one = transliterate(*n.transliterator, name.substr(i, 1));
        narrowed += isCp932Encodable(one) ? one : Text(name.substr(i, 1));
    }
    return narrowed;
}

} // namespace

Text narrowName(TextView name) {
    Text out = narrowForms(name);
    for (char32_t& c : out) {
        if (c == U'ｰ')
            c = U'-';
    }
    return out;
}

bool narrowingAvailable() {
    return narrower().transliterator != nullptr;
}

} // namespace oddsconv
