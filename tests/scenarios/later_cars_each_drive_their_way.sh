#!/usr/bin/env bash
# Cars 10 to 17 each drive as what they are (a buggy, a monster truck, a bus, a dragster, a taxi,
# a patrol car, a kart and a supercar; the handling test measures how), and every one of them is
# still a car a player can play with: the autopilot in each wins race 1 and finishes stunt level
# 1, and the garage's bars for it stay the ones the car list gives cars 10 to 17.
#
# One run a car. Needs RAVELOCK (the game binary); WORK (a scratch folder) defaults to a
# temporary one.
set -euo pipefail

: "${RAVELOCK:?RAVELOCK must name the game binary}"
WORK="${WORK:-$(mktemp -d)}"
rm -rf "$WORK"
mkdir -p "$WORK"

script_for() {
    local car=$1
    cat <<SCRIPT
set tutoshow 1
set car$car 1
set CurrentLevel 1
set SelectedVehicle $car
load 0
wait 3
call MainMenuManager.ChangeCar $car
wait 1.5
expect field MainMenuManager.statBarsShowTheCar true
expect field MainMenuManager.currentVehicle $car
load SecondMode
until field RaceModeIGM.raceStarted true 6
drive autopilot
until field RaceModeIGM.GameFinished true 120
wait 1
expect text PositionShow "1st / 4"
load Game
frames 5
click SkipButton
drive autopilot
until field IngameManager.GameFinished true 200
wait 3.2
expect active MissionCompletePanel true
SCRIPT
}

pids=()
for car in 10 11 12 13 14 15 16 17; do
    script_for "$car" >"$WORK/car$car.rvs"
    "$RAVELOCK" --headless --seed 7 --store "$WORK/car$car.db" --script "$WORK/car$car.rvs" \
        >"$WORK/car$car.out" 2>"$WORK/car$car.err" &
    pids+=("$!:$car")
done
status=0
for p in "${pids[@]}"; do
    if ! wait "${p%%:*}"; then
        echo "later_cars_each_drive_their_way: car ${p##*:} failed:" >&2
        grep -h "expected\|error" "$WORK/car${p##*:}.err" >&2 || tail -5 "$WORK/car${p##*:}.err" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "later_cars_each_drive_their_way: cars 10-17 each win race 1 and finish stunt level 1"
exit "$status"
