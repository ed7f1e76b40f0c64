#!/usr/bin/env bash
# A stunt level whose file does not read is refused when the player clicks it: the menu stays
# on the level list, a toast says the level cannot be opened, and the log names the file and the
# field at fault. The next level, whose file is sound, still starts.
#
# Needs RAVELOCK (the game binary) and DATA (the shipped data folder).
set -euo pipefail
: "${RAVELOCK:?RAVELOCK must name the game binary}"
: "${DATA:?DATA must name the game data folder}"
WORK="${WORK:-$(mktemp -d)}"
rm -rf "$WORK"
mkdir -p "$WORK/data"

fail() {
    echo "broken_level_is_refused_on_the_list: $*" >&2
    [ -f "$WORK/err" ] && grep -v '^\[info\]' "$WORK/err" | head -40 >&2
    exit 1
}

# The shipped data as links, with the stunt levels copied so level 1 can be damaged.
for entry in "$DATA"/*; do ln -s "$entry" "$WORK/data/"; done
rm "$WORK/data/levels"
mkdir -p "$WORK/data/levels"
for entry in "$DATA"/levels/*; do ln -s "$entry" "$WORK/data/levels/"; done
rm "$WORK/data/levels/stunt"
cp -r "$DATA/levels/stunt" "$WORK/data/levels/stunt"
sed -i 's/"LevelTimer": [0-9.]*/"LevelTimer": "soon"/' "$WORK/data/levels/stunt/level_01.json"
grep -q '"LevelTimer": "soon"' "$WORK/data/levels/stunt/level_01.json" ||
    fail "could not damage level_01.json"

cat >"$WORK/play.rvs" <<'SCRIPT'
set tutoshow 1
set UnlockedLevels 2
load 0
wait 3
expect scene MainMenu
click yesClicked
frames 1
click HintAnimated
wait 1
click CloseLogin
wait 1
click ShowGarage
wait 1
click PlayBTN
wait 1
click MoveStuntMode
wait 1
click StuntLevel1
wait 2
expect scene MainMenu
expect visible StuntLevel1
expect active LoadingPanel false
expect log "This level cannot be opened: its file is damaged."
expect log "levels/stunt/level_01.json: LevelTimer:"
click StuntLevel2
wait 2
expect scene Game
expect store CurrentLevel 2
SCRIPT

set +e
RAVELOCK_DATA_DIR="$WORK/data" timeout 120 "$RAVELOCK" --headless --seed 7 \
    --store "$WORK/store.db" --script "$WORK/play.rvs" >"$WORK/out" 2>"$WORK/err"
rc=$?
set -e
[ "$rc" -ne 124 ] || fail "the game hung"
[ "$rc" -eq 0 ] || fail "the game exited $rc"
# One refusal, on one line that names the file and the field.
n=$(grep -c 'refused: levels/stunt/level_01.json: LevelTimer: ' "$WORK/err" || true)
[ "$n" -eq 1 ] || fail "expected one refusal naming level_01.json and LevelTimer, got $n"
rm -rf "$WORK"
