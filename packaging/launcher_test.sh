#!/usr/bin/env bash
# launcher_test.sh LAUNCHER_IN: the desktop launcher, with a program that
# tells where it was started, in the configuration folder it should use.
set -euo pipefail
template=$1
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
printf '#!/bin/sh\npwd; printf "%%s\\n" "$@"\n' >"$tmp/program"
chmod +x "$tmp/program"
sed "s|@ODDSCONV_WINDOW_PROGRAM@|\"$tmp/program\"|" "$template" >"$tmp/launcher"
chmod +x "$tmp/launcher"
failed=0
# expect WHAT EXPECTED COMMAND...: the program's output.
expect() {
    local what=$1 expected=$2
    shift 2
    local got
    got=$("$@" 2>"$tmp/stderr") || { echo "FAIL $what: exit $?"; failed=1; return; }
    if [ "$got" != "$expected" ]; then
        printf 'FAIL %s:\n  expected %s\n  got      %s\n' "$what" "$expected" "$got"
        failed=1
    else
        echo "ok   $what"
    fi
}
mkdir -p "$tmp/home dir"
expect "XDG_CONFIG_HOME, made on the first start" "$tmp/xdg/oddsconv" \
    env HOME="$tmp/home dir" XDG_CONFIG_HOME="$tmp/xdg" "$tmp/launcher"
expect "no XDG_CONFIG_HOME: ~/.config, a blank in the home folder's name" \
    "$tmp/home dir/.config/oddsconv" env -u XDG_CONFIG_HOME HOME="$tmp/home dir" "$tmp/launcher"
expect "a relative XDG_CONFIG_HOME is no configuration folder" "$tmp/home dir/.config/oddsconv" \
    env HOME="$tmp/home dir" XDG_CONFIG_HOME="relative" "$tmp/launcher"
expect "arguments passed on, the folder there already" "$tmp/xdg/oddsconv
-x
a b" env HOME="$tmp/home dir" XDG_CONFIG_HOME="$tmp/xdg" "$tmp/launcher" -x "a b"
# A file where the folder should be: the window starts all the same, in the
# folder it was started in, and says why.
touch "$tmp/taken"
expect "the folder cannot be made" "$tmp" \
    sh -c "cd '$tmp' && HOME='$tmp/home dir' XDG_CONFIG_HOME='$tmp/taken' '$tmp/launcher'"
grep -q "cannot be used" "$tmp/stderr" || { echo "FAIL no reason given"; failed=1; }
exit "$failed"
