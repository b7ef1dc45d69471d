#include "engine/narrowing.hpp"

#include <memory>
#include <mutex>
#include <unicode/translit.h>
#include <unicode/udata.h>
#include <unicode/unistr.h>
#include <unicode/ures.h>

namespace oddsconv {

namespace {

constexpr const char* kTransliteratorId = "Fullwidth-Halfwidth";

// ICU's own rules of the Fullwidth-Halfwidth transliterator, read from its
// transliterator data. Compiling them takes about a millisecond, where
// createInstance first builds ICU's whole registry of transliterators (10 to
// 20 ms of every run).
std::unique_ptr<icu::Transliterator> compileFromIcuRules() {
    UErrorCode status = U_ZERO_ERROR;
    auto close = [](UResourceBundle* b) { ures_close(b); };
    using Bundle = std::unique_ptr<UResourceBundle, decltype(close)>;
    Bundle root(ures_openDirect(U_ICUDATA_NAME U_TREE_SEPARATOR_STRING "translit", "root", &status),
                close);
    Bundle ids(ures_getByKey(root.get(), "RuleBasedTransliteratorIDs", nullptr, &status), close);
    Bundle entry(ures_getByKey(ids.get(), kTransliteratorId, nullptr, &status), close);
    Bundle file(ures_getByKey(entry.get(), "file", nullptr, &status), close);
    int32_t length = 0;
    const UChar* rules = ures_getStringByKey(file.get(), "resource", &length, &status);
    const UChar* direction = ures_getStringByKey(file.get(), "direction", nullptr, &status);
    if (U_FAILURE(status) || icu::UnicodeString(direction) != icu::UnicodeString(u"FORWARD"))
        return nullptr;
    UParseError parseError;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createFromRules(
        kTransliteratorId, icu::UnicodeString(rules, length), UTRANS_FORWARD, parseError, status));
    return U_SUCCESS(status) ? std::move(t) : nullptr;
}

// The transliterator, built by the first name that needs it and kept for the
// life of the program. ICU does not promise that one instance may
// transliterate on two threads at once, hence the lock.
struct Narrower {
    Narrower() : transliterator(compileFromIcuRules()) {
        if (!transliterator) {
            UErrorCode status = U_ZERO_ERROR;
            transliterator.reset(
                icu::Transliterator::createInstance(kTransliteratorId, UTRANS_FORWARD, status));
            if (U_FAILURE(status))
                transliterator.reset();
        }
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
