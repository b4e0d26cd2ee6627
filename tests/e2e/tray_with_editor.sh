#!/usr/bin/env bash
# The HTML Stylesheet Editor is modal to the main window only: with it open, the tray icon and its menu still
# answer, and when the window manager minimises both windows (the editor's minimise button), a click on the tray
# icon brings both back.
set -euo pipefail
program=$1
source "$(dirname "$0")/common.bash"
make_home $'[Main]\nblnCodesTip=True\nblnMinTip=True\n'
end_program_and_helpers_on_exit
main='^Tintwise Color Picker $'
editor='^HTML Stylesheet Editor$'

start_window_manager_and_tray

"$program" &
pid=$!
window=$(wait_for_window "$main")
xdotool windowfocus --sync "$window" key alt+f h h Return
shown=$(wait_for_window "$editor")
# The tray's menu opens with the editor up.
xdotool mousemove "$icon_x" 12 click 3
wait_until 5 "the tray menu" menu_shown
xdotool key Escape
# The editor's minimise button: the window manager minimises it with the main window, which goes to the tray.
xdotool windowminimize --sync "$shown"
wait_for_window_gone "$main"
xdotool mousemove "$icon_x" 12 click 1
wait_for_window "$main" >/dev/null
wait_for_window "$editor" >/dev/null || { echo "the editor did not come back with the main window" >&2; exit 1; }
echo "with the editor open the tray answered, and brought both windows back"
