// The standard streams on POSIX systems: UTF-8 bytes, whatever they are.
#include "app/console.hpp"

#include <unistd.h>

namespace oddsconv {

Console& processConsole() {
    static StreamConsole console(stdin, stdout, stderr, ::isatty(STDIN_FILENO) == 1);
    return console;
}

} // namespace oddsconv
