#!/usr/bin/env bash
# The window in a Wayland session, where the desktop portal takes the picture: the gesture the target's tip
# teaches, press on the target, hold, drag to a pixel and release, picks that pixel on the still picture, as a
# plain click on the still picture does. The pick is recorded as the newest history entry.
# Skipped (77) when sway, the portal's wlroots backend, Qt's Wayland plugin or a tool it drives is missing.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/../common.bash"
command -v python3 >/dev/null || { echo "skipped: no python3" >&2; exit 77; }
source "$here/wayland_session.bash"
printf '[Main]\nblnCodesTip=True\n' >"$settings"

frozen_shown() {
    swaymsg -t get_tree 2>/dev/null | grep -q '"name": "Pick a Color"'
}
frozen_gone() {
    ! frozen_shown
}
# A colour as the settings file writes it: red + 256 green + 65536 blue.
newest_history_is() {
    sed -n '/^\[History\]/,/^\[/p' "$settings" | grep -qx "1=$1"
}
# The middle of what a picture of the output shows in one colour (RRGGBB), in device pixels: the target by its
# red, the palette's green box.
middle_of() {
    grim "$home/window.png" 2>/dev/null || return 1
    convert "$home/window.png" -fill black +opaque "#$1" -fill white -opaque "#$1" \
        -format '%@' info: 2>/dev/null | awk -F'[x+]' '$1 > 4 { print int($3 + $1 / 2), int($4 + $2 / 2) }' | grep .
}

QT_QPA_PLATFORM=wayland "$program" >"$home/out" 2>&1 &
pid=$!
wait_until 15 "the main window" bash -c "swaymsg -t get_tree | grep -q '\"name\": \"Tintwise Color Picker \"'" \
    || { cat "$home/out" >&2; exit 1; }
wait_until 10 "the target on the output" middle_of "$target_red" >/dev/null
read -r tx ty < <(middle_of "$target_red")
read -r gx gy < <(middle_of 00FF00)
# The window covers the output: the pick is made on the window's own pixels in the picture.

# sway sends a window the moves of a held button only from a real pointer, which wayvnc's is: the steps go through
# it, in device pixels, and a step "until:$home/frozen" waits, the buttons as they are, for the still picture.
drive() {
    rm -f "$home/frozen"
    python3 "$here/vnc_pointer.py" "$home/vnc.sock" "$@" &
    local driver=$!
    wait_until 15 "the still picture" frozen_shown || { cat "$home/out" >&2; exit 1; }
    touch "$home/frozen"
    wait "$driver"
}

# 1. Press on the target, hold, drag to the palette's green box, release.
drive "$tx,$ty,0" "$tx,$ty,1" "until:$home/frozen" \
    "$(((tx + gx) / 2)),$(((ty + gy) / 2)),1" "$((gx + 5)),$gy,1" "$gx,$gy,1" "$gx,$gy,0"
wait_until 10 "the still picture to close" frozen_gone || { echo "the release picked nothing" >&2; exit 1; }
wait_until 10 "#00ff00 as the newest history entry" newest_history_is 65280 \
    || { sed -n '/^\[History\]/,/^\[/p' "$settings" >&2; exit 1; }
echo "hold, drag and release picked the green box"

# 2. A plain click on the target, then a click on the palette's blue box in the still picture.
read -r bx by < <(middle_of 0000FF)
drive "$tx,$ty,0" "$tx,$ty,1" "$tx,$ty,0" "until:$home/frozen" "$((bx + 5)),$by,0" "$bx,$by,0" "$bx,$by,1" "$bx,$by,0"
wait_until 10 "the still picture to close" frozen_gone
wait_until 10 "#0000ff as the newest history entry" newest_history_is 16711680
echo "a click, then a click on the still picture, picked the blue box"
