#!/usr/bin/env bash
# --pick in a Wayland session, where no program may read the screen: sway without a screen (headless) runs an
# 1280x960 output at scale 2, and the desktop portal with its wlroots backend, on a private session bus, takes
# the picture. The desktop is painted so that the pixels around the ones picked differ:
#   1. a click picks the device pixel under the pointer,
#   2. the Right arrow moves the pick point by one device pixel, half a step of the pointer, before Enter,
#   3. Esc ends with status 4 and nothing printed,
#   4. with colord (a stand-in on a bus of its own, taken for the system bus) assigning Adobe RGB (1998) to the
#      output, a click gives the sRGB value of the device pixel through that profile, and --display-values the
#      device pixel itself.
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

# 4. colord's profile for the output.
profiles=/usr/share/color/icc/colord
if [ ! -f "$profiles/AdobeRGB1998.icc" ] || [ -z "${TW_COLORD_HELPER:-}" ]; then
    echo "colord: skipped (no colord-data profiles or no stand-in)"
    exit 0
fi
output=$(swaymsg -t get_outputs | sed -n 's/.*"name": "\([^"]*\)".*/\1/p' | head -1)
dbus-daemon --session --nofork --print-address=3 3>"$home/system-bus" >/dev/null 2>&1 &
pids+=("$!")
wait_until 10 "a bus for colord" test -s "$home/system-bus"
export DBUS_SYSTEM_BUS_ADDRESS=$(head -1 "$home/system-bus")
mkfifo "$home/colord-in"
"$TW_COLORD_HELPER" "file:$profiles/AdobeRGB1998.icc" "$output" <"$home/colord-in" >"$home/colord-out" 2>&1 &
pids+=("$!")
exec 4>"$home/colord-in"
wait_until 10 "the stand-in colord" grep -q ready "$home/colord-out"
# ImageMagick converts through the same profiles on its own (relative colorimetric, black-point compensation),
# clipping each channel to 0..1 on its own.
through_adobe() { # colour format [more options]
    convert -size 1x1 xc:"$1" -profile "$profiles/AdobeRGB1998.icc" -intent Relative -black-point-compensation \
        -profile "$profiles/sRGB.icc" "${@:3}" -format "$2" info:
}
# The magnifier's own pixel (not its swatch, which shows the converted colour) tells that the pointer is there.
pixel_magnified() {
    grim "$home/magnified.png" && [ "$(convert "$home/magnified.png" -fill black +opaque "#ff8000" \
        -fill white -opaque "#ff8000" -format '%[fx:int(mean*w*h)]' info:)" -gt 100 ]
}

# #ff8000 in Adobe RGB lies outside sRGB: --format srgb writes the colour before it was fitted into sRGB, whose
# green channel no fitting changes and whose red lies beyond 1.
pick --format srgb
pointer_at 51 50 && pointer_at 50 50
wait_until 10 "the magnifier to show #ff8000" pixel_magnified
swaymsg seat - cursor press button1 >/dev/null
swaymsg seat - cursor release button1 >/dev/null
finish_status=0
wait_until 10 "--pick to end" process_ended "$pid" || { cat "$home/err" >&2; exit 1; }
wait "$pid" || finish_status=$?
pid=
green=$(through_adobe '#ff8000' '%[fx:g]')
read -r red picked_green blue < <(sed -n 's/^color(srgb \([-0-9.]*\) \([-0-9.]*\) \([-0-9.]*\))$/\1 \2 \3/p' "$home/out")
[ "$finish_status" = 0 ] && [ -n "${picked_green:-}" ] \
    && awk -v r="$red" -v g="$picked_green" -v b="$blue" -v e="$green" \
        'BEGIN { d = g - e; exit !(r > 1 && b <= 0 && d < 0.002 && d > -0.002) }' \
    || { echo "outside sRGB: printed '$(cat "$home/out")' (status $finish_status); green should be $green" >&2; exit 1; }
echo "colord: $output's profile turned #ff8000 into $(cat "$home/out") (green $green by ImageMagick)"

# #4060a0, one device pixel left, lies inside: the pick is what ImageMagick's conversion gives.
reference=$(through_adobe '#4060a0' '#%[hex:p{0,0}]' -depth 8 | tr 'A-F' 'a-f')
pick --format hex
pointer_at 51 50 && pointer_at 50 50
wait_until 10 "the magnifier to show #ff8000" pixel_magnified
# Both keys go to the surface in order: no wait between them.
wtype -k Left
wtype -k Return
finish_status=0
wait_until 10 "--pick to end" process_ended "$pid" || { cat "$home/err" >&2; exit 1; }
wait "$pid" || finish_status=$?
pid=
picked=$(cat "$home/out")
# ImageMagick rounds its 16-bit result to 8 bits: one step either way in a channel is the same colour.
close_to() { # a b: #rrggbb colours within one step in each channel
    local a=${1#\#} b=${2#\#} i
    [ ${#a} = 6 ] || return 1
    for i in 0 2 4; do
        local d=$((16#${a:$i:2} - 16#${b:$i:2}))
        [ "${d#-}" -le 1 ] || return 1
    done
}
[ "$finish_status" = 0 ] && close_to "$picked" "$reference" \
    || { echo "Left and Enter through colord's profile printed '$picked' (status $finish_status), not $reference" >&2; exit 1; }
echo "colord: the device pixel #4060a0 was picked as $picked (ImageMagick: $reference)"

pick --format hex --display-values
pointer_at 51 50 && pointer_at 50 50
wait_until 10 "the magnifier to show #ff8000" pixel_magnified
swaymsg seat - cursor press button1 >/dev/null
swaymsg seat - cursor release button1 >/dev/null
finish "a click for display values" 0 "#ff8000"
exec 4>&-
echo "colord: --display-values picked the device pixel #ff8000 itself"
