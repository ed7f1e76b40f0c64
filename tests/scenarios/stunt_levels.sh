#!/usr/bin/env bash
# Every stunt level driven start to finish by the autopilot in car 9, within its own time: the
# timer shows "UNLIMITED" on levels 1 to 3 and runs from level 4, the level-complete panel comes
# 3 s after the finish, and each level opens the next (the last one hides Next instead). Past
# the finish gate the road runs on: 6 s after the line the car stands on the run-off, at the
# height of the gate and within the run-off's length of it, not down on the ground below.
#
# One row a level: the level and the seconds the autopilot gets (the level's time limit, or 200
# where there is none). Needs RAVELOCK (the game binary); WORK (a scratch folder) defaults to a
# temporary one.
set -euo pipefail

: "${RAVELOCK:?RAVELOCK must name the game binary}"
# A folder of this run's own under WORK, so two suites running at once keep apart.
WORK="$(mkdir -p "${WORK:-${TMPDIR:-/tmp}}" && mktemp -d "${WORK:-${TMPDIR:-/tmp}}/run-XXXXXX")"
mkdir -p "$WORK"

LEVELS="
1 200
2 200
3 200
4 85
5 105
6 100
7 100
8 115
9 110
10 120
11 120
12 145
"
LAST=12
PARALLEL=3

script_for() {
    local level=$1 limit=$2 timer after
    if [ "$level" -lt 4 ]; then
        timer='expect text TimeShow "UNLIMITED"'
    else
        timer='expect field IngameManager.useTimer true'
    fi
    if [ "$level" -eq "$LAST" ]; then
        after='expect active NextBTN false'
    else
        after="expect store UnlockedLevels $((level + 1))"
    fi
    cat <<SCRIPT
set tutoshow 1
set CurrentLevel $level
set SelectedVehicle 9
load 0
frames 2
load Game
frames 5
expect active SkipButton true
click SkipButton
frames 1
expect field IngameManager.useTimer true
drive autopilot
until field IngameManager.GameFinished true $limit
$timer
wait 3.1
expect active MissionCompletePanel true
expect field IngameManager.useTimer false
$after
wait 3
dump
SCRIPT
}

# From a dump: "ok" when the player's car stands within 95 m of a finish gate and no more than
# 1.5 m below it (every level's gate is in the dump; the ground is far below all of them), else
# what it found.
car_on_run_off() {
    awk '
        /"name": /      { name = $0; sub(/.*"name": "/, "", name); sub(/",?$/, "", name) }
        /"position": \[/ { getline x; getline y; getline z; gsub(/[ ,]/, "", x); gsub(/[ ,]/, "", y)
                          gsub(/[ ,]/, "", z); px = x; py = y; pz = z; pname = name
                          if (name == "Finish") { fx[++n] = x; fy[n] = y; fz[n] = z } }
        /"tag": "Player"/ { cx = px; cy = py; cz = pz; car = 1 }
        END {
            if (!car || !n) { print "no car or no finish in the dump"; exit }
            best = 1e30
            for (i = 1; i <= n; i++) {
                d = sqrt((cx - fx[i]) ^ 2 + (cy - fy[i]) ^ 2 + (cz - fz[i]) ^ 2)
                if (d <= 95 && cy >= fy[i] - 1.5) { print "ok"; exit }
                if (d < best) { best = d; gy = fy[i] }
            }
            printf "car at height %.1f, %.1f m from the gate at height %.1f\n", cy, best, gy
        }' "$1"
}

run_level() {
    local level=$1 limit=$2
    script_for "$level" "$limit" >"$WORK/level$level.rvs"
    if "$RAVELOCK" --headless --seed 7 --store "$WORK/level$level.db" \
        --script "$WORK/level$level.rvs" >"$WORK/level$level.out" 2>"$WORK/level$level.err"; then
        echo 0 >"$WORK/level$level.rc"
    else
        echo 1 >"$WORK/level$level.rc"
    fi
}

while read -r level limit; do
    [ -z "$level" ] && continue
    while [ "$(jobs -rp | wc -l)" -ge "$PARALLEL" ]; do wait -n || true; done
    run_level "$level" "$limit" &
done <<<"$LEVELS"
wait

failed=0
while read -r level limit; do
    [ -z "$level" ] && continue
    if [ "$(cat "$WORK/level$level.rc" 2>/dev/null || echo 1)" != 0 ]; then
        echo "stunt_levels: level $level failed:" >&2
        grep -v '^\[' "$WORK/level$level.err" >&2 || true
        failed=1
    elif [ "$(car_on_run_off "$WORK/level$level.out")" != ok ]; then
        echo "stunt_levels: level $level: after the finish the $(car_on_run_off "$WORK/level$level.out")" >&2
        failed=1
    else
        echo "level $level finished"
    fi
done <<<"$LEVELS"
[ "$failed" -ne 0 ] || rm -rf "$WORK"
exit "$failed"
