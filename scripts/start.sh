#!/usr/bin/env bash
# Builds dorvel.exe and starts it under Wine from its own folder, where its pictures lie. With no
# display set, it runs on a private X server, saves a screenshot and closes the program again.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build_program
cd "$BUILD/windows"

if [ -n "${DISPLAY:-}" ]; then
    exec wine dorvel.exe
fi

start_xvfb 1366x768
trap 'stop_xvfb' EXIT
wine dorvel.exe &
pid=$!
for _ in $(seq 1 200); do
    xdotool search --onlyvisible --name 'TORVAK DORVEL' >/dev/null 2>&1 && break
    sleep 0.05
done
sleep 1  # let the controls paint
xwd -root -silent | convert xwd:- "$BUILD/windows/dorvel-screen.png"
xwd -root -silent | convert xwd:- -crop 400x400+483+184 +repage "$BUILD/windows/dorvel.png"
echo "screenshot: $BUILD/windows/dorvel.png (whole screen: $BUILD/windows/dorvel-screen.png)"
kill "$pid" 2>/dev/null || true
wineserver -k 2>/dev/null || true
