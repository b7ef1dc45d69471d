#!/usr/bin/env bash
# with_desktop.sh WINDOWS_BUILD PROGRAM [ARGS...]: runs a Windows program of
# the window tests under Wine, on a virtual X display of its own and inside a
# Wine desktop of its own, and exits with its status. Without a window
# manager a top-level X window takes no clicks and every window that closes
# waits two seconds for one; the windows of a Wine desktop are Wine's own.
# The desktop is started first, on its own and with no terminal output, so
# that it never holds the caller's output open; it ends with the display.
set -euo pipefail
build=$1
program=$2
shift 2
# The program as Windows names it.
[ -e "$program" ] && program=$(winepath -w "$program" 2>/dev/null)
desktop="oddsconv-$$"
export ODDSCONV_DESKTOP_RUN="$build/tests/oddsconv-desktop-run.exe"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    desktop=$1
    shift
    wine explorer "/desktop=$desktop,1024x768" </dev/null >/dev/null 2>&1 &
    wine "$ODDSCONV_DESKTOP_RUN" "$desktop" "$@"' with_desktop "$desktop" "$program" "$@"
