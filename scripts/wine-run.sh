#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest. Wine's helper processes outlive the program and
# keep the output they inherited open, so the program writes to a file that is passed on when it
# ends: ctest would otherwise wait on its pipe until the wineserver stops.
#
# The program runs in a process group of its own, which the programs it starts share. If the
# wrapper is ended (TERM, INT, HUP) or the program still runs after DORVEL_WINE_TIMEOUT seconds,
# the group is ended and what the program wrote is shown all the same. Keep DORVEL_WINE_TIMEOUT
# below ctest's TIMEOUT: ctest ends a test that runs over with SIGKILL, which no script sees.
#
# Wine's error lines are switched on and held back: a program that fails gets them shown after
# its output, with its exit status, so that one ending before any of its code ran (Wine prints
# nothing else then) still says why; a program that passes stays quiet.
#
# Wine runs without address randomization (inherited by every process it starts). Debian's Wine
# has no preloader to reserve its fixed addresses before anything else is mapped, and the kernel
# places the loader's heap anywhere in the 1 GiB above it: about one start in 7,000 finds the heap
# on the shared user data's page (0x7ffe0000) and ends at once ("failed to map the shared user
# data: c0000018"; a CreateProcessW of it fails with error 1359). Unrandomized, the heap starts
# right after the loader, 47 MiB below that page.
export WINEDEBUG=${WINEDEBUG:--all},err+all
wine_errors='^([0-9a-f]+:)*err:'
out=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
pid="" timer="" why="" rc=0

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
    grep -Ev "$wine_errors" "$err" >&2
    if [ -n "$why" ] || [ "$rc" -ne 0 ]; then
        if grep -Eq "$wine_errors" "$err"; then
            echo "wine-run.sh: Wine's error lines:" >&2
            grep -E "$wine_errors" "$err" >&2
        fi
        echo "wine-run.sh: ${why:-ended with exit status $rc}: $*" >&2
    fi
    rm -f "$out" "$err"
}
trap 'why="ended by SIGTERM"; finish "$@"; exit 143' TERM
trap 'why="ended by SIGINT"; finish "$@"; exit 130' INT
trap 'why="ended by SIGHUP"; finish "$@"; exit 129' HUP
trap 'finish "$@"' EXIT

set -m  # the next job gets a process group of its own
setarch "$(uname -m)" --addr-no-randomize wine "$@" >"$out" 2>"$err" </dev/null &
pid=$!
set +m
if [ -z "${DORVEL_WINE_TIMEOUT:-}" ]; then
    wait "$pid"
    rc=$?
    exit $rc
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
