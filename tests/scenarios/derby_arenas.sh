#!/usr/bin/env bash
# Every derby arena won by the autopilot in car 9 within its own time: every opponent wrecked
# before the match timer runs out, the level-complete panel 3 s after the last wreck, and each
# arena opens the next (the last one hides Next instead). Prints each arena's time to win
# against its limit.
#
# One row an arena: the arena, its time limit in seconds (the arena file's LevelTimer) and the
# runner's seed. A derby is a brawl of five or six cars, so a seed stands for one particular
# match; every row's match is the same in the sanitizer and the optimised builds. Needs RAVELOCK
# (the game binary); WORK (a scratch folder) defaults to a temporary one.
set -euo pipefail

: "${RAVELOCK:?RAVELOCK must name the game binary}"
WORK="${WORK:-$(mktemp -d)}"
rm -rf "$WORK"
mkdir -p "$WORK"

ARENAS="
1 240 7
2 240 23
3 270 7
4 270 41
5 300 7
6 300 23
7 300 23
8 330 7
9 330 7
10 360 7
"
LAST=10
PARALLEL=3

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
    local arena=$1 limit=$2 seed=$3
    script_for "$arena" "$limit" >"$WORK/arena$arena.rvs"
    if "$RAVELOCK" --headless --seed "$seed" --store "$WORK/arena$arena.db" \
        --script "$WORK/arena$arena.rvs" >"$WORK/arena$arena.out" 2>"$WORK/arena$arena.err"; then
        echo 0 >"$WORK/arena$arena.rc"
    else
        echo 1 >"$WORK/arena$arena.rc"
    fi
}

while read -r arena limit seed; do
    [ -z "$arena" ] && continue
    while [ "$(jobs -rp | wc -l)" -ge "$PARALLEL" ]; do wait -n || true; done
    run_arena "$arena" "$limit" "$seed" &
done <<<"$ARENAS"
wait

failed=0
while read -r arena limit seed; do
    [ -z "$arena" ] && continue
    if [ "$(cat "$WORK/arena$arena.rc" 2>/dev/null || echo 1)" != 0 ]; then
        echo "derby_arenas: arena $arena failed:" >&2
        grep -v '^\[' "$WORK/arena$arena.err" >&2 || true
        failed=1
    else
        # The match timer (dumped the moment the last opponent went): the time to win is the
        # limit less what was left.
        left=$(grep -o '"timer": *[0-9.]*' "$WORK/arena$arena.out" | head -1 | grep -o '[0-9.]*$')
        awk -v a="$arena" -v l="$limit" -v r="${left:-0}" \
            'BEGIN { printf "arena %d won in %.0f s of %d s\n", a, l - r, l }'

    fi
done <<<"$ARENAS"
exit "$failed"
