#!/usr/bin/env bash
# Files the game writes go where they belong. A file named with --store that is not a store (a
# text file, a device, a folder, another program's database) is refused and left exactly as it
# was; the log goes to $XDG_STATE_HOME/ravelock/, never beside the store.
#
# Needs RAVELOCK (the game binary).
set -euo pipefail
: "${RAVELOCK:?RAVELOCK must name the game binary}"
# A folder of this run's own under WORK, so two suites running at once keep apart.
WORK="$(mkdir -p "${WORK:-${TMPDIR:-/tmp}}" && mktemp -d "${WORK:-${TMPDIR:-/tmp}}/run-XXXXXX")"
mkdir -p "$WORK/files"
export XDG_STATE_HOME="$WORK/state"

fail() {
    echo "store_and_log_files: $*" >&2
    exit 1
}

# refused PATH: the game must stop with exit 2 and say the file was left alone.
refused() {
    set +e
    timeout 120 "$RAVELOCK" --headless --frames 5 --store "$1" >"$WORK/out" 2>"$WORK/err"
    local rc=$?
    set -e
    [ "$rc" -eq 2 ] || fail "--store $1 exited $rc, not 2: $(cat "$WORK/err")"
    grep -q "ravelock: --store $1: .*left untouched" "$WORK/err" ||
        fail "--store $1: no clear message: $(cat "$WORK/err")"
}

printf 'my notes\nline two\n' >"$WORK/files/notes.txt"
cp "$WORK/files/notes.txt" "$WORK/notes.orig"
refused "$WORK/files/notes.txt"
cmp -s "$WORK/files/notes.txt" "$WORK/notes.orig" || fail "notes.txt was changed"
[ "$(ls "$WORK/files")" = "notes.txt" ] || fail "files appeared beside notes.txt: $(ls "$WORK/files")"

refused /dev/null
mkdir "$WORK/files/folder"
refused "$WORK/files/folder"
if command -v sqlite3 >/dev/null; then
    sqlite3 "$WORK/files/other.db" "CREATE TABLE t (a); INSERT INTO t VALUES (1);"
    cp "$WORK/files/other.db" "$WORK/other.orig"
    refused "$WORK/files/other.db"
    cmp -s "$WORK/files/other.db" "$WORK/other.orig" || fail "other.db was changed"
fi

# A real store (new, then existing) is used, and the log lands in the state folder.
"$RAVELOCK" --headless --frames 5 --store "$WORK/files/mine.db" >"$WORK/out" 2>"$WORK/err" ||
    fail "a new store was refused: $(cat "$WORK/err")"
"$RAVELOCK" --headless --frames 5 --store "$WORK/files/mine.db" >"$WORK/out" 2>"$WORK/err" ||
    fail "an existing store was refused: $(cat "$WORK/err")"
[ -s "$XDG_STATE_HOME/ravelock/ravelock.log" ] || fail "no log in $XDG_STATE_HOME/ravelock"
grep -q "settings store $WORK/files/mine.db" "$XDG_STATE_HOME/ravelock/ravelock.log" ||
    fail "the log does not name the store"
[ ! -e "$WORK/files/ravelock.log" ] || fail "a log was written beside the store"
rm -rf "$WORK"
