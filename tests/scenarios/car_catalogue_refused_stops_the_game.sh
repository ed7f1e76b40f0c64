#!/usr/bin/env bash
# The car catalogue is what every level drives: a catalogue with one bad field (a number beyond
# a double, a mass of 0) stops the game at start-up with one line naming the file and the field,
# and a non-zero exit, instead of a garage of cars that no level can spawn.
#
# Needs RAVELOCK (the game binary) and DATA (the shipped data folder).
set -euo pipefail
: "${RAVELOCK:?RAVELOCK must name the game binary}"
: "${DATA:?DATA must name the game data folder}"
# A folder of this run's own under WORK, so two suites running at once keep apart.
WORK="$(mkdir -p "${WORK:-${TMPDIR:-/tmp}}" && mktemp -d "${WORK:-${TMPDIR:-/tmp}}/run-XXXXXX")"
mkdir -p "$WORK/data"
for entry in "$DATA"/*; do ln -s "$entry" "$WORK/data/"; done
rm "$WORK/data/cars.json"

# try VALUE FIELD-MESSAGE: the first car's mass set to VALUE must stop the game with that text.
try() {
    sed "0,/\"mass\": [0-9.]*/s//\"mass\": $1/" "$DATA/cars.json" >"$WORK/data/cars.json"
    grep -q "\"mass\": $1" "$WORK/data/cars.json"
    set +e
    RAVELOCK_DATA_DIR="$WORK/data" timeout 120 "$RAVELOCK" --headless --frames 50 \
        --store "$WORK/store.db" >"$WORK/out" 2>"$WORK/err"
    local rc=$?
    set -e
    if [ "$rc" -eq 0 ] || [ "$rc" -eq 124 ]; then
        echo "mass $1: the game ran on (exit $rc)" >&2
        exit 1
    fi
    if ! grep -q "ravelock: cannot start: cars.json: $2" "$WORK/err"; then
        echo "mass $1: no clear message; stderr was:" >&2
        cat "$WORK/err" >&2
        exit 1
    fi
}

try 1e309 "cars\[0\].mass: holds a number out of range"
try 0 "cars\[0\].mass: must be from 100"

# The shipped catalogue, through the same folder, starts.
ln -sf "$DATA/cars.json" "$WORK/data/cars.json"
RAVELOCK_DATA_DIR="$WORK/data" "$RAVELOCK" --headless --frames 5 --store "$WORK/store.db" \
    >"$WORK/out" 2>"$WORK/err" || {
    echo "the shipped catalogue did not start:" >&2
    cat "$WORK/err" >&2
    exit 1
}
rm -rf "$WORK"
