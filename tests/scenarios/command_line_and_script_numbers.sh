#!/usr/bin/env bash
# Numbers on the command line and in scripts are range-checked and the fault is said plainly:
# nothing wraps onto another scene, passes silently or blames something else.
#
# Needs RAVELOCK (the game binary).
set -euo pipefail
: "${RAVELOCK:?RAVELOCK must name the game binary}"
# A folder of this run's own under WORK, so two suites running at once keep apart.
WORK="$(mkdir -p "${WORK:-${TMPDIR:-/tmp}}" && mktemp -d "${WORK:-${TMPDIR:-/tmp}}/run-XXXXXX")"
mkdir -p "$WORK"

fail() {
    echo "command_line_and_script_numbers: $*" >&2
    exit 1
}

# refused TEXT ARGS...: the game must exit non-zero, with TEXT on stderr.
refused() {
    local want="$1"
    shift
    set +e
    timeout 120 "$RAVELOCK" --headless --store "$WORK/s.db" "$@" >"$WORK/out" 2>"$WORK/err"
    local rc=$?
    set -e
    [ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || fail "$* exited $rc"
    grep -q -- "$want" "$WORK/err" || fail "$*: expected '$want', got: $(head -c 600 "$WORK/err")"
}

refused "--scene 4294967297: no scene has that build index" --scene 4294967297 --frames 5
refused "--scene 99: no scene has that build index" --scene 99 --frames 5
refused "--memory-mb: Value -5 not in range" --memory-mb -5 --frames 5
refused "--width: Value 0 not in range" --width 0 --frames 5
refused "--width: Value 100000 not in range" --width 100000 --frames 5
refused "--height: Value 10 not in range" --height 10 --frames 5
refused "--frames: Value -3 not in range" --frames -3

# Script arguments the driving commands cannot use, with the line they are on.
printf 'load Playground\nframes 2\n' >"$WORK/base.rvs"
cp "$WORK/base.rvs" "$WORK/teleport.rvs"
printf 'teleport Player 1 inf 3\n' >>"$WORK/teleport.rvs"
refused "teleport.rvs:3: teleport takes OBJECT X Y Z" --script "$WORK/teleport.rvs"
cp "$WORK/base.rvs" "$WORK/drive.rvs"
printf 'drive nan 0\n' >>"$WORK/drive.rvs"
refused "drive.rvs:3: drive takes autopilot, stop, or THROTTLE STEER" --script "$WORK/drive.rvs"
printf 'frames 1e10\n' >"$WORK/frames.rvs"
refused "frames.rvs:1: 'frames' needs a number from 0 to" --script "$WORK/frames.rvs"

# A folder or an endless device is no script.
refused "$WORK: cannot read the script (not a regular file)" --script "$WORK"
refused "/dev/zero: cannot read the script (not a regular file)" --script /dev/zero
rm -rf "$WORK"
