// A desktop session that ends without session management (logind, a plain
// "kill") sends SIGTERM or SIGHUP. They are turned into an ordinary close of
// the main window, so the settings are saved as on every other close.
#pragma once

class QWidget;

namespace oddsconv::qt {

// Closes the window and quits the application on SIGTERM, SIGHUP and SIGINT.
// False when the signals could not be taken over (they then end the program
// as usual).
bool closeOnTerminationSignals(QWidget& window);

} // namespace oddsconv::qt
