#!/usr/bin/env bash
# A data folder whose files are not what they should be (a pipe, a link to /dev/zero, a file far
# over any limit, a picture whose header says 16000 x 16000) starts the game anyway, in a window,
# without hanging or taking the machine's memory: each bad file is said once, naming the file and
# why, and the game goes on with silence, plain pictures, the other font and generated opponent
# names, through the menu and into the online arena.
#
# Needs RAVELOCK (the game binary) and DATA (the shipped data folder).
set -euo pipefail
: "${RAVELOCK:?RAVELOCK must name the game binary}"
: "${DATA:?DATA must name the game data folder}"
WORK="${WORK:-$(mktemp -d)}"
rm -rf "$WORK"
mkdir -p "$WORK/data"

fail() {
    echo "bad_data_files_are_refused: $*" >&2
    [ -f "$WORK/err" ] && grep -v '^\[info\]' "$WORK/err" | head -40 >&2
    exit 1
}

# A copy of the shipped data made of links, with these folders' files linked one by one so that
# single files can be replaced.
for entry in "$DATA"/*; do ln -s "$entry" "$WORK/data/"; done
for sub in sounds sprites fonts; do
    rm "$WORK/data/$sub"
    mkdir "$WORK/data/$sub"
    for f in "$DATA/$sub"/*; do ln -s "$f" "$WORK/data/$sub/"; done
done
D="$WORK/data"
rm "$D/NameCar.txt" "$D/sounds/music_menu.wav" "$D/sounds/click.wav" "$D/sounds/coin.wav" \
    "$D/sprites/panel.png" "$D/sprites/button_green.png" "$D/fonts/DejaVuSans-Bold.ttf"
ln -s /dev/zero "$D/NameCar.txt"
mkfifo "$D/sounds/music_menu.wav"
ln -s /dev/zero "$D/sounds/click.wav"
truncate -s 100M "$D/sounds/coin.wav"
# The signature and header chunk of an RGBA PNG of 16000 x 16000 pixels.
printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x3e\x80\x00\x00\x3e\x80\x08\x06\x00\x00\x00\x00\x00\x00\x00' \
    >"$D/sprites/panel.png"
mkfifo "$D/sprites/button_green.png"
mkfifo "$D/fonts/DejaVuSans-Bold.ttf"

cat >"$WORK/play.rvs" <<'SCRIPT'
set tutoshow 1
load 0
wait 3
expect scene MainMenu
load DerbyModeOnline
wait 9
expect scene DerbyModeOnline
expect field DerbyModeOnlineManager.carsLeft 5
dump
SCRIPT

set +e
RAVELOCK_DATA_DIR="$D" timeout 120 "$RAVELOCK" --online --seed 3 --width 320 --height 240 \
    --store "$WORK/store.db" --script "$WORK/play.rvs" >"$WORK/out" 2>"$WORK/err"
rc=$?
set -e
[ "$rc" -ne 124 ] || fail "the game hung on a bad data file"
[ "$rc" -eq 0 ] || fail "the game exited $rc"

# once TEXT: exactly one log line holds TEXT.
once() {
    local n
    n=$(grep -cF -- "$1" "$WORK/err" || true)
    [ "$n" -eq 1 ] || fail "expected one line with '$1', got $n"
}
once "opponent names $D/NameCar.txt refused (not a regular file (a device))"
once "sound music_menu unreadable ($D/sounds/music_menu.wav: not a regular file (a pipe))"
once "sound click unreadable ($D/sounds/click.wav: not a regular file (a device))"
once "sound coin unreadable ($D/sounds/coin.wav: too large (104857600 bytes"
once "picture sprites/panel refused ($D/sprites/panel.png: too large a picture (16000 x 16000 pixels"
once "picture sprites/button_green refused ($D/sprites/button_green.png: not a regular file (a pipe))"
once "font $D/fonts/DejaVuSans-Bold.ttf refused (not a regular file (a pipe))"
# The opponents' cards carry generated names.
grep -Eq '"Player[0-9]{3}"' "$WORK/out" || fail "no generated opponent name in the arena"
