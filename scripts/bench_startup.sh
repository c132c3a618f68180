#!/usr/bin/env bash
# Start-up time of dorvel.exe against a bare Win32 window: wait_ready.exe starts both in turn
# under one running wineserver and times each from CreateProcess to a window ready for input
# (dorvel.exe: visible with an edit focused). Prints both medians and their ratio.
#
#   scripts/bench_startup.sh [WINDOWS_BUILD_DIR] [RUNS]      (defaults: build/win, 11)
#
# Uses $WINEPREFIX (default: WINDOWS_BUILD_DIR/wineprefix, made on first use) and $DISPLAY; with
# no DISPLAY it starts an Xvfb of its own and stops it at the end.
set -euo pipefail

build=$(cd "${1:-build/win}" && pwd)
runs=${2:-11}
helpers=$build/tests/windows
for exe in "$build/dorvel.exe" "$helpers/bare_window.exe" "$helpers/wait_ready.exe"; do
    [[ -f $exe ]] || { echo "missing $exe: build the targets dorvel, bare_window and wait_ready" >&2; exit 1; }
done

export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}

xvfb_pid=
cleanup() { [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [[ -z ${DISPLAY:-} ]]; then
    display=90
    while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=:$display
    for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
fi

if [[ ! -f $WINEPREFIX/system.reg ]]; then
    wineboot -i >/dev/null 2>&1
    # Without a window manager every hide of a window stalls for 2 s unless Wine manages none.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v Arial /t REG_SZ /d 'Liberation Sans' /f >/dev/null 2>&1
fi
# The server stays up between the runs (and goes away by itself 30 s after the last client).
wineserver -p30 2>/dev/null || true

winpath() { local p=$1; echo "Z:${p//\//\\}"; }
# Output to a file: Wine's helper processes keep an inherited pipe open after the waiter ends.
out=$(mktemp)
wine "$helpers/wait_ready.exe" "$runs" "$(winpath "$build")" \
    "$(winpath "$build/dorvel.exe")" "TORVAK DORVEL" edit \
    "$(winpath "$helpers/bare_window.exe")" "BARE WINDOW" window >"$out" 2>&1 || { cat "$out"; rm -f "$out"; exit 1; }
cat "$out"
rm -f "$out"
