#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests, the same under AddressSanitizer and
# UBSan with the fuzzer, and the Windows build's tests under Wine with Xvfb.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

ensure_packages cmake make g++ clang libclang-rt-dev googletest libbenchmark-dev python3 \
    "${WINDOWS_PACKAGES[@]}"

status=0 passed=0 failed=0
step() {
    local name=$1
    shift
    log "$name"
    if "$@"; then
        echo "-- $name: ok"
        passed=$((passed + 1))
    else
        echo "-- $name: FAILED"
        failed=$((failed + 1))
        status=1
    fi
}

native() {
    cmake -S "$ROOT" -B "$BUILD/native" -DCMAKE_BUILD_TYPE=Release >/dev/null &&
        cmake --build "$BUILD/native" -j "$JOBS" &&
        ctest --test-dir "$BUILD/native" --output-on-failure --no-tests=error
}

sanitized() {
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD/sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDORVEL_SANITIZE=ON -DDORVEL_FUZZ=ON >/dev/null &&
        cmake --build "$BUILD/sanitize" -j "$JOBS" &&
        ctest --test-dir "$BUILD/sanitize" --output-on-failure --no-tests=error
}

windows() {
    configure_windows -DBUILD_TESTING=ON && cmake --build "$BUILD/windows" -j "$JOBS" || return 1
    setup_wineprefix
    local own_display=""
    if [ -z "${DISPLAY:-}" ]; then
        start_xvfb 1366x768
        own_display=1
    fi
    wineserver -p  # kept running: every test's start is then fast
    local rc=0 odd_width='^Window\.OnAScreenOfOddWidth'
    ctest --test-dir "$BUILD/windows" --output-on-failure --no-tests=error -E "$odd_width" || rc=$?
    wineserver -k || true
    [ -n "$own_display" ] && stop_xvfb

    # Centring on a screen of odd width, under a wineserver that has seen no other screen.
    local outer_display=$DISPLAY outer_xvfb=${XVFB_PID:-}
    start_xvfb 1365x768
    ctest --test-dir "$BUILD/windows" --output-on-failure --no-tests=error -R "$odd_width" || rc=$?
    wineserver -k || true
    stop_xvfb
    export DISPLAY=$outer_display XVFB_PID=$outer_xvfb
    return $rc
}

step "native build and tests" native
step "sanitized build, tests and fuzzing" sanitized
step "Windows build and tests under Wine" windows

if [ $status -eq 0 ]; then log "all tests passed"; else log "some tests FAILED"; fi
echo "steps: $passed passed, $failed failed"
exit $status
