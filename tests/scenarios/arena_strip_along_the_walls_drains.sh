#!/usr/bin/env bash
# The online arena's safe zone comes up smaller than the floor. A player waiting in the strip
# between the zone and the walls when it appears was never inside it, and is outside all the
# same: the drain starts at once (10 health) and the warning shows; the opponents inside the
# zone do not drain; driving into the zone stops the drain and hides the warning.
#
# The shipped arena with its match shortened to 150 s, so that the zone appears as the match
# starts (a level time of 170 s or less starts it on the first counted frame). Needs RAVELOCK
# (the game binary) and DATA (the game data); WORK (a scratch folder) defaults to a temporary one.
set -euo pipefail

: "${RAVELOCK:?RAVELOCK must name the game binary}"
: "${DATA:?DATA must name the game data folder}"
WORK="${WORK:-$(mktemp -d)}"
rm -rf "$WORK"
mkdir -p "$WORK"

cp -r "$DATA" "$WORK/data"
arena="$WORK/data/levels/arena/online.json"
sed -i -E 's/"LevelTimer": *[0-9.]+/"LevelTimer": 150/' "$arena"
grep -q '"LevelTimer": 150' "$arena" || { echo "no LevelTimer in $arena" >&2; exit 1; }

# Halfway between the zone's edge and the wall, along +X.
floor=$(sed -n -E 's/.*"size": *\[ *([0-9.]+).*/\1/p' "$arena")
zone=$(sed -n -E 's/.*"safeZone": *\[ *([0-9.]+).*/\1/p' "$arena")
strip=$(awk -v f="$floor" -v z="$zone" 'BEGIN { printf "%.2f", (f / 2 + z / 2) / 2 }')
inside=$(awk -v z="$zone" 'BEGIN { printf "%.2f", z / 4 }')

cat >"$WORK/strip.rvs" <<SCRIPT
load DerbyModeOnline
wait 9
click startingPopup/Content/startTheRace
wait 1
teleport #Player $strip 0.6 0
wait 4.2
expect field DerbyModeOnlineManager.startGame true
expect log "the safe zone starts to shrink"
expect field PlayerDerbyOnlineScript.drainRunning true
expect field PlayerDerbyOnlineScript.Health 90
expect visible effectWarning
expect field AIDerbyOnlineScript.drainRunning false
expect field AIDerbyOnlineScript.Health 100
teleport #Player $inside 0.6 -$inside
frames 3
expect field PlayerDerbyOnlineScript.drainRunning false
expect active effectWarning false
SCRIPT

RAVELOCK_DATA_DIR="$WORK/data" "$RAVELOCK" --headless --online --seed 7 --store "$WORK/store.db" \
    --script "$WORK/strip.rvs" >"$WORK/out" 2>"$WORK/err" || {
    echo "arena_strip_along_the_walls_drains: failed (strip at x = $strip):" >&2
    grep -v '^\[' "$WORK/err" >&2 || true
    exit 1
}
echo "arena_strip_along_the_walls_drains: a car at x = $strip drains as the zone appears"
