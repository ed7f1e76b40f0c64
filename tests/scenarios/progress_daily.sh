#!/usr/bin/env bash
# Daily counters across app restarts: the real game, headless, on one store file, started on
# chosen UTC dates. A first start resets the day; a restart the same day keeps the counters; the
# next UTC day clears them; a clock set back changes nothing; a new year resets again. The
# rating group drawn at the first start never changes.
#
# Needs RAVELOCK (the game binary); WORK (a scratch folder) defaults to a temporary one.
set -euo pipefail

: "${RAVELOCK:?RAVELOCK must name the game binary}"
# A folder of this run's own under WORK, so two suites running at once keep apart.
WORK="$(mkdir -p "${WORK:-${TMPDIR:-/tmp}}" && mktemp -d "${WORK:-${TMPDIR:-/tmp}}/run-XXXXXX")"
mkdir -p "$WORK"
STORE="$WORK/store.db"
step=0

# play NOW SCRIPT-TEXT: one app run from the start-up scene at that UTC time.
play() {
    step=$((step + 1))
    local script="$WORK/step$step.rvs"
    printf '%s\n' "$2" >"$script"
    if ! "$RAVELOCK" --headless --now "$1" --store "$STORE" --script "$script" \
        >"$WORK/step$step.out" 2>"$WORK/step$step.err"; then
        echo "progress_daily: run $step (now $1) failed:" >&2
        cat "$WORK/step$step.err" >&2
        exit 1
    fi
}

# 1. First start ever, 10 March 2026 (day 69). Stale counters and a collected mission from an
#    older install are cleared; two wins are counted and stored at once.
play 2026-03-10T08:00:00Z '
set CountWinGame 4
set CountWatchAds 3
set CollectMission2 1
load 0
frames 5
expect store LastYear 2026
expect store LastDay 69
expect store CountWinGame 0
expect store CountWatchAds 0
expect store CollectMission0 0
expect store CollectMission2 0
expect store CollectMission9 0
call GameManager.IncreaseCountWinGame
call GameManager.IncreaseCountWinGame
expect store CountWinGame 2
expect field GameManager.countWinGame 2
set CollectMission1 1
dump'
group=$(grep -o '"RandomStartGame": *[0-9-]*' "$WORK/step1.out" | grep -o '[0-9-]*$' || true)
if [[ "$group" != 1 && "$group" != 2 ]]; then
    echo "progress_daily: RandomStartGame after the first start is '$group', not 1 or 2" >&2
    exit 1
fi

# 2. Same UTC day, late evening: nothing is reset.
play 2026-03-10T23:59:00Z "
load 0
frames 5
expect field GameManager.countWinGame 2
expect store CountWinGame 2
expect store CollectMission1 1
expect store LastDay 69
expect store RandomStartGame $group
call GameManager.IncreaseCountWatchAds
expect store CountWatchAds 1"

# 3. Just after midnight UTC: the new day clears both counters and every mission flag.
play 2026-03-11T00:00:05Z "
load 0
frames 5
expect store LastYear 2026
expect store LastDay 70
expect field GameManager.countWinGame 0
expect field GameManager.countWatchAds 0
expect store CountWinGame 0
expect store CountWatchAds 0
expect store CollectMission1 0
expect store RandomStartGame $group
call GameManager.IncreaseCountWinGame"

# 4. A second restart that same day keeps what was counted since the reset.
play 2026-03-11T09:00:00Z '
load 0
frames 5
expect field GameManager.countWinGame 1
expect store CountWinGame 1
expect store LastDay 70'

# 5. The clock set back a day: no reset, the stored date stays.
play 2026-03-10T12:00:00Z '
load 0
frames 5
expect field GameManager.countWinGame 1
expect store LastDay 70
expect store LastYear 2026'

# 6. A new year: reset again, whatever the day number.
play 2027-01-01T00:30:00Z "
load 0
frames 5
expect store LastYear 2027
expect store LastDay 1
expect store CountWinGame 0
expect field GameManager.countWinGame 0
expect store RandomStartGame $group"

echo "progress_daily: $step runs passed"
rm -rf "$WORK"
