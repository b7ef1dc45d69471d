// Text (code points) to QString (UTF-16) and back, without loss: escape code
// points (lone low surrogates standing for undecodable bytes) pass through as
// lone surrogates in both directions, where QString::fromUcs4 / toUcs4 would
// turn them into U+FFFD.
#pragma once

#include "text/unicode.hpp"

#include <QString>

namespace oddsconv::qt {

inline QString toQString(TextView text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (const char32_t c : text) {
        if (c > 0xFFFF && c <= 0x10FFFF) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
        } else if (c > 0x10FFFF) {
            out.append(QChar(QChar::ReplacementCharacter));
        } else {
            out.append(QChar(static_cast<char16_t>(c)));
        }
    }
    return out;
}

inline Text toText(const QString& string) {
    Text out;
    out.reserve(static_cast<std::size_t>(string.size()));
    for (qsizetype i = 0; i < string.size(); ++i) {
        const QChar c = string.at(i);
        if (c.isHighSurrogate() && i + 1 < string.size() && string.at(i + 1).isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(c, string.at(i + 1)));
            ++i;
        } else {
            out.push_back(c.unicode());
        }
    }
    return out;
}

// Message and notes texts use CR LF between lines; Qt's text widgets want LF.
// What is shown to a person holds only characters: a byte that no character
// holds (a path with bytes of another encoding) shows as U+FFFD.
inline QString toDisplayText(TextView text) {
    Text shown(text);
    for (char32_t& c : shown) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            c = 0xFFFD;
    }
    QString out = toQString(shown);
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

} // namespace oddsconv::qt
