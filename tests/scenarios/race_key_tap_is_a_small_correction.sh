#!/usr/bin/env bash
# Steering by keyboard in a real race: on race 1's long first straight the player holds Up to
# about 41 km/h, lets go and taps Left for 0.3 s. Two seconds later the car has turned left a
# few degrees and runs straight on: a correction, not the 30-degree lurch that steering at full
# lock from the first frame gave. The heading comes from two dumps 0.1 s apart.
#
# Needs RAVELOCK (the game binary); WORK (a scratch folder) defaults to a temporary one.
set -euo pipefail

: "${RAVELOCK:?RAVELOCK must name the game binary}"
WORK="${WORK:-$(mktemp -d)}"
rm -rf "$WORK"
mkdir -p "$WORK"

cat >"$WORK/tap.rvs" <<'SCRIPT'
set CurrentLevel 1
set SelectedVehicle 9
set UnlockedRaceLevels 1
load 0
frames 2
load SecondMode
frames 5
until field RaceModeIGM.raceStarted true 6
key up hold
wait 1.7
key up release
key left hold
frames 15
key left release
wait 2
dump
wait 0.1
dump
SCRIPT

"$RAVELOCK" --headless --seed 7 --store "$WORK/store.db" --script "$WORK/tap.rvs" \
    >"$WORK/out" 2>"$WORK/err" || {
    echo "race_key_tap_is_a_small_correction: the run failed:" >&2
    grep -v '^\[' "$WORK/err" >&2 || true
    exit 1
}

# The player's car (tag "Player") in each dump: the three numbers of its position come just
# before its tag. The track runs along -Z; a turn to the left is a positive heading.
read -r heading speed < <(grep -B4 '"tag": "Player"' "$WORK/out" | grep -E '^ *-?[0-9]' |
    tr -d ' ,' | paste -sd' ' |
    awk '{ dx = $4 - $1; dz = $6 - $3;
           printf "%.1f %.1f\n", atan2(-dx, -dz) * 57.29578, sqrt(dx * dx + dz * dz) * 36 }')
echo "race_key_tap_is_a_small_correction: heading ${heading} deg at ${speed} km/h after the tap"
awk -v h="$heading" 'BEGIN { exit !(h > 2 && h < 15) }' || {
    echo "race_key_tap_is_a_small_correction: a 0.3 s tap turned the car ${heading} deg" \
        "(want a few degrees to the left)" >&2
    exit 1
}
