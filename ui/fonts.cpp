#include "ui/fonts.hpp"

#include <QStringList>

namespace oddsconv {

using namespace Qt::StringLiterals;

QString fixedFaceName() {
    return u"ＭＳ ゴシック"_s;
}

QString proportionalFaceName() {
    return u"ＭＳ Ｐゴシック"_s;
}

void registerFontSubstitutions() {
    // IPA fonts first: they have the metrics of the Windows faces (half-width
    // katakana exactly half a full-width character).
    QFont::insertSubstitutions(fixedFaceName(), {u"IPAGothic"_s, u"Noto Sans Mono CJK JP"_s});
    QFont::insertSubstitutions(proportionalFaceName(), {u"IPAPGothic"_s, u"Noto Sans CJK JP"_s});
}

QFont windowFont() {
    QFont font(proportionalFaceName(), 9);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont notesFont() {
    QFont font(fixedFaceName(), 9);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace oddsconv
