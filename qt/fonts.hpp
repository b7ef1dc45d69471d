// The faces of the windows (frontend/form.hpp). The layouts are measured for
// the Japanese system faces, proportional for every control and fixed pitch
// for the notes text. Where the system lacks them, Qt is told which
// Japanese faces stand in, since fontconfig alone would map the names to a
// proportional Latin face and the notes would lose their columns.
#pragma once

#include <QFont>
#include <QString>

namespace oddsconv::qt {

QString fixedFaceName();        // the notes
QString proportionalFaceName(); // every control

// Registers the stand-in faces. Call once, before any font is made.
void registerFontSubstitutions();

// 9 point faces: the default of every window, and the notes text.
QFont windowFont();
QFont notesFont();

} // namespace oddsconv::qt
