#!/usr/bin/env bash
# --frame-stats: a run prints, as it exits, how many frames it ran and the percentiles of the
# whole frame and of its phases; a windowed (offscreen) run adds the render phases, the GPU
# passes where the driver times them, and the draw counts. A script run with --realtime is paced
# to the target frame rate: 25 frames take about half a second, never much less.
#
# The menu's "first picture ... (3D view)" is the first one its loading cover does not hide, and
# `stats reset` starts the figures over, so the summary measures what the script runs after it.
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

# The menu opens under its loading cover: its pictures are shown, its garage is not seen yet.
printf 'load MainMenu\nframes 3\nexpect active LoadingPanel true\n' >"$WORK/covered.rvs"
"$RAVELOCK" --store "$WORK/d.db" --script "$WORK/covered.rvs" --frame-stats \
    >"$WORK/out" 2>"$WORK/err" || fail "covered menu run failed"
has '^  first picture of MainMenu at [0-9.]+ s$'
if grep -q 'first picture of MainMenu (3D view)' "$WORK/out"; then
    fail "the garage counted as seen under the loading cover"
fi

# Once the cover is gone the garage is seen; a reset then leaves the load out of the figures,
# but not when the menu was first shown.
printf 'load MainMenu\nframes 30\nexpect active LoadingPanel false\nstats reset\nframes 10\n' \
    >"$WORK/reset.rvs"
"$RAVELOCK" --store "$WORK/e.db" --script "$WORK/reset.rvs" --frame-stats \
    >"$WORK/out" 2>"$WORK/err" || fail "reset run failed"
has '^frame stats: 10 frames'
has '^  pictures: [0-9]+ drawn'
pictures=$(sed -nE 's/^  pictures: ([0-9]+) drawn, ([0-9]+) frames kept.*/\1 + \2/p' "$WORK/out")
[ "$((pictures))" -eq 10 ] || fail "after the reset, $pictures pictures in 10 frames"
menu_at=$(sed -nE 's/^  first picture of MainMenu at ([0-9.]+) s$/\1/p' "$WORK/out")
view_at=$(sed -nE 's/^  first picture of MainMenu \(3D view\) at ([0-9.]+) s$/\1/p' "$WORK/out")
[ -n "$menu_at" ] && [ -n "$view_at" ] || fail "the first pictures were not kept over the reset"
awk -v m="$menu_at" -v v="$view_at" 'BEGIN { exit !(v >= m) }' ||
    fail "the garage seen at $view_at s, before the menu's first picture at $menu_at s"

# A headless run is reset the same way.
printf 'load Playground\nframes 40\nstats reset\nframes 7\n' >"$WORK/headless.rvs"
"$RAVELOCK" --headless --store "$WORK/f.db" --script "$WORK/headless.rvs" --frame-stats \
    >"$WORK/out" 2>"$WORK/err" || fail "headless reset run failed"
has '^frame stats: 7 frames'
echo "frame_stats: ok"
rm -rf "$WORK"
