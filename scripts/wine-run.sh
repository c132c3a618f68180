#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest. Wine's helper processes outlive the program and
# keep the output they inherited open, so the program writes to a file that is passed on after it
# ends: ctest would otherwise wait on its pipe until the wineserver stops.
out=$(mktemp)
wine "$@" >"$out" 2>&1 </dev/null
rc=$?
cat "$out"
rm -f "$out"
exit $rc
