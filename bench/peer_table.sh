#!/usr/bin/env bash
# The game side by side with a lighter peer (Extreme Tux Racer, `apt-get install
# extremetuxracer`), measured the same way for both: an Xvfb screen of 1280x720 (xvfb-run), Mesa's
# llvmpipe on LP_NUM_THREADS=4, each game pinned to the same cores (taskset), N interleaved rounds,
# medians. Prints a markdown table. Not run by ctest or CI: it takes minutes a round.
#
#   bench/peer_table.sh [--rounds N] [--only ROWS] [--game NAME=BIN]... [--peer BIN|none]
#                       [--cores LIST] [--work DIR]
#
# ROWS is a comma list of: start (menu usable, first start / warm), idle (CPU in 30 s at the menu),
# memory (peak RSS at the menu after 10 s, and in play), play (CPU per frame and the uncapped
# frame in play), fps (race 7 paced at the 50 fps cap), size (installed size); default all.
# "memory" runs the play scenes too, for their peak RSS.
# --game may be given more than once (a build before and after a change): each is a column.
# Default: build/release/ravelock of this checkout.
#
# How each row is taken:
#   start  --frames 60 --frame-stats with a fresh Mesa shader cache (first) and again with the
#          cache it left (warm): "first picture of MainMenu (3D view)" (the menu's garage seen).
#   idle   utime+stime of the process from 5 s to 35 s after it starts at the menu (/proc/PID/stat).
#   memory VmHWM (/proc/PID/status) 10 s after the start; in play, the peak RSS of a whole
#          autopilot run (/usr/bin/time %M) of stunt 1, race 7, derby 8 and the online arena.
#   play   utime+stime of all threads over the frames the run drew (/usr/bin/time and
#          --frame-stats), and the mean frame of those unpaced runs.
#   fps    race 7 with --realtime: fps and the frame interval's p99 once the race has started
#          (`stats reset`).
#   size   `cmake --install` of the build tree's game into a scratch prefix (du); the peer's
#          packages' Installed-Size (dpkg).
# The peer's menu is reached by its own start (it shows its menu with no key pressed); its play
# rows are not driven here: the table gives the figures of issue 28 for them, marked so.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
rounds=5
only="start,idle,memory,play,fps,size"
games=()
peer=/usr/games/etr
cores=0-6
work=""

while [ $# -gt 0 ]; do
    case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --game) games+=("$2"); shift 2 ;;
    --peer) peer=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    -h | --help) sed -n '2,33p' "$0"; exit 0 ;;
    *) echo "peer_table: unknown option $1" >&2; exit 2 ;;
    esac
