#!/usr/bin/env bash
# Options that would quietly mean something else are refused or cut down: an empty --store would
# write into the player's real store, an empty --script run would never end and an empty --scene
# would start the default one; a --seed that is negative, beyond 64 bits or not plain decimal
# would wrap, saturate or be read as hex. A window larger than the display opens as large as the
# display (an offscreen one as 4096 a side) instead of taking gigabytes.
#
# Needs RAVELOCK (the game binary).
set -euo pipefail
: "${RAVELOCK:?RAVELOCK must name the game binary}"
WORK="${WORK:-$(mktemp -d)}"
rm -rf "$WORK"
mkdir -p "$WORK"

fail() {
    echo "command_line_values_refused: $*" >&2
    exit 1
}

# refused TEXT ARGS...: the game must exit non-zero at once, with TEXT on stderr.
refused() {
    local want="$1"
    shift
    set +e
    timeout 60 "$RAVELOCK" --headless --frames 5 "$@" >"$WORK/out" 2>"$WORK/err"
    local rc=$?
    set -e
    [ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || fail "$* exited $rc"
    grep -qF -- "$want" "$WORK/err" || fail "$*: expected '$want', got: $(head -c 600 "$WORK/err")"
}

for opt in --store --script --scene --now --language --screenshot; do
    refused "$opt: an empty value names nothing" --store "$WORK/s.db" "$opt" ""
done
for seed in -1 18446744073709551616 99999999999999999999999 0x10 1e3 +5 " 5"; do
    refused "--seed: Value $seed not in range 0 to 18446744073709551615" \
        --store "$WORK/s.db" --seed "$seed"
done

# The whole range is taken, and a seed repeats its run.
for seed in 0 18446744073709551615; do
    "$RAVELOCK" --headless --store "$WORK/s$seed.db" --seed "$seed" --scene Playground \
        --frames 5 >/dev/null 2>"$WORK/err" || fail "--seed $seed refused: $(cat "$WORK/err")"
done
printf 'load Playground\ndrive autopilot\nwait 2\ndump\n' >"$WORK/run.rvs"
for n in 1 2; do
    "$RAVELOCK" --headless --store "$WORK/r$n.db" --seed 18446744073709551615 \
        --script "$WORK/run.rvs" >"$WORK/dump$n" 2>/dev/null || fail "seeded run $n failed"
done
cmp -s "$WORK/dump1" "$WORK/dump2" || fail "two runs with the largest seed differ"

# window W H DRIVER ROOM: a W x H window opens at the size that fits ROOM ("WxH").
window() {
    "$RAVELOCK" --store "$WORK/w.db" --width "$1" --height "$2" --scene Playground --frames 3 \
        >/dev/null 2>"$WORK/err" || fail "a $1x$2 window on $3 failed: $(head -c 600 "$WORK/err")"
    grep -qF "window: window $4 (" "$WORK/err" ||
        fail "a $1x$2 window on $3 did not open at $4: $(grep window: "$WORK/err")"
}
export SDL_VIDEODRIVER=offscreen
window 16384 16384 offscreen 4096x4096
grep -qF "a 16384x16384 window does not fit the display (4096x4096); it opens at 4096x4096" \
    "$WORK/err" || fail "the cut-down window was not said"
window 1280 720 offscreen 1280x720
# On a display, its usable area is the limit.
if command -v xvfb-run >/dev/null; then
    export SDL_VIDEODRIVER=x11
    RAVELOCK_REAL="$RAVELOCK"
    RAVELOCK="$WORK/on-xvfb"
    printf '#!/bin/sh\nexec xvfb-run -a -s "-screen 0 1024x768x24" "%s" "$@"\n' "$RAVELOCK_REAL" \
        >"$RAVELOCK"
    chmod +x "$RAVELOCK"
    window 4000 3000 x11 1024x768
    window 800 600 x11 800x600
fi
