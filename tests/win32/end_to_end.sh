#!/usr/bin/env bash
# The window end to end: oddsconv.exe, worked by oddsconv-window-driver.exe on
# the same Wine desktop, converts a 5-meeting SPAT4 sample folder through the
# selection dialog (meetings 2, 4 and 5); the files it writes must be byte for
# byte those that the Linux oddsconv-cli writes from the same folder with
# --select 2,4,5.
#
#   end_to_end.sh WINDOWS_BUILD [LINUX_BUILD]
#
# LINUX_BUILD defaults to build/normal of the source tree (the Linux build of
# scripts/test); without an oddsconv-cli there the test is skipped (exit 77).
# The driver runs on a virtual X display of its own, inside a Wine desktop
# of its own (with_desktop.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
windows=$(cd "$1" && pwd)
linux=${2:-$here/../../build/normal}
if [ ! -x "$linux/app/oddsconv-cli" ] || [ ! -x "$linux/tools/oddsconv-sample" ]; then
    echo "no Linux build with oddsconv-cli at $linux: skipped" >&2
    exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/oddsconv-window-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$linux/tools/oddsconv-sample" --layout spat4 --out "$work/source" --meetings 5 --races 12 >/dev/null
mkdir "$work/linux-run" "$work/windows-run"
if ! (cd "$work/linux-run" &&
    "$linux/app/oddsconv-cli" --mode spat4 --source "$work/source" --dest "$work/linux-dest" \
        --yes --select 2,4,5 >"$work/cli.log" 2>&1); then
    cat "$work/cli.log" >&2
    exit 1
fi

win() { winepath -w "$1" 2>/dev/null; }
bash "$here/with_desktop.sh" "$windows" "$windows/tests/oddsconv-window-driver.exe" \
    "$(win "$windows/app/oddsconv.exe")" "$(win "$work/windows-run")" "$(win "$work/source")" \
    "$(win "$work/windows-dest")" </dev/null

expected=$(cd "$work/linux-dest" && ls | sort)
written=$(cd "$work/windows-dest" && ls | sort)
if [ "$expected" != "$written" ]; then
    echo "the window wrote other files than oddsconv-cli:" >&2
    diff <(echo "$expected") <(echo "$written") >&2 || true
    exit 1
fi
for name in $expected; do
    cmp "$work/linux-dest/$name" "$work/windows-dest/$name"
done
echo "$(echo "$expected" | wc -l) files byte for byte as oddsconv-cli writes them"
