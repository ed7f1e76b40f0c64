#!/usr/bin/env bash
# A store on a small or full disk. The journal stays small, so a 1 MB disk takes a thousand new
# keys; on 64 KB a write that finds the disk full folds the journal back into the file and tries
# again, so hundreds fit; when nothing fits any more the player is told once, with a toast, that
# progress cannot be saved, and what was saved reads back at the next start. A store that cannot
# even open on a full disk says so the same way and the game plays on from memory.
#
# Each disk is a tmpfs mounted in a mount namespace of this script's own (needs root); where
# that cannot be made the test is skipped (exit 77).
#
# Needs RAVELOCK (the game binary).
set -euo pipefail
: "${RAVELOCK:?RAVELOCK must name the game binary}"

if [ -z "${FULL_DISK_INSIDE:-}" ]; then
    # A folder of this run's own under WORK, so two suites running at once keep apart.
    WORK="$(mkdir -p "${WORK:-${TMPDIR:-/tmp}}" && mktemp -d "${WORK:-${TMPDIR:-/tmp}}/run-XXXXXX")"
    mkdir -p "$WORK/probe"
    if ! unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs "$1"' sh "$WORK/probe" 2>/dev/null; then
        echo "store_on_a_full_disk: skipped: no tmpfs can be mounted here (needs root)"
        rm -rf "$WORK"
        exit 77
    fi
    rc=0
    FULL_DISK_INSIDE=1 WORK="$WORK" unshare -m bash "$0" || rc=$?
    [ "$rc" -ne 0 ] || rm -rf "$WORK"
    exit "$rc"
fi

fail() {
    echo "store_on_a_full_disk: $*" >&2
    exit 1
}
toast='toast "The disk is full: progress cannot be saved"'

# disk SIZE: a fresh tmpfs of SIZE at $WORK/disk.
disk() {
    mkdir -p "$WORK/disk"
    umount "$WORK/disk" 2>/dev/null || true
    mount -t tmpfs -o "size=$1" tmpfs "$WORK/disk"
}
# play NAME SCRIPT: one headless run on the store on the disk; it must end well.
play() {
    "$RAVELOCK" --headless --store "$WORK/disk/settings.db" --script "$2" \
        >"$WORK/$1.out" 2>"$WORK/$1.err" || fail "$1: exit $?: $(tail -5 "$WORK/$1.err")"
}

for i in $(seq 1 1000); do echo "set key$i $i"; done >"$WORK/thousand.rvs"
for i in $(seq 1 3000); do echo "set key$i $i"; done >"$WORK/more.rvs"
printf 'expect store key1 1\nexpect store key500 500\nexpect store key1000 1000\n' \
    >"$WORK/thousand-kept.rvs"
printf 'expect store key1 1\nexpect store key3 3\nexpect store key200 200\n' >"$WORK/some-kept.rvs"

# 1. A thousand new keys on 1 MB: every one is kept and nothing is said.
disk 1m
play thousand "$WORK/thousand.rvs"
if grep -E "could not write|$toast" "$WORK/thousand.err"; then fail "1 MB: a write was lost"; fi
play thousand-kept "$WORK/thousand-kept.rvs"

# 2. Three thousand on 64 KB: hundreds fit; the first that cannot be kept stops the script at
# its line (a `set` that the store refuses fails), and the player hears it once.
disk 64k
if "$RAVELOCK" --headless --store "$WORK/disk/settings.db" --script "$WORK/more.rvs" \
    >"$WORK/more.out" 2>"$WORK/more.err"; then
    fail "64 KB: three thousand keys fitted, or a refused write passed"
fi
stopped=$(sed -n 's/.*more\.rvs:\([0-9]*\): could not store key.*/\1/p' "$WORK/more.err" | head -1)
[ -n "$stopped" ] || fail "64 KB: the script did not stop at the write it lost: $(tail -3 "$WORK/more.err")"
[ "$stopped" -ge 200 ] || fail "64 KB: only $((stopped - 1)) of 3000 writes fit"
[ "$(grep -c "$toast" "$WORK/more.err" || true)" -eq 1 ] ||
    fail "64 KB: the player was not told exactly once: $(grep -c "$toast" "$WORK/more.err")"
play some-kept "$WORK/some-kept.rvs"

# 3. A disk with no room at all when the game starts: it plays from memory and says why.
disk 256k
printf 'set a 1\n' >"$WORK/one.rvs"
play first "$WORK/one.rvs"
dd if=/dev/zero of="$WORK/disk/filler" bs=4k 2>/dev/null || true
printf 'set a 2\nexpect store a 2\n' >"$WORK/two.rvs"
play full "$WORK/two.rvs"
grep -q "kept in memory.*" "$WORK/full.err" || fail "full: no word of the memory store"
grep -q "the disk is full" "$WORK/full.err" || fail "full: the reason was not given"
[ "$(grep -c "$toast" "$WORK/full.err" || true)" -eq 1 ] || fail "full: the player was not told"
umount "$WORK/disk"
