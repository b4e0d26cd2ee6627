#!/usr/bin/env bash
# Picks through the monitor's colour profile on a real X display: with a profile on the root window a pick gives
# the sRGB colour an independent conversion (ImageMagick's) gives, --display-values and the saved "Display Values"
# give the pixel as it is, a profile changed while a pick is up serves that pick, and broken profiles (random
# bytes, a picture, nothing, 64 MB) give the pixel as it is, with a line in the log and no crash.
set -euo pipefail
program=$1
source "$(dirname "$0")/common.bash"
make_home
pid=
trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi; "$TW_ICC_PROPERTY" _ICC_PROFILE; rm -rf "$home" || true' EXIT
profiles=/usr/share/color/icc/colord
[ -r "$profiles/AdobeRGB1998.icc" ] || { echo "colord-data's profiles are missing: run scripts/install-deps.sh" >&2; exit 1; }

device='#c87850'
convert -size 2560x1440 xc:'#203040' -fill "$device" -draw 'point 100,100' "$home/screen.png"
display -window root "$home/screen.png" || true

# The colour a profile gives the device value, in sRGB, relative colorimetric with black-point compensation.
reference() { # profile
    convert -size 1x1 xc:"$device" -profile "$1" -intent Relative -black-point-compensation \
        -profile "$profiles/sRGB.icc" -depth 8 -format '#%[hex:p{0,0}]' info: | tr 'A-F' 'a-f'
}
# True when two #rrggbb colours differ by at most one in each channel.
close_to() { # a b
    local a=${1#\#} b=${2#\#} i
    for i in 0 2 4; do
        local d=$((16#${a:$i:2} - 16#${b:$i:2}))
        [ "${d#-}" -le 1 ] || return 1
    done
}
# Picks the pixel at (100, 100) with a click; prints the colour. Extra arguments go to --pick; a command given in
# $while_up runs while the pick's window is up, before the click.
pick() {
    "$program" --pick --format hex "$@" >"$home/out" 2>"$home/err" &
    pid=$!
    wait_for_window '^Pick a Color$' >/dev/null
    ${while_up:-true}
    xdotool mousemove 100 100 click 1
    wait_until 10 "--pick to end" process_ended "$pid"
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" = 0 ] || { echo "--pick $* ended with status $status: $(cat "$home/err")" >&2; exit 1; }
    cat "$home/out"
}
expect() { # what got wanted
    close_to "$2" "$3" || { echo "$1 gave $2, not $3" >&2; exit 1; }
}

expect "a pick without a profile" "$(pick)" "$device"

"$TW_ICC_PROPERTY" _ICC_PROFILE "$profiles/AdobeRGB1998.icc"
adobe=$(reference "$profiles/AdobeRGB1998.icc")
[ "$adobe" != "$device" ] || { echo "the reference conversion changed nothing" >&2; exit 1; }
expect "a pick through Adobe RGB" "$(pick)" "$adobe"
expect "--display-values" "$(pick --display-values)" "$device"
printf '[Main]\nconvertpicks=False\n' >"$settings"
expect "a pick with Display Values saved" "$(pick)" "$device"
rm -f "$settings"

# The desktop's colour manager changes the profile while the pick is up: the click goes through the new one.
swapped=$(reference "$profiles/SwappedRedAndGreen.icc")
while_up="$TW_ICC_PROPERTY _ICC_PROFILE $profiles/SwappedRedAndGreen.icc"
expect "a pick after the profile changed" "$(pick)" "$swapped"
while_up=

head -c 4096 /dev/urandom >"$home/random.icc"
: >"$home/empty.icc"
head -c 67108864 /dev/zero >"$home/huge.icc"
for broken in random.icc screen.png empty.icc huge.icc; do
    file=$home/$broken
    [ "$broken" = screen.png ] && file=$home/screen.png
    "$TW_ICC_PROPERTY" _ICC_PROFILE "$file"
    expect "a pick through the broken profile $broken" "$(pick)" "$device"
    if [ "$broken" != empty.icc ]; then
        grep -q 'is not used' "$home/err" || { echo "$broken was not logged: $(cat "$home/err")" >&2; exit 1; }
    fi
done
echo "picks follow the root window's profile, the option and --display-values; broken profiles cost nothing"
