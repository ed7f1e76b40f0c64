#!/usr/bin/env bash
# Runs a command under an X server of its own: x11_run.sh XVFB COMMAND [ARGS...].
# The server picks a free display itself (-displayfd). xvfb-run -a scans for a free number
# instead, and two started at once (ctest runs the X11 tests side by side) can take the same
# one: the second server fails, and its command reaches the first one's without the cookie and
# cannot open a window.
set -uo pipefail
xvfb="$1"
shift
dir=$(mktemp -d)
"$xvfb" -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
cleanup() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
for _ in $(seq 300); do
    grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
display=$(head -n 1 "$dir/display" 2>/dev/null)
if ! [[ "$display" =~ ^[0-9]+$ ]]; then
    echo "x11_run.sh: the X server did not start:" >&2
    cat "$dir/log" >&2
    exit 1
fi
DISPLAY=":$display" "$@"
