#!/usr/bin/env bash
# Builds dorvel.exe, starts it under Wine on a private X server and drives it from the keyboard as
# a user would: 10000 typed into the single income and Alt+W, then F1. Saves what the screen shows
# after each as build/windows/tests/windows/after-compute.png and help-box.png. Run it by hand.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build_program
OUT="$BUILD/windows/tests/windows"
mkdir -p "$OUT"
cd "$BUILD/windows"

start_xvfb 1366x768
wineserver -p
pid=""
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    wineserver -k 2>/dev/null || true
    stop_xvfb
}
trap finish EXIT

# The first visible window with this title, waited for.
find_window() {
    local id=""
    for _ in $(seq 1 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
        sleep 0.05
    done
    [ -n "$id" ] || { echo "no window \"$1\"" >&2; return 1; }
    echo "$id"
}

# The screen cut to the given windows. Wine's message boxes and menus read back black from the
# root window, so each window named is taken on its own and laid over the screen where it stands.
shot() {
    local out=$1
    shift
    local screen="$OUT/.screen.png" x0=99999 y0=99999 x1=0 y1=0
    xwd -root -silent | convert xwd:- "$screen"
    for id in "$@"; do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        xwd -id "$id" -silent | convert xwd:- "$OUT/.window.png"
        convert "$screen" "$OUT/.window.png" -geometry "+$X+$Y" -composite "$screen"
        x0=$((X < x0 ? X : x0)) y0=$((Y < y0 ? Y : y0))
        x1=$((X + WIDTH > x1 ? X + WIDTH : x1)) y1=$((Y + HEIGHT > y1 ? Y + HEIGHT : y1))
    done
    convert "$screen" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$out"
    rm -f "$screen" "$OUT/.window.png"
    echo "screenshot: $out"
}

wine dorvel.exe &
pid=$!
main=$(find_window 'TORVAK DORVEL')
sleep 1  # let the controls paint

xdotool type 10000
xdotool key alt+w
sleep 0.5
shot "$OUT/after-compute.png" "$main"

xdotool key F1
box=$(find_window 'Pomoc DORVEL')
sleep 0.5
shot "$OUT/help-box.png" "$main" "$box"
xdotool key Return
