#!/usr/bin/env bash
# Every setting changed on the settings screen by keys alone is stored under its own key, is in
# force at once, and is in force again when the game starts next time on the same store: the
# quality, the frame-rate cap, the frame-time overlay, fullscreen, both volumes, the steering
# sensitivity and a rebound key. A window opens as the last one was left (fullscreen or not, its
# size, unless --width/--height/--fullscreen say otherwise), and the window's state is kept as
# it closes.
#
# Needs RAVELOCK (the game binary); WORK (a scratch folder) defaults to a temporary one.
set -euo pipefail

: "${RAVELOCK:?RAVELOCK must name the game binary}"
WORK="${WORK:-$(mktemp -d)}"
rm -rf "$WORK"
mkdir -p "$WORK"
STORE="$WORK/store.db"

run() {  # run NAME [options...]: plays $WORK/NAME.rvs on the store, with its output in NAME.out
    local name=$1
    shift
    if ! timeout 120 "$RAVELOCK" --script "$WORK/$name.rvs" --store "$STORE" --seed 7 "$@" \
        >"$WORK/$name.out" 2>&1; then
        echo "FAIL: run $name"
        grep -v '^\[info\]' "$WORK/$name.out" | tail -20
        exit 1
    fi
}

# The home screen with the first-start cards taken back, then the settings screen.
HOME_SCREEN='set tutoshow 1
load 0
wait 3
key back
wait 1
key back
wait 1
key back
wait 1
click upperPanel/OpenSettings
frames 1'

cat >"$WORK/change.rvs" <<EOS
$HOME_SCREEN
# Display, from the bottom row up: each row's ">" by Return.
key down
key up
expect visible RowFrameTimes/More/FocusRing
key return
expect store SettingFrameTimes 1
expect field SettingsScreen.frameTimes true
key up
key return
expect store SettingFrameCap 1
expect text RowFrameCap/Value "60 fps"
expect field SettingsScreen.frameRate 60
key up
key return
key return
expect store SettingQuality 2
expect text RowQuality/Value "Medium"
expect field SettingsScreen.qualityLevel 2
key up
key return
expect store SettingFullscreen 1
expect text RowFullscreen/Value "Fullscreen"
# Sound: the music three steps down, the effects five.
key left
key up
expect visible TabSound/FocusRing
key return
key down
key down
expect visible RowMusicVolume/Less/FocusRing
key return
key return
key return
expect store SettingMusicVolume 70
expect field SettingsScreen.musicVolume 70
key down
key return
key return
key return
key return
key return
expect store SettingEffectsVolume 50
expect text RowEffectsVolume/Value "50 %"
expect field SettingsScreen.effectsVolume 50
# Controls: the rocket on G, the steering two steps up.
key up
key up
key up
key right
expect visible TabControls/FocusRing
key return
key down
key down
expect visible Key_fire/Rebind/FocusRing
key return
key g
expect text Key_fire/Rebind/Keys "G"
key down
key down
key left
expect visible RowSteering/More/FocusRing
key return
key return
expect store SettingSteering 120
expect field SettingsScreen.steering 120
key back
expect active SettingsScreen false
EOS
run change --headless

cat >"$WORK/again.rvs" <<EOS
$HOME_SCREEN
expect field SettingsScreen.frameTimes true
expect field SettingsScreen.frameRate 60
expect field SettingsScreen.qualityLevel 2
expect field SettingsScreen.musicVolume 70
expect field SettingsScreen.effectsVolume 50
expect field SettingsScreen.steering 120
expect field SettingsScreen.keys "gas=26,82;brake=22,81;left=4,80;right=7,79;handbrake=44;fire=10;reset=21;camera=6"
expect text RowQuality/Value "Medium"
click TabSound
expect text RowMusicVolume/Value "70 %"
click TabControls
expect text Key_fire/Rebind/Keys "G"
expect text RowSteering/Value "120 %"
EOS
run again --headless

# A window: it opens fullscreen as stored; the screen's toggle leaves fullscreen and stores it.
# (An offscreen fullscreen is 4:3, which cuts off the top bar's right end: the screen is opened
# by its operation.)
cat >"$WORK/window.rvs" <<EOS
set tutoshow 1
load 0
wait 3
key back
wait 1
key back
wait 1
key back
wait 1
call SettingsScreen.OpenSettings
frames 1
expect field SettingsScreen.fullscreen true
click RowFullscreen/More
expect field SettingsScreen.fullscreen false
expect store SettingFullscreen 0
EOS
run window
# A size given on the command line opens that window, and it is kept as the window closes...
cat >"$WORK/sized.rvs" <<EOS
$HOME_SCREEN
expect field SettingsScreen.windowWidth 1024
expect field SettingsScreen.windowHeight 576
EOS
run sized --width 1024 --height 576
# ...so the next start opens at that size, in a window.
cat >"$WORK/kept.rvs" <<EOS
expect store SettingWindowWidth 1024
expect store SettingWindowHeight 576
$HOME_SCREEN
expect field SettingsScreen.windowWidth 1024
expect field SettingsScreen.windowHeight 576
expect field SettingsScreen.fullscreen false
EOS
run kept
echo "settings survive a restart: ok"
