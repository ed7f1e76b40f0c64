#!/usr/bin/env bash
# What every play scene gives a keyboard player and a listener, the same in each mode: Escape
# pauses and a second Escape resumes; with the pause panel open the arrows move the focus and
# Return presses the focused button (and on the derby's starting card Return presses PLAY); a
# button press clicks and a closing button plays the back sound; a coin plays the scene's coin
# sound; and with the sound switched off nothing is heard: not the music, the countdown beeps
# and start tone, the safe-zone warning, crashes, clicks or coins.
#
# One row a play scene, each checked through the real scene in its own runs, one run a check:
#   back   Escape pauses (time stands still), Escape again resumes
#   keys   the arrows walk the pause panel's buttons, Return presses the focused one
#   clicks the pause button clicks, the resume button plays the back sound
#   coin   a coin pickup (or, in the arena, the reward's coins) rings the coin-sound player
#   loud   with sound on, each moment below is heard from the source it names
#   quiet  the same moments with sound off: no source is heard at all
# What is "heard" is read from `dump`: an AudioSource playing, not muted, at a volume above 0.
#
# Needs RAVELOCK (the game binary); WORK (a scratch folder) defaults to a temporary one.
# ONLY="SCENE ..." and CHECKS="back ..." narrow the runs.
set -euo pipefail

: "${RAVELOCK:?RAVELOCK must name the game binary}"
WORK="${WORK:-$(mktemp -d)}"
rm -rf "$WORK"
mkdir -p "$WORK"

# scene            controller              level  start   coin
ROWS="
Game               IngameManager           2      skip    pickup
SecondMode         RaceModeIGM             3      lights  pickup
SecondModeTrial    RaceModeIGM             3      lights  pickup
DerbyMode          DerbyModeIGM            1      card    pickup
DerbyModeTrial     DerbyModeIGM            1      card    pickup
DerbyModeOnline    DerbyModeOnlineManager  5      arena   reward
"
CHECKS="${CHECKS:-back keys clicks coin loud quiet}"
PARALLEL=4


# Each `heard NAME` becomes a `dump`; the run's .heard file lists, per dump, the source that
# must be heard there with sound on ("~NAME": heard in at least one of the dumps so marked).
heard() {
    echo "dump"
    echo "$1" >>"$HEARD"
}

prelude() {
    local scene=$1 level=$2 sound=$3
    cat <<SCRIPT
set tutoshow 1
set SoundControl $sound
set CurrentLevel $level
set SelectedVehicle 9
load 0
frames 2
load $scene
frames 5
SCRIPT
}

# Into play: the intro skipped, the lights green, or the derby's countdown run. PLAY on the
# starting card is pressed with `press` (the keys check presses Return: the card's main button).
# With `moments`, the countdown's sounds are checked.
into_play() {
    local start=$1 type=$2 moments=${3:-} press=${4:-click startTheRace}
    case $start in
    skip)
        echo "click SkipButton"
        echo "wait 2"
        ;;
    lights)
        echo "until field RaceModeIGM.raceStarted true 6"
        echo "frames 2"
        ;;
    card | arena)
        # The arena's card waits under the loading cover until every opponent is in.
        if [ "$start" = arena ]; then echo "wait 8.6"; fi
        echo "expect active startingPopup true"
        echo "$press"
        echo "expect active startingPopup false"
        echo "wait 1.1"
        if [ -n "$moments" ]; then heard CountdownBeep; fi
        echo "wait 3"
        if [ -n "$moments" ]; then heard StartTone; fi
        echo "wait 1.2"
        echo "expect field $type.startGame true"
        ;;
    esac
}

script_for() {
    local check=$1 scene=$2 type=$3 level=$4 start=$5 coin=$6
    local sound=1
    [ "$check" = quiet ] && sound=0
    prelude "$scene" "$level" "$sound"
    case $check in
    back)
        into_play "$start" "$type"
        cat <<SCRIPT
key back
expect active PausePanel true
expect timescale 0
key back
expect active PausePanel false
expect timescale 1
SCRIPT
        ;;
    keys)
        into_play "$start" "$type" "" "key return"
        cat <<SCRIPT
