#!/usr/bin/env bash
# With a notification area (trayer, under a window manager), minimising hides the window after a one-off tip
# and a click on the icon brings it back; without one, the window stays minimised on the task bar.
set -euo pipefail
program=$1
source "$(dirname "$0")/common.bash"
make_home $'[Main]\nblnCodesTip=True\n'
end_program_and_helpers_on_exit
main='^Tintwise Color Picker $'

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

openbox >/dev/null 2>&1 &
helpers+=($!)
# The window manager is there once it announces itself on the root window.
wait_until 10 "the window manager" window_manager_running
# No tray yet: minimising leaves the window minimised, not hidden, and says nothing.
"$program" &
pid=$!
window=$(wait_for_window "$main")
iconic() {
    xprop -id "$window" WM_STATE 2>/dev/null | grep -q Iconic
}
xdotool windowminimize --sync "$window"
# The window manager sets the state once the window is unmapped, which a slow (sanitized) program may see later.
wait_until 5 "the window to be minimised" iconic || { echo "not minimised" >&2; exit 1; }
# Back from the task bar; the program ends normally and never showed the tray tip.
xdotool windowactivate --sync "$window"
kill -TERM "$pid"
wait_for_exit "$pid"
pid=
[ -z "$(setting Main blnMinTip)" ] || { echo "the tray tip was shown without a tray" >&2; exit 1; }

trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
helpers+=($!)
wait_for_window '^panel$' >/dev/null
# "Always on Top" turned on: it must hold again once the window is back from the tray.
above() {
    xprop -id "$(xdotool search --onlyvisible --name "$main" | head -1)" _NET_WM_STATE 2>/dev/null |
        grep -q _NET_WM_STATE_ABOVE
}
"$program" &
pid=$!
window=$(wait_for_window "$main")
# Options > Always on Top (the first of two items whose mnemonic is T).
open_menu "$window" alt+o
xdotool key t Return
wait_until 5 "the window to be on top" above || { echo "not on top" >&2; exit 1; }
window=$(wait_for_window "$main")
xdotool windowminimize "$window"
tip=$(wait_for_window '^Tintwise Color Picker Tip$')
xdotool windowfocus --sync "$tip" key Return
wait_for_window_gone "$main"
# The icon sits at the right end of the panel along the top edge.
read -r width _ < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
xdotool mousemove "$((width - 12))" 12 click 1
wait_for_window "$main" >/dev/null
wait_until 5 "the window to stay on top after the tray" above || { echo "no longer on top after the tray" >&2; exit 1; }
echo "the tray hid and restored the window, still on top; without a tray it minimised"
