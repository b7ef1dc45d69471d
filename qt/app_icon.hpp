// The program's icon, carried by every window.
#pragma once

#include <QIcon>

namespace oddsconv::qt {

QIcon programIcon();

} // namespace oddsconv::qt
