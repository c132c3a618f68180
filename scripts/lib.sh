# Shared by the scripts: packages, the builds, the Wine prefix, a private X server, windows and
# screenshots.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${DORVEL_BUILD:-$ROOT/build}
JOBS=$(nproc 2>/dev/null || echo 2)

log() { printf '\n== %s\n' "$*"; }

# Installs the Debian packages that are missing (as root, or through sudo).
ensure_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    log "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# What building and running dorvel.exe needs; the tests need googletest as well.
PROGRAM_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix wine wine64 xvfb fonts-liberation2 fonts-wine
                  x11-apps imagemagick xdotool)
WINDOWS_PACKAGES=("${PROGRAM_PACKAGES[@]}" googletest)

# dorvel.exe built (without its tests, so without googletest), and the Wine prefix ready to run it.
build_program() {
    ensure_packages "${PROGRAM_PACKAGES[@]}"
    configure_windows -DBUILD_TESTING=OFF
    cmake --build "$BUILD/windows" -j "$JOBS" --target dorvel
    setup_wineprefix
}

# The Windows build's folder configured; further arguments go to cmake.
configure_windows() {
    cmake -S "$ROOT" -B "$BUILD/windows" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" "$@" >/dev/null
}

# A Wine prefix of our own, made once, with the settings every run wants: no window manager
# freezes, no crash dialog, caption buttons that draw, the X screen's real size (through RandR Wine sees only 1024 x 768 on
# Xvfb), "Arial" resolving by name.
setup_wineprefix() {
    export WINEPREFIX="$BUILD/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/.dorvel-ready" ]; then
        log "preparing the Wine prefix"
        mkdir -p "$WINEPREFIX"
        # Without address randomization, as the tests start Wine: see scripts/wine-run.sh.
        local fixed=(setarch "$(uname -m)" --addr-no-randomize)
        "${fixed[@]}" wineboot -i >/dev/null 2>&1
        "${fixed[@]}" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
        "${fixed[@]}" wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1
        "${fixed[@]}" wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXVidMode /t REG_SZ /d N /f >/dev/null 2>&1
        "${fixed[@]}" wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        "${fixed[@]}" wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' /v Arial \
            /t REG_SZ /d "Liberation Sans" /f >/dev/null 2>&1
        # Wine draws the caption buttons of its own title bars with Marlett.
        cp -f /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
        wineserver -w
        touch "$WINEPREFIX/.dorvel-ready"
    fi
}

# An X server on a free display, as DISPLAY; stop_xvfb ends it.
start_xvfb() {
    local size=${1:-1366x768}
    local n
    for n in $(seq 91 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
    done
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 100); do
        [ -e "/tmp/.X11-unix/X$n" ] && return 0
        sleep 0.05
    done
    echo "Xvfb did not start on :$n" >&2
    return 1
}

stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
}

# A private X server and a running wineserver for the rest of the script; both end with it, and
# so does the program started with start_program.
private_session() {
    start_xvfb "${1:-1366x768}"
    wineserver -p
    trap end_private_session EXIT
}

end_private_session() {
    [ -n "${PROGRAM_PID:-}" ] && kill "$PROGRAM_PID" 2>/dev/null
    PROGRAM_PID=""
    wineserver -k 2>/dev/null || true
    stop_xvfb
}

# dorvel.exe started from its own folder, where its pictures lie, and its window shown: the X id
# of the window in WINDOW, the process in PROGRAM_PID.
start_program() {
    cd "$BUILD/windows" || return
    wine dorvel.exe &
    PROGRAM_PID=$!
    WINDOW=$(wait_window 'TORVAK DORVEL')
    sleep 1  # let the controls paint
}

# The X id of the first visible window with this title, waited for.
wait_window() {
    local id=""
    for _ in $(seq 1 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    echo "no window \"$1\"" >&2
    return 1
}

# The screen cut to the given windows, saved as $1. Wine's message boxes and menus read back black
# from the root window, so each window named is taken on its own and laid over the screen where it
# stands.
shot() {
    local out=$1
    shift
    local screen window x0=99999 y0=99999 x1=0 y1=0 X Y WIDTH HEIGHT
    screen=$(mktemp --suffix=.png) window=$(mktemp --suffix=.png)
    xwd -root -silent | convert xwd:- "$screen"
    for id in "$@"; do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        xwd -id "$id" -silent | convert xwd:- "$window"
        convert "$screen" "$window" -geometry "+$X+$Y" -composite "$screen"
        x0=$((X < x0 ? X : x0)) y0=$((Y < y0 ? Y : y0))
        x1=$((X + WIDTH > x1 ? X + WIDTH : x1)) y1=$((Y + HEIGHT > y1 ? Y + HEIGHT : y1))
    done
    convert "$screen" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$out"
    rm -f "$screen" "$window"
    echo "screenshot: $out"
}
