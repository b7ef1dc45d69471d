#include "qt/fonts.hpp"

#include "frontend/form.hpp"
#include "qt/qt_text.hpp"

#include <QStringList>

namespace oddsconv::qt {

using namespace Qt::StringLiterals;

QString fixedFaceName() {
    return toQString(kNotesFace);
}

QString proportionalFaceName() {
    return toQString(kWindowFace);
}

void registerFontSubstitutions() {
    // IPA fonts first: they have the metrics of the Windows faces (half-width
    // katakana exactly half a full-width character).
    QFont::insertSubstitutions(fixedFaceName(), {u"IPAGothic"_s, u"Noto Sans Mono CJK JP"_s});
    QFont::insertSubstitutions(proportionalFaceName(), {u"IPAPGothic"_s, u"Noto Sans CJK JP"_s});
}

QFont windowFont() {
    QFont font(proportionalFaceName(), kFacePoints);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont notesFont() {
    QFont font(fixedFaceName(), kFacePoints);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace oddsconv::qt