click PauseButton
expect active PausePanel true
expect field $type.camAngle true
# The first arrow focuses the panel's main button; then the arrows walk its buttons.
key right
expect field KeyboardNavigation.focused "ResumeButton"
key left
expect field KeyboardNavigation.focused "LoadScene"
key up
expect field KeyboardNavigation.focused "camAngleChange"
key return
expect field $type.camAngle false
expect active PausePanel true
key down
key right
expect field KeyboardNavigation.focused "ResumeButton"
key return
expect active PausePanel false
expect timescale 1
SCRIPT
        ;;
    clicks)
        into_play "$start" "$type"
        echo "click PauseButton"
        heard ButtonClickSound
        echo "wait 1"
        echo "click PausePanel/Content/ResumeButton"
        heard ButtonBackSound
        ;;
    coin)
        into_play "$start" "$type"
        echo "expect field SoundManager.coinPlaying false"
        if [ "$coin" = pickup ]; then
            echo "teleport #Player #Coin"
            echo "frames 3"
        else
            # No coins lie in the arena: the reward's coins fly to the balance instead.
            echo "call $type.LevelFinished"
            echo "until field $type.GameFinished true 5"
            echo "wait 9.5"
            echo "click CollectReward"
            echo "until field SoundManager.coinPlaying true 3"
        fi
        heard SoundManager
        ;;
    loud | quiet)
        heard BackGroundMusic
        into_play "$start" "$type" moments
        if [ "$start" = arena ]; then
            # The safe zone starts to shrink 130 s into the match, with the warning sound; the
            # autopilot keeps the car in the match until then.
            echo "drive autopilot"
            echo "until field $type.checkPlayWarning true 140"
            heard WarningSound
            echo "drive stop"
        fi
        echo "click PauseButton"
        heard ButtonClickSound
        echo "wait 1"
        echo "click PausePanel/Content/ResumeButton"
        heard ButtonBackSound
        if [ "$coin" = pickup ]; then
            echo "wait 1"
            echo "teleport #Player #Coin"
            echo "frames 3"
            heard SoundManager
        fi
        if [ "$start" = card ]; then
            # The autopilot rams the opponents: some crash within 20 s. Sampled every 0.3 s,
            # shorter than a crash sound.
            echo "drive autopilot"
            for _ in $(seq 1 66); do
                echo "wait 0.3"
                heard "~CrashSound"
            done
        fi
        ;;
    esac
}

# The sources heard at each dump of a run's output, one "DUMP NAME" a line (dumps count from 1).
heard_in() {
    awk '
        /^\{/ { dump++ }
        /"isPlaying": true/ { playing = 1; next }
        /"isPlaying": false/ { playing = 0; next }
        /"mute": true/ { muted = 1; next }
        /"mute": false/ { muted = 0; next }
        /"volume":/ { v = $2; sub(/,$/, "", v); if (playing && !muted && v + 0 > 0) loud = 1; playing = 0; muted = 0; next }
        /"type":/ { playing = 0; muted = 0; next }
        /"name":/ { if (loud) { n = $0; sub(/^ *"name": "/, "", n); sub(/",?$/, "", n); print dump, n }
                    loud = 0 }
    ' "$1"
}

# "" when the run heard what it should, else why not.
verdict() {
    local run=$1 check=$2 i=0 want sampled=0 crashed=0
    heard_in "$run.out" >"$run.sources"
    if [ "$check" = quiet ]; then
        # Each source heard, with the first dump it was heard at.
        if [ -s "$run.sources" ]; then
            awk '!seen[$2]++ { printf "%s%s (dump %d)", n++ ? ", " : "with sound off: ", $2, $1 }
                 END { print "" }' "$run.sources"
        fi
        return
    fi
    while read -r want; do
        i=$((i + 1))
        case $want in
        "~"*)
            # One of the samples must hear it.
            sampled=1
            grep -q "^$i ${want#\~}\$" "$run.sources" && crashed=1
            ;;
        *)
            grep -q "^$i $want\$" "$run.sources" || echo "dump $i: $want is not heard"
            ;;
        esac
    done <"$run.heard"
    if [ "$sampled" = 1 ] && [ "$crashed" = 0 ]; then echo "no crash was heard"; fi
}

run_one() {
    local check=$1 scene=$2 run="$WORK/$2-$1"
    local rc=0
    if ! "$RAVELOCK" --headless --online --seed 7 --store "$run.db" --script "$run.rvs" \
        >"$run.out" 2>"$run.err"; then
        rc=1
    fi
    echo "$rc" >"$run.rc"
}

selected() {
    [ -z "${ONLY:-}" ] && return 0
    case " $ONLY " in *" $1 "*) return 0 ;; esac
    return 1
}

while read -r scene type level start coin; do
    [ -z "$scene" ] && continue
    selected "$scene" || continue
    for check in $CHECKS; do
        run="$WORK/$scene-$check"
        HEARD="$run.heard"
        : >"$HEARD"
        script_for "$check" "$scene" "$type" "$level" "$start" "$coin" >"$run.rvs"
        while [ "$(jobs -rp | wc -l)" -ge "$PARALLEL" ]; do wait -n || true; done
        run_one "$check" "$scene" &
    done
done <<<"$ROWS"
wait

failed=0
while read -r scene type level start coin; do
    [ -z "$scene" ] && continue
    selected "$scene" || continue
    for check in $CHECKS; do
        run="$WORK/$scene-$check"
        why=""
        if [ "$(cat "$run.rc" 2>/dev/null || echo 1)" != 0 ]; then
            why=$(grep -v '^\[' "$run.err" | head -3)
            [ -z "$why" ] && why="the game failed (exit code)"
        else
            why=$(verdict "$run" "$check")
        fi
        if [ -n "$why" ]; then
            echo "FAIL $scene $check: $why" | sed '2,$s/^/    /'
            failed=1
        else
            echo "ok   $scene $check"
        fi
    done
done <<<"$ROWS"
exit "$failed"
