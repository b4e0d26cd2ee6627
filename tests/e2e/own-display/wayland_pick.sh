#!/usr/bin/env bash
# --pick in a Wayland session, where no program may read the screen: sway without a screen (headless) runs an
# 1280x960 output at scale 2, and the desktop portal with its wlroots backend, on a private session bus, takes
# the picture. The desktop is painted so that the pixels around the ones picked differ:
#   1. a click picks the device pixel under the pointer,
#   2. the Right arrow moves the pick point by one device pixel, half a step of the pointer, before Enter,
#   3. Esc ends with status 4 and nothing printed.
# Skipped (77) when sway, the portal's wlroots backend, Qt's Wayland plugin or a tool it drives is missing.
# TW_E2E_SHOTS, when set, names a folder for a screenshot of the frozen surface.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/../common.bash"

source "$here/wayland_session.bash"

frozen_shown() {
    swaymsg -t get_tree 2>/dev/null | grep -q '"name": "Pick a Color"'
}
# Starts a pick with the pointer out of the way and waits for its frozen surface; the printed text goes to
# $home/out.
pick() {
    pointer_at 639 479
    QT_QPA_PLATFORM=wayland "$program" --pick "$@" >"$home/out" 2>"$home/err" &
    pid=$!
    wait_until 15 "the frozen surface" frozen_shown || { cat "$home/err" >&2; exit 1; }
}
# Whether a screenshot shows the magnifier's swatch in the colour (RRGGBB): far more pixels of it than the
# desktop's one pixel, magnified.
magnifier_shows() {
    grim "$home/magnified.png" && [ "$(convert "$home/magnified.png" -fill black +opaque "#$1" \
        -fill white -opaque "#$1" -format '%[fx:int(mean*w*h)]' info:)" -gt 2000 ]
}
# Puts the pointer on the logical pixel (x, y) and waits until the magnifier shows the colour (RRGGBB) there.
# The surface learns where the pointer is from sway only once sway has put it on the output, which may come
# after the first move: the pointer goes there again until the magnifier follows.
point_at() {
    pointer_at $(($1 + 1)) "$2" && pointer_at "$1" "$2" && magnifier_shows "$3"
}
# Waits for the pick to end and checks its exit status and what it printed (nothing for "").
finish() { # what status printed
    local status=0
    wait_until 10 "--pick to end" process_ended "$pid" || { cat "$home/err" >&2; exit 1; }
    wait "$pid" || status=$?
    pid=
    [ "$status" = "$2" ] || { echo "$1 ended with status $status, not $2: $(cat "$home/err")" >&2; exit 1; }
    [ "$(cat "$home/out")" = "$3" ] || { echo "$1 printed '$(cat "$home/out")', not '$3'" >&2; exit 1; }
}

# 1. A click at the logical pixel (50, 50): the device pixel (100, 100).
pick --format hex
wait_until 10 "the magnifier to show #ff8000" point_at 50 50 ff8000
swaymsg seat - cursor press button1 >/dev/null
swaymsg seat - cursor release button1 >/dev/null
finish "a click" 0 "#ff8000"
echo "click: picked the device pixel (100, 100)"

# 2. From the same place, Right reaches the odd device pixel (101, 100) that no pointer position names.
pick --format html
wait_until 10 "the magnifier to show #ff8000" point_at 50 50 ff8000
wtype -k Right
wait_until 10 "the magnifier to show #10e070" magnifier_shows 10e070
if [ -n "${TW_E2E_SHOTS:-}" ]; then
    cp "$home/magnified.png" "$TW_E2E_SHOTS/wayland-frozen.png"
fi
wtype -k Return
finish "Right and Enter" 0 "#10E070"
echo "arrow: Right and Enter picked the device pixel (101, 100)"

# 3. Esc.
pick --format hex
wait_until 10 "the magnifier to show #ff8000" point_at 50 50 ff8000
wtype -k Escape
finish "Esc" 4 ""
echo "Esc: cancelled with status 4"
