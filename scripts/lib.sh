# Shared by the scripts: installs the Debian packages that are missing.
# shellcheck shell=bash

# ensure_packages PKG...: installs the packages not yet installed (as root),
# or prints the one apt-get command to run and fails (as another user).
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. Run as root:" >&2
        echo "  apt-get install -y ${missing[*]}" >&2
        return 1
    fi
}

# ensure_locale NAME: generates a locale such as ja_JP.UTF-8 when it is missing
# (as root; as another user, says how and fails).
ensure_locale() {
    local name=$1
    # locale -a spells the code set in lower case without dashes (ja_JP.utf8).
    local wanted
    wanted=$(echo "$name" | tr 'A-Z' 'a-z' | tr -d '-')
    if locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d '-' | grep -qx "$wanted"; then
        return 0
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "The locale $name is missing. Run as root: locale-gen $name" >&2
        return 1
    fi
    ensure_packages locales
    if ! grep -q "^$name " /etc/locale.gen; then
        sed -i "s/^# *$name /$name /" /etc/locale.gen
        grep -q "^$name " /etc/locale.gen || echo "$name ${name#*.}" >>/etc/locale.gen
    fi
    locale-gen >/dev/null
}

BUILD_PACKAGES=(cmake ninja-build g++ libicu-dev libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-translations-l10n)
FONT_PACKAGES=(fonts-ipafont-gothic fonts-noto-cjk)
# The system's own messages in Japanese, for the tests of the reasons shown.
LOCALE_PACKAGES=(locales libc-l10n)
FUZZ_PACKAGES=(clang-19 libclang-rt-19-dev)

# configure_and_build DIR [CMAKE ARGS...]: quiet unless it fails.
configure_and_build() {
    local dir=$1
    shift
    mkdir -p "$dir"
    if ! cmake -S . -B "$dir" -G Ninja "$@" >"$dir/configure.log" 2>&1; then
        cat "$dir/configure.log" >&2
        return 1
    fi
    if ! cmake --build "$dir" --parallel "$(nproc)" >"$dir/build.log" 2>&1; then
        grep -E -A8 'error|FAILED' "$dir/build.log" | head -60 >&2
        echo "Build failed; the whole log is $dir/build.log" >&2
        return 1
    fi
}

# The window tests also need an X server without a screen and the Japanese
# font that the windows' faces fall back to.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 googletest
                  xvfb xauth fonts-ipafont-gothic)

# start_wine: a Wine of its own for running Windows programs: a new prefix in
# a temporary folder, no debug output, no .NET or HTML engine to install, no
# menu entries written to the user's desktop, and one wineserver kept running
# (-p) so that a program starts in milliseconds instead of seconds. The server
# and the first boot get no terminal output: a process that inherited a pipe
# of the caller would keep that pipe open long after the caller's command
# ended. stop_wine ends it all.
start_wine() {
    WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/oddsconv-wine.XXXXXX")
    export WINEPREFIX
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    wineserver -p </dev/null >/dev/null 2>&1
    if ! wine wineboot -i </dev/null >"$WINEPREFIX/wineboot.log" 2>&1; then
        cat "$WINEPREFIX/wineboot.log" >&2
        return 1
    fi
}

# stop_wine: ends the wineserver of start_wine (and the programs it serves)
# and removes its prefix.
stop_wine() {
    [ -n "${WINEPREFIX:-}" ] || return 0
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
    unset WINEPREFIX
}

