#!/usr/bin/env bash
# --frame-stats: a run prints, as it exits, how many frames it ran and the percentiles of the
# whole frame and of its phases; a windowed (offscreen) run adds the render phases, the GPU
# passes where the driver times them, and the draw counts. A script run with --realtime is paced
# to the target frame rate: 25 frames take about half a second, never much less.
#
# Needs RAVELOCK (the game binary); WORK (a scratch folder) defaults to a temporary one.
set -euo pipefail

: "${RAVELOCK:?RAVELOCK must name the game binary}"
# A folder of this run's own under WORK, so two suites running at once keep apart.
WORK="$(mkdir -p "${WORK:-${TMPDIR:-/tmp}}" && mktemp -d "${WORK:-${TMPDIR:-/tmp}}/run-XXXXXX")"
mkdir -p "$WORK"

fail() {
    echo "frame_stats: $1" >&2
    [ -f "$WORK/out" ] && cat "$WORK/out" >&2
    exit 1
}
has() { grep -Eq "$1" "$WORK/out" || fail "no line matching '$1'"; }

# Headless: the simulation's phases only.
"$RAVELOCK" --headless --store "$WORK/a.db" --scene Playground --frames 60 --frame-stats \
    >"$WORK/out" 2>"$WORK/err" || fail "headless run failed"
has '^frame stats: 60 frames, mean [0-9.]+ fps$'
for phase in frame interval input 'fixed steps' update; do
    has "^  $phase +[0-9.]+ +[0-9.]+ +[0-9.]+ +[0-9.]+ +[0-9.]+$"
done
if grep -q 'render submit' "$WORK/out"; then fail "a headless run has no render phase"; fi

# Windowed (offscreen): the render phases and the counts too.
"$RAVELOCK" --store "$WORK/b.db" --scene Playground --frames 30 --frame-stats \
    >"$WORK/out" 2>"$WORK/err" || fail "windowed run failed"
has '^frame stats: 30 frames'
has '^  render submit +[0-9.]+'
has '^  present +[0-9.]+'
has '^  per frame: [0-9]+ draw calls \(max [0-9]+\), [0-9]+ triangles'

# A paced script run: 25 frames at 50 fps cannot take less than about 0.48 s.
printf 'load Playground\nframes 25\n' >"$WORK/paced.rvs"
start=$(date +%s%N)
"$RAVELOCK" --store "$WORK/c.db" --script "$WORK/paced.rvs" --realtime --frame-stats \
    >"$WORK/out" 2>"$WORK/err" || fail "paced run failed"
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$elapsed_ms" -ge 480 ] || fail "25 paced frames took only $elapsed_ms ms"
has '^frame stats: (2[5-9]|[3-9][0-9]) frames'
echo "frame_stats: ok"
rm -rf "$WORK"
