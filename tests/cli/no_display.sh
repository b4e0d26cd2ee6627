#!/usr/bin/env bash
# With no display to reach, a start that needs one ends with a plain message and its status instead of an abort:
# 4 (nothing picked) for --pick, 1 otherwise; with no display named and with one that does not answer.
set -euo pipefail
program=$1
failures=0
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for display in none :9999; do
    for arguments in "" "--pick"; do
        expected=1
        [ "$arguments" = --pick ] && expected=4
        status=0
        if [ "$display" = none ]; then
            # shellcheck disable=SC2086 # no argument, or one
            env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $arguments >/dev/null 2>"$home/errors" ||
                status=$?
        else
            # shellcheck disable=SC2086
            env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$display "$program" $arguments >/dev/null \
                2>"$home/errors" || status=$?
        fi
        if [ "$status" != "$expected" ] || ! grep -q '^tintwise-color-picker: no display to show the window on' "$home/errors"; then
            echo "FAIL: display $display, arguments '$arguments': status $status (expected $expected)" >&2
            cat "$home/errors" >&2
            failures=$((failures + 1))
        fi
    done
done
[ "$failures" -eq 0 ] && echo "every start without a display ended plainly"
