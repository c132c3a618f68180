#!/usr/bin/env bash
# Start-up time of dorvel.exe against a bare Win32 window: wait_ready.exe starts both in turn
# under one running wineserver and times each from CreateProcess to a window ready for input
# (dorvel.exe: visible with an edit focused). Prints both medians and their ratio.
#
#   scripts/bench_startup.sh [RUNS]      (default: 11)
#
# Builds in the Windows build folder of the other scripts and uses their Wine prefix; runs on
# $DISPLAY, or with no DISPLAY on a private X server, stopped at the end.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

runs=${1:-11}
# The two helpers live among the Windows tests, so this build needs googletest.
ensure_packages "${WINDOWS_PACKAGES[@]}"
configure_windows -DBUILD_TESTING=ON
cmake --build "$BUILD/windows" -j "$JOBS" --target dorvel bare_window wait_ready
setup_wineprefix
build=$BUILD/windows
helpers=$build/tests/windows

if [ -z "${DISPLAY:-}" ]; then
    start_xvfb 1366x768
    trap stop_xvfb EXIT
fi
# The server stays up between the runs (and goes away by itself 30 s after the last client).
wineserver -p30 2>/dev/null || true

winpath() { local p=$1; echo "Z:${p//\//\\}"; }
"$ROOT/scripts/wine-run.sh" "$helpers/wait_ready.exe" "$runs" "$(winpath "$build")" \
    "$(winpath "$build/dorvel.exe")" "TORVAK DORVEL" edit \
    "$(winpath "$helpers/bare_window.exe")" "BARE WINDOW" window
