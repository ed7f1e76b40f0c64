#!/usr/bin/env bash
# On every circuit the grid stands just past the finish line. A player who holds reverse at
# green backs across the line within a few seconds, and one who then drives forwards crosses it
# again at the start of the lap: neither is a finish. The race goes on (no panel, nothing paid,
# no level opened, no opponent counted) until a car has come round the lap; the autopilot
# winning every circuit is in race_level_NN.rvs.
#
# One row a circuit. Needs RAVELOCK (the game binary); WORK (a scratch folder) defaults to a
# temporary one.
set -euo pipefail

: "${RAVELOCK:?RAVELOCK must name the game binary}"
WORK="${WORK:-$(mktemp -d)}"
rm -rf "$WORK"
mkdir -p "$WORK"

CIRCUITS="1 2 3 6 8 9"

script_for() {
    local level=$1
    cat <<SCRIPT
set CurrentLevel $level
set SelectedVehicle 9
set UnlockedRaceLevels $level
load 0
frames 2
load SecondMode
frames 5
until field RaceModeIGM.raceStarted true 6
drive -1 0
wait 10
expect field RaceModeIGM.GameFinished false
expect active MissionCompletePanel false
expect active MissionFailPanel false
expect field FinishLine.position 0
drive 1 0
wait 6
expect field RaceModeIGM.GameFinished false
expect active MissionCompletePanel false
expect field RaceModeIGM.useTimer true
expect store UnlockedRaceLevels $level
SCRIPT
}

for level in $CIRCUITS; do
    script_for "$level" >"$WORK/level$level.rvs"
    (
        if "$RAVELOCK" --headless --seed 7 --store "$WORK/level$level.db" \
            --script "$WORK/level$level.rvs" >"$WORK/level$level.out" 2>"$WORK/level$level.err"; then
            echo 0 >"$WORK/level$level.rc"
        else
            echo 1 >"$WORK/level$level.rc"
        fi
    ) &
done
wait

failed=0
for level in $CIRCUITS; do
    if [ "$(cat "$WORK/level$level.rc" 2>/dev/null || echo 1)" != 0 ]; then
        echo "race_reversing_off_the_grid_never_wins: level $level:" >&2
        grep -v '^\[' "$WORK/level$level.err" >&2 || true
        failed=1
    else
        echo "level $level: reversing and driving on from the grid did not finish"
    fi
done
exit "$failed"