done
[ ${#games[@]} -gt 0 ] || games=("Ravelock=$root/build/release/ravelock")
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "peer_table: --rounds takes a positive number" >&2; exit 2; }
want() { [[ ",$only," == *",$1,"* ]]; }
[ "$peer" = none ] || [ -x "$peer" ] || { echo "peer_table: no peer at $peer (--peer none to leave it out)" >&2; peer=none; }

# Everything runs on one Xvfb screen of its own.
if [ -z "${PEER_TABLE_INNER:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "peer_table: needs xvfb-run" >&2; exit 2; }
    args=(--rounds "$rounds" --only "$only" --peer "$peer" --cores "$cores")
    for g in "${games[@]}"; do args+=(--game "$g"); done
    [ -n "$work" ] && args+=(--work "$work")
    PEER_TABLE_INNER=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "${args[@]}"
fi

work="${work:-$(mktemp -d "${TMPDIR:-/tmp}/peer_table-XXXXXX")}"
mkdir -p "$work"
export LP_NUM_THREADS=4 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
results="$work/results"
: >"$results"
note() { echo "$*" >&2; }
# record GAME KEY VALUE
record() { echo "$1|$2|$3" >>"$results"; }

# Play scripts: the autopilot from the start of the match to its end, as a player's run.
scripts="$work/scripts"
mkdir -p "$scripts"
cat >"$scripts/stunt1.rvs" <<'EOF'
set tutoshow 1
set CurrentLevel 1
set SelectedVehicle 9
load 0
frames 2
load Game
frames 5
click SkipButton
frames 1
drive autopilot
until field IngameManager.GameFinished true 200
wait 1
EOF
cat >"$scripts/race7.rvs" <<'EOF'
set CurrentLevel 7
set SelectedVehicle 9
set UnlockedRaceLevels 7
load 0
frames 2
load SecondMode
frames 5
until field RaceModeIGM.raceStarted true 6
drive autopilot
until field RaceModeIGM.GameFinished true 64
wait 1
EOF
cat >"$scripts/derby8.rvs" <<'EOF'
set CurrentLevel 8
set SelectedVehicle 9
load 0
frames 2
load DerbyMode
frames 5
click startTheRace
wait 5.2
drive autopilot
until field DerbyModeIGM.GameFinished true 330
wait 1
EOF
cat >"$scripts/arena.rvs" <<'EOF'
set SelectedVehicle 9
load 0
frames 2
load DerbyModeOnline
wait 9
click startingPopup/Content/startTheRace
wait 5.2
drive autopilot
until field DerbyModeOnlineManager.GameFinished true 420
wait 1
EOF
# Race 7 paced: the figures start once the race does.
sed 's/^drive autopilot$/drive autopilot\nstats reset/' "$scripts/race7.rvs" >"$scripts/race7paced.rvs"

pinned() { taskset -c "$cores" "$@"; }
ticks=$(getconf CLK_TCK)
cpuOf() { awk -v t="$ticks" '{print ($14 + $15) / t}' "/proc/$1/stat" 2>/dev/null || echo 0; }
hwmOf() { awk '/^VmHWM:/ {print $2 / 1024}' "/proc/$1/status" 2>/dev/null || echo 0; }

# The menu of a game (a command line that execs it, so $! is the game) for 35 s: its peak RSS at 10 s, its CPU from 5 to 35 s.
menuRun() {
    local name=$1; shift
    "$@" >"$work/menu.out" 2>&1 &
    local pid=$! c5 hwm c35
    sleep 5
    c5=$(cpuOf $pid)
    sleep 5
    hwm=$(hwmOf $pid)
    if want idle; then
        sleep 25
        c35=$(cpuOf $pid)
        record "$name" idle "$(awk -v a="$c5" -v b="$c35" 'BEGIN {printf "%.2f", b - a}')"
    fi
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    want memory && record "$name" menuRss "$hwm"
    return 0
}

# The menu's garage first seen, in s, from a run's frame statistics.
firstView() { sed -nE 's/^  first picture of MainMenu \(3D view\) at ([0-9.]+) s$/\1/p' "$1" | head -1; }

ravelockRound() {
    local name=$1 bin=$2 st="$work/store.db" cache="$work/shaders-$1"
    local common=(--store "$st" --width 1280 --height 720)
    export MESA_SHADER_CACHE_DIR="$cache"
    if want start; then
        rm -rf "$cache" "$st"*
        pinned "$bin" "${common[@]}" --frames 60 --frame-stats >"$work/start.out" 2>/dev/null || true
        record "$name" startFirst "$(firstView "$work/start.out")"
        rm -f "$st"*
        pinned "$bin" "${common[@]}" --frames 60 --frame-stats >"$work/start.out" 2>/dev/null || true
        record "$name" startWarm "$(firstView "$work/start.out")"
    fi
    if want idle || want memory; then
        # A warm start, as every start after the first.
        [ -d "$cache" ] || { rm -f "$st"*; pinned "$bin" "${common[@]}" --frames 30 >/dev/null 2>&1 || true; }
        rm -f "$st"*
        menuRun "$name" taskset -c "$cores" "$bin" "${common[@]}"
    fi
    if want memory || want play; then
        for s in stunt1 race7 derby8 arena; do
            rm -f "$st"*
            /usr/bin/time -o "$work/time" -f "%M %U %S" taskset -c "$cores" "$bin" "${common[@]}" \
                --online --seed 7 --now 2026-05-01T12:00:00Z --script "$scripts/$s.rvs" \
                --frame-stats >"$work/play.out" 2>/dev/null || note "$name $s: the run failed"
            read -r kb user sys <"$work/time"
            frames=$(sed -nE 's/^frame stats: ([0-9]+) frames.*/\1/p' "$work/play.out")
            mean=$(awk '$1 == "frame" && $2 ~ /^[0-9.]+$/ {print $2; exit}' "$work/play.out")
            want memory && record "$name" "rss_$s" "$(awk -v k="$kb" 'BEGIN {printf "%.1f", k / 1024}')"
            if want play && [ -n "$frames" ] && [ "$frames" -gt 0 ]; then
                record "$name" "cpu_$s" "$(awk -v u="$user" -v s="$sys" -v f="$frames" 'BEGIN {printf "%.1f", (u + s) * 1000 / f}')"
                record "$name" "frame_$s" "$mean"
            fi
        done
    fi
    if want fps; then
        rm -f "$st"*
        pinned "$bin" "${common[@]}" --online --seed 7 --now 2026-05-01T12:00:00Z --realtime \
            --script "$scripts/race7paced.rvs" --frame-stats >"$work/fps.out" 2>/dev/null ||
            note "$name race 7 paced: the run failed"
        record "$name" fps "$(sed -nE 's/^frame stats: [0-9]+ frames, mean ([0-9.]+) fps$/\1/p' "$work/fps.out")"
        record "$name" p99 "$(awk '$1 == "interval" {print $5; exit}' "$work/fps.out")"
    fi
    unset MESA_SHADER_CACHE_DIR
}

peerRound() {
    local home="$work/peer-home"
    if want idle || want memory; then
        # Its second start and later: the options and the shader cache of a first one.
        if [ ! -d "$home" ]; then
            mkdir -p "$home"
            HOME="$home" timeout 8 taskset -c "$cores" "$peer" >/dev/null 2>&1 || true
        fi
        menuRun peer env HOME="$home" taskset -c "$cores" "$peer"
    fi
}

for ((r = 1; r <= rounds; r++)); do
    for g in "${games[@]}"; do
        note "round $r/$rounds: ${g%%=*}"
        ravelockRound "${g%%=*}" "${g#*=}"
    done
    if [ "$peer" != none ]; then
        note "round $r/$rounds: peer"
        peerRound
    fi
done

if want size; then
    for g in "${games[@]}"; do
        bin="${g#*=}" prefix="$work/install-${g%%=*}"
        build="$(dirname "$bin")"
        if [ -f "$build/cmake_install.cmake" ] &&
            cmake --install "$build" --prefix "$prefix" >/dev/null 2>&1; then
            record "${g%%=*}" size "$(du -sb "$prefix" | awk '{printf "%.1f", $1 / 1e6}')"
        fi
    done
    if [ "$peer" != none ]; then
        kb=$(dpkg-query -W -f='${Installed-Size}\n' extremetuxracer extremetuxracer-data 2>/dev/null |
            awk '{s += $1} END {print s}')
        [ -n "$kb" ] && record peer size "$(awk -v k="$kb" 'BEGIN {printf "%.1f", k * 1024 / 1e6}')"
    fi
fi

# The table: medians over the rounds.
python3 - "$results" "$rounds" "$peer" "${games[@]}" <<'EOF'
import statistics, sys
path, rounds, peer, games = sys.argv[1], sys.argv[2], sys.argv[3], [g.split("=", 1)[0] for g in sys.argv[4:]]
vals = {}
for line in open(path):
    g, k, v = line.rstrip("\n").split("|")
    try:
        vals.setdefault((g, k), []).append(float(v))
    except ValueError:
        pass
def med(g, k):
    v = vals.get((g, k))
    return statistics.median(v) if v else None
def f(x, fmt):
    return "—" if x is None else fmt.format(x)
def pair(g, a, b, fmt, unit):
    x, y = med(g, a), med(g, b)
    return "—" if x is None and y is None else f"{f(x, fmt)} / {f(y, fmt)}{unit}"
def span(g, keys, fmt, unit):
    v = [med(g, k) for k in keys if med(g, k) is not None]
    if not v:
        return "—"
    lo, hi = min(v), max(v)
    return (fmt.format(lo) if lo == hi else f"{fmt.format(lo)}–{fmt.format(hi)}") + unit
plays = ["stunt1", "race7", "derby8", "arena"]
# Issue 28's figures of the peer for what is not driven here.
issue = {"start": "0.462 / 0.307 s (issue)", "play_rss": "165 MB (issue)", "cpu": "42 ms (issue)"}
rows = []
def row(label, fn, peerCell):
    rows.append([label] + [fn(g) for g in games] + ([peerCell] if peer != "none" else []))
row("menu usable, first start / warm (from pictures)", lambda g: pair(g, "startFirst", "startWarm", "{:.3f}", " s"), issue["start"])
row("CPU in 30 s idle at the menu", lambda g: f(med(g, "idle"), "{:.2f} s"), f(med("peer", "idle"), "{:.2f} s"))
row("peak RSS at the menu after 10 s", lambda g: f(med(g, "menuRss"), "{:.1f} MB"), f(med("peer", "menuRss"), "{:.1f} MB"))
row("peak RSS in play (stunt 1, race 7, derby 8, arena)", lambda g: span(g, ["rss_" + s for s in plays], "{:.0f}", " MB") + " (" + ", ".join(f(med(g, "rss_" + s), "{:.0f}") for s in plays) + ")", issue["play_rss"])
row("CPU per frame in play (all threads)", lambda g: span(g, ["cpu_" + s for s in plays], "{:.1f}", " ms") + " (" + ", ".join(f(med(g, "cpu_" + s), "{:.1f}") for s in plays) + ")", issue["cpu"])
row("race 7 (6 cars) at the 50 fps cap", lambda g: f(med(g, "fps"), "{:.1f} fps") + ", interval p99 " + f(med(g, "p99"), "{:.1f} ms"), "—")
row("uncapped frame, stunt 1 / race 7", lambda g: pair(g, "frame_stunt1", "frame_race7", "{:.1f}", " ms"), "—")
row("installed size", lambda g: f(med(g, "size"), "{:.1f} MB"), f(med("peer", "size"), "{:.1f} MB"))
head = [""] + games + (["Extreme Tux Racer"] if peer != "none" else [])
print(f"medians of {rounds} interleaved round(s); Xvfb 1280x720, llvmpipe LP_NUM_THREADS=4, pinned to the same cores")
print()
print("| " + " | ".join(head) + " |")
print("|" + "---|" * len(head))
for r in rows:
    if all(c.startswith("—") for c in r[1:1 + len(games)]):
        continue
    print("| " + " | ".join(r) + " |")
EOF
note "raw figures: $results"
