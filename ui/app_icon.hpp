// The program's icon, carried by every window.
#pragma once

#include <QIcon>

namespace oddsconv {

QIcon programIcon();

} // namespace oddsconv
