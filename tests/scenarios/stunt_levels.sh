#!/usr/bin/env bash
# Every stunt level driven start to finish by the autopilot in car 9, within its own time: the
# timer shows "UNLIMITED" on levels 1 to 3 and runs from level 4, the level-complete panel comes
# 3 s after the finish, and each level opens the next (the last one hides Next instead).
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
SCRIPT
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
    else
        echo "level $level finished"
    fi
done <<<"$LEVELS"
[ "$failed" -ne 0 ] || rm -rf "$WORK"
exit "$failed"
