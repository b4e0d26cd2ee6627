#!/usr/bin/env bash
# Ended by the system (SIGTERM, SIGINT, SIGHUP), the program takes the same orderly shutdown as closing its
# window: the settings table is written and "Cap" is emptied, so a later start does not take a stale caption
# for a running copy.
set -euo pipefail
# Job control: without it, bash starts background programs with SIGINT ignored, as if they were run by nohup.
set -m
program=$1
source "$(dirname "$0")/common.bash"
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; rm -rf "$home" || true' EXIT

for signal in TERM INT HUP; do
    make_home $'[Main]\nblnCodesTip=True\nCap=Tintwise Color Picker - stale.tcpc\n'
    "$program" &
    pid=$!
    wait_for_window '^Tintwise Color Picker $' >/dev/null
    kill -"$signal" "$pid"
    wait_for_exit "$pid"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || { echo "SIG$signal: the program ended with status $status" >&2; exit 1; }
    # Keys only the shutdown writes, and the emptied caption.
    [ "$(setting Main newzoom)" != "" ] && [ "$(setting Main Cap)" = "" ] ||
        { echo "SIG$signal: settings after the shutdown:" >&2; cat "$settings" >&2; exit 1; }
    rm -rf "$home"
done

# A window that would ask before it closes (the stylesheet editor) does not hold up the shutdown.
make_home $'[Main]\nblnCodesTip=True\n'
"$program" &
pid=$!
window=$(wait_for_window '^Tintwise Color Picker $')
xdotool windowfocus --sync "$window"
xdotool key alt+f h h Return
wait_for_window '^HTML Stylesheet Editor$' >/dev/null
kill -TERM "$pid"
wait_for_exit "$pid" || { echo "SIGTERM with the stylesheet editor open: the program did not end" >&2; exit 1; }
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || { echo "SIGTERM with the stylesheet editor open: status $status" >&2; exit 1; }

# A termination request ends the program within moments whatever box is up, and a message it would show on the
# way out goes to standard error, since nobody may be left to answer it.
# Usage: end_while_box_shown SCENE; the program runs as $pid with its standard error going to $errors.
end_while_box_shown() {
    kill -TERM "$pid"
    wait_until 3 "the program to end after SIGTERM ($1)" process_ended "$pid" || exit 1
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || { echo "SIGTERM ($1): status $status" >&2; exit 1; }
    window_gone '^Tintwise Color Picker' || { echo "SIGTERM ($1): a window is still shown" >&2; exit 1; }
}

# Before the window is built: the name on the command line cannot be read, and its message is up.
make_home $'[Main]\nblnCodesTip=True\n'
errors=$home/errors
"$program" "$home/$(printf 'caf\xe9.tcpc')" 2>"$errors" &
pid=$!
wait_for_window '^Tintwise Color Picker$' >/dev/null
end_while_box_shown "message before the window"
rm -rf "$home"

# The settings cannot be written, and the tip of a first start is up: the shutdown's failed write is told on
# standard error with the path, not in a box that would hold the program.
make_home
errors=$home/errors
rm -rf "$XDG_CONFIG_HOME/tintwise-color-picker"
touch "$XDG_CONFIG_HOME/tintwise-color-picker"
"$program" 2>"$errors" &
pid=$!
wait_for_window '^Tintwise Color Picker Tip$' >/dev/null
end_while_box_shown "settings that cannot be written"
# The program's own message (the log lines name the path too), then the path with the reason.
grep -q '^tintwise-color-picker: ' "$errors" && grep -qxF "$XDG_CONFIG_HOME/tintwise-color-picker: Not a directory" "$errors" ||
    { echo "the failed save was not told on standard error:" >&2; cat "$errors" >&2; exit 1; }
echo "each signal took the orderly shutdown, also with the stylesheet editor open or a message shown"
