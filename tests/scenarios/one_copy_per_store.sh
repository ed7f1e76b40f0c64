#!/usr/bin/env bash
# Two copies of the game and one store. Copies started together on a fresh store both keep what
# they write (neither falls back to memory). A second windowed copy on a store that a windowed
# copy is playing says so and exits; a headless run on its own store is not held up by it.
#
# Needs RAVELOCK (the game binary).
set -euo pipefail
: "${RAVELOCK:?RAVELOCK must name the game binary}"
WORK="${WORK:-$(mktemp -d)}"
rm -rf "$WORK"
mkdir -p "$WORK"

fail() {
    echo "one_copy_per_store: $*" >&2
    exit 1
}

# 1. Pairs of headless copies racing to create the same fresh store.
printf 'set first 1\n' >"$WORK/first.rvs"
printf 'set second 2\n' >"$WORK/second.rvs"
printf 'expect store first 1\nexpect store second 2\n' >"$WORK/both.rvs"
for i in 1 2 3 4 5 6 7 8; do
    store="$WORK/race$i/settings.db"
    "$RAVELOCK" --headless --store "$store" --script "$WORK/first.rvs" \
        >"$WORK/a$i.out" 2>"$WORK/a$i.err" &
    a=$!
    "$RAVELOCK" --headless --store "$store" --script "$WORK/second.rvs" \
        >"$WORK/b$i.out" 2>"$WORK/b$i.err" &
    b=$!
    wait "$a" || fail "race $i: the first copy failed: $(cat "$WORK/a$i.err")"
    wait "$b" || fail "race $i: the second copy failed: $(cat "$WORK/b$i.err")"
    if grep -l "kept in memory" "$WORK/a$i.err" "$WORK/b$i.err"; then
        fail "race $i: a copy lost its session to memory"
    fi
    "$RAVELOCK" --headless --store "$store" --script "$WORK/both.rvs" \
        >"$WORK/c$i.out" 2>"$WORK/c$i.err" || fail "race $i: $(cat "$WORK/c$i.err")"
done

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
