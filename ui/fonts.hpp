// The faces of the windows. The layouts are measured for the Japanese system
// faces "ＭＳ Ｐゴシック" (proportional, every control) and "ＭＳ ゴシック"
// (fixed pitch, the notes text). Where the system lacks them, Qt is told which
// Japanese faces stand in, since fontconfig alone would map the names to a
// proportional Latin face and the notes would lose their columns.
#pragma once

#include <QFont>
#include <QString>

namespace oddsconv {

QString fixedFaceName();        // "ＭＳ ゴシック"
QString proportionalFaceName(); // "ＭＳ Ｐゴシック"

// Registers the stand-in faces. Call once, before any font is made.
void registerFontSubstitutions();

// 9 point faces: the default of every window, and the notes text.
QFont windowFont();
QFont notesFont();

} // namespace oddsconv
