#!/usr/bin/env bash
# The screenshots of the software centres' page (dist/linux/screenshots/*.png): the game's own
# `screenshot` script command, in an offscreen window at 1280x720, from the release build. Each
# shot is a short scripted play from a fresh store; rerun after a change of look and commit. The
# player "drives by keys" (one press of W before the autopilot) as on the desktop: no pedals.
#
#   tools/take_screenshots.sh [OUT_DIR]      (default dist/linux/screenshots)
#   ONLY="race derby" tools/take_screenshots.sh   retakes only those
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-dist/linux/screenshots}")"
game="$PWD/build/release/ravelock"
[ -x "$game" ] || { echo "take_screenshots: build the release preset first" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The start cards a new player closes one at a time before the garage.
menu='set tutoshow 1
set car9 1
set SelectedVehicle 9
load 0
wait 3
click yesClicked
frames 1
click HintAnimated
wait 1
click CloseLogin
wait 1'

shot() {  # NAME SCRIPT
    [ -n "${ONLY:-}" ] && [[ " $ONLY " != *" $1 "* ]] && return 0
    printf '%s\n' "$2" >"$work/$1.rvs"
    echo "screenshot $out/$1.png" >>"$work/$1.rvs"
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen XDG_STATE_HOME="$work/state" \
        "$game" --seed 7 --now 2026-05-01T12:00:00Z --offline --width 1280 --height 720 \
        --store "$work/$1.db" --script "$work/$1.rvs" >"$work/$1.log" 2>&1 ||
        { echo "take_screenshots: $1 failed:" >&2; tail -5 "$work/$1.log" >&2; exit 1; }
    echo "take_screenshots: $out/$1.png"
}

shot garage "$menu
click ShowGarage
wait 2"

shot stunt "set modelocks 2
$menu
click ShowGarage
wait 1
click PlayBTN
wait 1
click MoveStuntMode
wait 1
click StuntLevel1
wait 2
click SkipButton
key w
drive autopilot
wait 12"

shot race "set modelocks 2
$menu
click ShowGarage
wait 1
click PlayBTN
wait 1
click MoveRacingMode
wait 1
click RaceLevel1
wait 2
until field RaceModeIGM.raceStarted true 6
key w
drive autopilot
wait 9"

shot derby "set modelocks 1
set UnlockedDerbyLevels 3
$menu
click ShowGarage
wait 1
click PlayBTN
wait 1
click MoveDerbyMode
wait 1
click DerbyLevel3
wait 2
click startTheRace
wait 5.2
key w
drive autopilot
wait 11"
