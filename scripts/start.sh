#!/usr/bin/env bash
# Builds dorvel.exe and starts it under Wine from its own folder, where its pictures lie. With no
# display set, it runs on a private X server, saves a screenshot and closes the program again.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build_program

if [ -n "${DISPLAY:-}" ]; then
    cd "$BUILD/windows"
    exec wine dorvel.exe
fi

private_session 1366x768
start_program
xwd -root -silent | convert xwd:- "$BUILD/windows/dorvel-screen.png"
shot "$BUILD/windows/dorvel.png" "$WINDOW"
echo "whole screen: $BUILD/windows/dorvel-screen.png"
