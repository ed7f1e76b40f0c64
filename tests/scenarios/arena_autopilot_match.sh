#!/usr/bin/env bash
# A whole arena match on the autopilot: the starting popup, the countdown, the fight, and the
# result panel with the player's rank, whether the player won or was wrecked. The rank shown must
# be a place from 1 to 6 and the one the match reports; the reward is taken and the panel's
# button leads back to the menu. The autopilot must see the arena's floor under the car (blind,
# it took every place for an edge and backed away from it until it was wrecked at rank 6).
#
# Needs RAVELOCK (the game binary); WORK (a scratch folder) defaults to a temporary one.
set -euo pipefail

: "${RAVELOCK:?RAVELOCK must name the game binary}"
# A folder of this run's own under WORK, so two suites running at once keep apart.
WORK="$(mkdir -p "${WORK:-${TMPDIR:-/tmp}}" && mktemp -d "${WORK:-${TMPDIR:-/tmp}}/run-XXXXXX")"
mkdir -p "$WORK"

fail() {
    echo "arena_autopilot_match: $1" >&2
    [ -f "$WORK/err" ] && tail -40 "$WORK/err" >&2
    exit 1
}

cat >"$WORK/match.rvs" <<'SCRIPT'
load DerbyModeOnline
wait 9
expect active loading1 false
expect field DerbyModeOnlineManager.carsLeft 5
click startingPopup/Content/startTheRace
wait 5.2
expect field DerbyModeOnlineManager.startGame true
drive autopilot
wait 1
expect field DerbyAutopilot.onFloor true
until field DerbyModeOnlineManager.GameFinished true 420
wait 3.2
expect active MissionCompletePanel true
expect active effectWarning false
expect log "match over: rank"
dump
wait 6
click CollectReward
wait 2
click LoadScene
wait 3
expect scene MainMenu
SCRIPT

# A seed stands for one match. Any ending (a wreck early, a wreck part way through, or first
# place: the last car standing) must end on the panel with a place from 1 to 6. The autopilot
# outlasts every opponent in about six matches of seven, so it must come first in all but two.
firsts=0
MIN_FIRSTS=6
seeds="8 7 21 1 2 3 4 5"
for seed in $seeds; do
    "$RAVELOCK" --headless --online --seed "$seed" --store "$WORK/store$seed.db" \
        --script "$WORK/match.rvs" >"$WORK/out" 2>"$WORK/err" || fail "seed $seed: the match run failed"
    # The result panel's rank text, as the dump shows it (its fields come before its name).
    rank=$(grep -B8 '"name": "textRankPlayerComplete"' "$WORK/out" |
        sed -n 's/.*"text": "\(.*\)".*/\1/p' | tail -1)
    case "$rank" in
    [1-6]) ;;
    *) fail "seed $seed: the result panel shows rank '$rank', not a place from 1 to 6" ;;
    esac
    grep -q "match over: rank $rank," "$WORK/err" ||
        fail "seed $seed: the panel shows $rank but the match reported $(grep -o 'match over: rank [0-9]*' "$WORK/err")"
    how="won"
    grep -q "You Destroyed" "$WORK/err" && how="wrecked"
    echo "arena_autopilot_match: seed $seed: player $how, rank $rank"
    [ "$rank" = 1 ] && firsts=$((firsts + 1))
done
[ "$firsts" -ge "$MIN_FIRSTS" ] ||
    fail "first place in only $firsts of $(echo $seeds | wc -w) matches, fewer than $MIN_FIRSTS"
echo "arena_autopilot_match: ok (first place in $firsts of $(echo $seeds | wc -w) matches)"
rm -rf "$WORK"
