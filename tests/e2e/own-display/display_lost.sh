#!/usr/bin/env bash
# The display going away (the X server ends, as at a logout without a session manager) ends the program at once;
# what its shutdown saves is saved all the same: the options written at shutdown, and the caption emptied, so
# that a later start does not take a stale caption for a running copy.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/../common.bash"
make_home $'[Main]\nblnCodesTip=True\nCap=Tintwise Color Picker - stale.tcpc\n'
end_program_and_helpers_on_exit

display=$(free_display)
Xvfb "$display" -noreset -nolisten tcp -screen 0 1280x800x24 >"$home/xvfb.out" 2>&1 &
xvfb=$!
helpers+=("$xvfb")
export DISPLAY=$display
unset WAYLAND_DISPLAY
wait_until 20 "Xvfb on $display" xdpyinfo >/dev/null 2>&1

QT_QPA_PLATFORM=xcb "$program" 2>"$home/errors" &
pid=$!
wait_for_window '^Tintwise Color Picker $' >/dev/null || { cat "$home/errors" >&2; exit 1; }
[ "$(setting Main newzoom)" = "" ] || { echo "the settings were written before the end" >&2; exit 1; }
kill -TERM "$xvfb"
wait "$xvfb" 2>/dev/null || true
wait_for_exit "$pid"
wait "$pid" || true
pid=
[ "$(setting Main newzoom)" = 13 ] && [ "$(setting Main Cap)" = "" ] ||
    { echo "settings after the display went away:" >&2; cat "$settings" "$home/errors" >&2; exit 1; }
echo "the settings were saved as the display went away"
