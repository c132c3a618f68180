#!/usr/bin/env bash
# Builds dorvel.exe, starts it under Wine on a private X server and drives it from the keyboard as
# a user would: 10000 typed into the single income and Alt+W, then F1. Saves what the screen shows
# after each as build/windows/tests/windows/after-compute.png and help-box.png. Run it by hand.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build_program
OUT="$BUILD/windows/tests/windows"
mkdir -p "$OUT"

private_session 1366x768
start_program

xdotool type 10000
xdotool key alt+w
sleep 0.5
shot "$OUT/after-compute.png" "$WINDOW"

xdotool key F1
box=$(wait_window 'Pomoc DORVEL')
sleep 0.5
shot "$OUT/help-box.png" "$WINDOW" "$box"
xdotool key Return
