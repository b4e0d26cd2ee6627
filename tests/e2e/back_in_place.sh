#!/usr/bin/env bash
# Under a window manager that places windows itself, the main window comes back exactly where it was after each
# session of the mini picker and from the tray, also after the user moved it in between.
set -euo pipefail
program=$1
source "$(dirname "$0")/common.bash"
make_home $'[Main]\nblnCodesTip=True\nblnMinTip=True\n'
end_program_and_helpers_on_exit
main='^Tintwise Color Picker $'
mini='^Mini Color Picker$'

start_window_manager_and_tray

place() {
    xdotool getwindowgeometry "$1" | awk '/Position:/ { print $2 }'
}
back_in_place() {
    [ "$(place "$window")" = "$before" ]
}
# One session: the tray menu's Mini Color Picker, then the mini picker's Done.
mini_session() {
    xdotool mousemove "$icon_x" 12 click 3
    wait_until 5 "the tray menu" menu_shown
    xdotool key p
    local shown
    shown=$(wait_for_window "$mini")
    wait_for_window_gone "$main"
    xdotool windowfocus --sync "$shown" key alt+d
    wait_for_window_gone "$mini"
    wait_for_window "$main"
}
# File > Minimize to System Tray, then a click on the tray icon.
tray_session() {
    open_menu "$1" alt+f
    xdotool key m
    wait_for_window_gone "$main"
    xdotool mousemove "$icon_x" 12 click 1
    wait_for_window "$main"
}

"$program" &
pid=$!
window=$(wait_for_window "$main")
for target in 300,200 629,284 40,500; do
    xdotool windowmove --sync "$window" "${target%,*}" "${target#*,}"
    before=$(place "$window")
    for round in mini mini tray; do
        if [ "$round" = mini ]; then window=$(mini_session); else window=$(tray_session "$window"); fi
        # The window manager may settle the position a moment after the window is mapped.
        wait_until 5 "the window back at $before" back_in_place ||
            { echo "moved to $before, round $round: came back at $(place "$window")" >&2; exit 1; }
    done
done
echo "the main window came back where it was after every mini picker session and from the tray"
