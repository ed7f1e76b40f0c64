#!/usr/bin/env bash
# Two copies of the game and one store: one plays, the other says so and exits, windowed or
# headless, on a named store or the default one. Copies started together on a fresh store never
# lose it to memory, and what the one that played wrote is kept. A link or a folder where the lock
# file goes is named for what it is.
#
# Needs RAVELOCK (the game binary).
set -euo pipefail
: "${RAVELOCK:?RAVELOCK must name the game binary}"
# A folder of this run's own under WORK, so two suites running at once keep apart.
WORK="$(mkdir -p "${WORK:-${TMPDIR:-/tmp}}" && mktemp -d "${WORK:-${TMPDIR:-/tmp}}/run-XXXXXX")"
mkdir -p "$WORK"

fail() {
    echo "one_copy_per_store: $*" >&2
    exit 1
}

refused() { grep -q "another copy of the game is already running on this store" "$1"; }

# 1. Pairs of headless copies started together on the same fresh store. Each one plays, or finds
# the other playing and exits 1 saying so; at least one plays, and keeps what it wrote.
printf 'set first 1\n' >"$WORK/first.rvs"
printf 'set second 2\n' >"$WORK/second.rvs"
for i in 1 2 3 4 5 6 7 8; do
    store="$WORK/race$i/settings.db"
    "$RAVELOCK" --headless --store "$store" --script "$WORK/first.rvs" \
        >"$WORK/a$i.out" 2>"$WORK/a$i.err" &
    a=$!
    "$RAVELOCK" --headless --store "$store" --script "$WORK/second.rvs" \
        >"$WORK/b$i.out" 2>"$WORK/b$i.err" &
    b=$!
    rca=0 rcb=0
    wait "$a" || rca=$?
    wait "$b" || rcb=$?
    : >"$WORK/kept$i.rvs"
    for run in "a first 1 $rca" "b second 2 $rcb"; do
        set -- $run
        if [ "$4" -eq 0 ]; then
            echo "expect store $2 $3" >>"$WORK/kept$i.rvs"
        elif [ "$4" -ne 1 ] || ! refused "$WORK/$1$i.err"; then
            fail "race $i: copy $1 exited $4: $(cat "$WORK/$1$i.err")"
        fi
    done
    [ -s "$WORK/kept$i.rvs" ] || fail "race $i: neither copy played"
    if grep -l "kept in memory" "$WORK/a$i.err" "$WORK/b$i.err"; then
        fail "race $i: a copy lost its session to memory"
    fi
    "$RAVELOCK" --headless --store "$store" --script "$WORK/kept$i.rvs" \
        >"$WORK/c$i.out" 2>"$WORK/c$i.err" || fail "race $i: $(cat "$WORK/c$i.err")"
done

# A headless copy on a store another copy holds is turned away with the same message, also on
# the default store (no --store).
mkdir -p "$WORK/xdg/ravelock"
for store in "$WORK/held/settings.db" "$WORK/xdg/ravelock/settings.db"; do
    mkdir -p "$(dirname "$store")"
    # This shell holds the lock on its own descriptor, as a copy of the game would.
    exec 9>"$store.lock"
    flock -n 9 || fail "cannot hold $store.lock for the test"
    args=(--store "$store")
    [ "$store" = "$WORK/xdg/ravelock/settings.db" ] && args=()
    set +e
    XDG_DATA_HOME="$WORK/xdg" timeout 120 "$RAVELOCK" --headless "${args[@]}" \
        --script "$WORK/first.rvs" >"$WORK/held.out" 2>"$WORK/held.err"
    rc=$?
    set -e
    exec 9>&-
    [ "$rc" -eq 1 ] || fail "a headless copy on a held store $store exited $rc: $(cat "$WORK/held.err")"
    refused "$WORK/held.err" || fail "a headless copy on a held store did not say why: $(cat "$WORK/held.err")"
    [ ! -e "$store" ] || fail "a copy that was turned away opened $store"
done

# Something else where the lock file goes is named for what it is, not taken for another copy.
mkdir -p "$WORK/odd"
mkdir "$WORK/odd/folder.db.lock"
ln -s "$WORK/odd/elsewhere" "$WORK/odd/link.db.lock"
for kind in folder link; do
    set +e
    timeout 120 "$RAVELOCK" --headless --store "$WORK/odd/$kind.db" --script "$WORK/first.rvs" \
        >"$WORK/odd.out" 2>"$WORK/odd.err"
    rc=$?
    set -e
    [ "$rc" -eq 1 ] || fail "a $kind as the lock file: exit $rc: $(cat "$WORK/odd.err")"
    case $kind in
    folder) want="is a folder" ;;
    link) want="is a symbolic link" ;;
    esac
    grep -q "lock file $WORK/odd/$kind.db.lock $want" "$WORK/odd.err" ||
        fail "a $kind as the lock file was not named: $(cat "$WORK/odd.err")"
    if refused "$WORK/odd.err" || grep -q "close it first" "$WORK/odd.err"; then
        fail "a $kind as the lock file was taken for another copy: $(cat "$WORK/odd.err")"
    fi
done
[ ! -e "$WORK/odd/elsewhere" ] || fail "the lock was made through a link"

# 2. A windowed copy holds its store; a second windowed one is turned away.
store="$WORK/play/settings.db"
"$RAVELOCK" --store "$store" --scene EngineDemo >"$WORK/first.out" 2>"$WORK/first.err" &
first=$!
trap 'kill "$first" 2>/dev/null || true' EXIT
# The store is opened (and logged) only once the lock is held.
for _ in $(seq 1 600); do
    grep -q "settings store $store" "$WORK/first.err" && break
    kill -0 "$first" 2>/dev/null || fail "the first windowed copy ended: $(cat "$WORK/first.err")"
    sleep 0.1
done
flock -n "$store.lock" true 2>/dev/null && fail "the first windowed copy never locked its store"

set +e
timeout 120 "$RAVELOCK" --store "$store" --scene EngineDemo --frames 5 \
    >"$WORK/second.out" 2>"$WORK/second.err"
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "the second windowed copy exited $rc, not 1: $(cat "$WORK/second.err")"
grep -q "another copy of the game is already running on this store" "$WORK/second.err" ||
    fail "the second copy did not say why: $(cat "$WORK/second.err")"

# A headless run on its own store goes on as usual while the windowed copy plays.
"$RAVELOCK" --headless --store "$WORK/own.db" --script "$WORK/first.rvs" \
    >"$WORK/own.out" 2>"$WORK/own.err" || fail "a headless run was held up: $(cat "$WORK/own.err")"

kill "$first"
wait "$first" 2>/dev/null || true
trap - EXIT
# Once the first copy is gone, the store is free again.
flock -n "$store.lock" true || fail "the lock outlived the copy that held it"
rm -rf "$WORK"
