#!/usr/bin/env bash
# Every derby arena won by the autopilot in car 9 within its own time: every opponent wrecked
# before the match timer runs out, the level-complete panel 3 s after the last wreck, and each
# arena opens the next (the last one hides Next instead). Prints each arena's wins and its time to
# win against its limit.
#
# One row an arena: the arena and its time limit in seconds (the arena file's LevelTimer). A derby
# is a brawl of five or six cars, so a seed stands for one particular match, and a strong driver
# still loses one now and then: every arena is played under each of SEEDS (the same matches in
# the sanitizer and the optimised builds) and must be won at least MIN_WINS times (the autopilot
# loses about one match in a hundred: one loss in sixteen is allowed, two say it got worse). A match that
# is lost (wrecked, or the clock runs out with cars left) counts as a loss; any other check that
# fails fails the run. Needs RAVELOCK (the game binary); WORK (a scratch folder) defaults to a
# temporary one.
set -euo pipefail

: "${RAVELOCK:?RAVELOCK must name the game binary}"
# A folder of this run's own under WORK, so two suites running at once keep apart.
WORK="$(mkdir -p "${WORK:-${TMPDIR:-/tmp}}" && mktemp -d "${WORK:-${TMPDIR:-/tmp}}/run-XXXXXX")"
mkdir -p "$WORK"

ARENAS="
1 240
2 240
3 270
4 270
5 300
6 300
7 300
8 330
9 330
10 360
"
SEEDS="$(seq 1 16)"
MIN_WINS=15
LAST=10
PARALLEL="${PARALLEL:-$(nproc)}"

script_for() {
    local arena=$1 limit=$2 after
    if [ "$arena" -eq "$LAST" ]; then
        after='expect active NextBTN false'
    else
        after="expect store UnlockedDerbyLevels $((arena + 1))"
    fi
    cat <<SCRIPT
set CurrentLevel $arena
set SelectedVehicle 9
load 0
frames 2
load DerbyMode
frames 5
expect active startingPopup true
click startTheRace
wait 5.2
expect field DerbyModeIGM.useTimer true
drive autopilot
until field DerbyModeIGM.GameFinished true $limit
expect field DerbyModeIGM.carsLeft 0
expect active MissionFailPanel false
dump
wait 3.1
expect active MissionCompletePanel true
expect field DerbyModeIGM.useTimer false
$after
SCRIPT
}

run_arena() {
    local arena=$1 limit=$2 seed=$3 run="$WORK/arena$1-seed$3"
    script_for "$arena" "$limit" >"$run.rvs"
    if "$RAVELOCK" --headless --seed "$seed" --store "$run.db" \
        --script "$run.rvs" >"$run.out" 2>"$run.err"; then
        echo 0 >"$run.rc"
    else
        echo 1 >"$run.rc"
    fi
}

for seed in $SEEDS; do
    while read -r arena limit; do
        [ -z "$arena" ] && continue
        while [ "$(jobs -rp | wc -l)" -ge "$PARALLEL" ]; do wait -n || true; done
        run_arena "$arena" "$limit" "$seed" &
    done <<<"$ARENAS"
done
wait

failed=0
while read -r arena limit; do
    [ -z "$arena" ] && continue
    wins=0 times=""
    for seed in $SEEDS; do
        run="$WORK/arena$arena-seed$seed"
        if [ "$(cat "$run.rc" 2>/dev/null || echo 1)" = 0 ]; then
            wins=$((wins + 1))
            # The match timer (dumped the moment the last opponent went): the time to win is
            # the limit less what was left.
            left=$(grep -o '"timer": *[0-9.]*' "$run.out" | head -1 | grep -o '[0-9.]*$')
            times="$times $(awk -v l="$limit" -v r="${left:-0}" 'BEGIN { printf "%.0f", l - r }')"
        elif grep -qE "arena$arena-seed$seed\.rvs:1[23]: " "$run.err"; then
            : # lost: the clock ran out, or the match ended with cars left
        else
            echo "derby_arenas: arena $arena (seed $seed) failed:" >&2
            grep -v '^\[' "$run.err" >&2 || true
            failed=1
        fi
    done
    echo "arena $arena: won $wins of $(wc -w <<<"$SEEDS") (limit $limit s; times:$times)"
    if [ "$wins" -lt "$MIN_WINS" ]; then
        echo "derby_arenas: arena $arena won only $wins times, fewer than $MIN_WINS" >&2
        failed=1
    fi
done <<<"$ARENAS"
[ "$failed" -ne 0 ] || rm -rf "$WORK"
exit "$failed"
