#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest. Wine's helper processes outlive the program and
# keep the output they inherited open, so the program writes to a file that is passed on when it
# ends: ctest would otherwise wait on its pipe until the wineserver stops.
#
# The program runs in a process group of its own, which the programs it starts share. If the
# wrapper is ended (TERM, INT, HUP) or the program still runs after DORVEL_WINE_TIMEOUT seconds,
# the group is ended and what the program wrote is shown all the same. Keep DORVEL_WINE_TIMEOUT
# below ctest's TIMEOUT: ctest ends a test that runs over with SIGKILL, which no script sees.
export WINEDEBUG=${WINEDEBUG:--all}  # Wine's own notes only when asked for
out=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
pid="" timer="" why=""

# Live (not zombie) members of the program's process group.
group_alive() {
    ps -e -o pgid=,stat= | awk -v g="$pid" '$1 == g && $2 !~ /^Z/ { found = 1 } END { exit !found }'
}

end_group() {
    group_alive || return 0
    kill -TERM -- "-$pid" 2>/dev/null
    for _ in $(seq 1 30); do
        group_alive || return 0
        sleep 0.1
    done
    kill -KILL -- "-$pid" 2>/dev/null
}

finish() {
    trap - EXIT TERM INT HUP
    [ -n "$timer" ] && kill "$timer" 2>/dev/null
    [ -n "$why" ] && [ -n "$pid" ] && end_group
    cat "$out"
    rm -f "$out"
    [ -n "$why" ] && echo "wine-run.sh: $why: $*" >&2
}
trap 'why="ended by SIGTERM"; finish "$@"; exit 143' TERM
trap 'why="ended by SIGINT"; finish "$@"; exit 130' INT
trap 'why="ended by SIGHUP"; finish "$@"; exit 129' HUP
trap 'finish "$@"' EXIT

set -m  # the next job gets a process group of its own
wine "$@" >"$out" 2>&1 </dev/null &
pid=$!
set +m
if [ -z "${DORVEL_WINE_TIMEOUT:-}" ]; then
    wait "$pid"
    exit $?
fi
sleep "$DORVEL_WINE_TIMEOUT" >/dev/null 2>&1 &
timer=$!
wait -n -p ended "$pid" "$timer"
rc=$?
if [ "${ended:-}" = "$timer" ]; then
    timer=""
    why="still running after $DORVEL_WINE_TIMEOUT s, ended"
    exit 124
fi
exit $rc
