#!/usr/bin/env bash
# The cars sound in a real race: the player's engine plays from the start, its tone rises and
# it grows louder on the throttle; a handbrake turn skids (the skid plays while the tyres mark
# the road) and the skid dies away when the car grips again; the pause holds every car's voice;
# with the sound off the car voices are muted; and every opponent has an engine of its own,
# quieter than the player's.
#
# What is heard is read from `dump`: the voices under "CarEffects" ("<car> Engine", "<car> Skid",
# AudioSources: playing, muted, volume) and CarEffects' own figures for the player's car.
#
# Needs RAVELOCK (the game binary); WORK (a scratch folder) defaults to a temporary one.
set -euo pipefail

: "${RAVELOCK:?RAVELOCK must name the game binary}"
WORK="${WORK:-$(mktemp -d)}"
rm -rf "$WORK"
mkdir -p "$WORK"

script() {
    cat <<SCRIPT
set tutoshow 1
set SoundControl $1
set CurrentLevel 1
set SelectedVehicle 9
load 0
frames 2
load SecondMode
frames 5
until field RaceModeIGM.raceStarted true 6
frames 10
dump
key up hold
wait 3
dump
key space hold
key left hold
wait 0.8
dump
key left release
key space release
wait 2.5
dump
key back
expect timescale 0
frames 3
dump
SCRIPT
}

for sound in 1 0; do
    script $sound >"$WORK/sound$sound.rvs"
    "$RAVELOCK" --headless --seed 3 --store "$WORK/sound$sound.db" --script "$WORK/sound$sound.rvs" \
        >"$WORK/sound$sound.out" 2>"$WORK/sound$sound.err" || {
        echo "car sounds: the run with SoundControl $sound failed" >&2
        cat "$WORK/sound$sound.err" >&2
        exit 1
    }
done

python3 - "$WORK" <<'PY'
import json, sys

work = sys.argv[1]
MOMENTS = ["idle", "throttle", "handbrake", "gripping", "paused"]


def dumps(path):
    text, dec, i, out = open(path).read(), json.JSONDecoder(), 0, []
    while (j := text.find("{", i)) >= 0:
        doc, i = dec.raw_decode(text, j)
        out.append(doc)
    return out


def objects(node):
    if isinstance(node, dict):
        if "name" in node and "components" in node:
            yield node
        for v in node.values():
            yield from objects(v)
    elif isinstance(node, list):
        for v in node:
            yield from objects(v)


def fields(obj, type_):
    for c in obj.get("components", []):
        if c.get("type") == type_:
            return c.get("fields", {})
    return None


def moment(doc):
    objs = list(objects(doc))
    fx_obj = next(o for o in objs if o["name"] == "CarEffects" and fields(o, "CarEffects"))
    player = next(o["name"] for o in objs if o.get("tag") == "Player")
    voices = {}
    for o in objects(fx_obj.get("children", [])):
        a = fields(o, "AudioSource")
        if a is not None:
            voices[o["name"]] = a
    return fields(fx_obj, "CarEffects"), player, voices


failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


runs = {}
for sound in ("1", "0"):
    docs = dumps(f"{work}/sound{sound}.out")
    if len(docs) != len(MOMENTS):
        sys.exit(f"car sounds: {len(docs)} dumps in the SoundControl {sound} run, wanted {len(MOMENTS)}")
    runs[sound] = dict(zip(MOMENTS, map(moment, docs)))

on = runs["1"]
fx, player, voices = on["idle"]
engine, skid = f"{player} Engine", f"{player} Skid"
check(engine in voices and skid in voices, f"no voices for the player's car {player}: {sorted(voices)}")
if not failures:
    heard = lambda v: v["isPlaying"] and not v["mute"] and v["volume"] > 0
    check(heard(voices[engine]), "the engine is not heard at the start")
    others = [n for n in voices if n.endswith(" Engine") and n != engine]
    check(len(others) == fx["cars"] - 1 and others, f"opponents' engines: {others}")
    check(all(voices[n]["volume"] < voices[engine]["volume"] for n in others),
          "an opponent's engine is as loud as the player's")
    idle_pitch, idle_volume = fx["enginePitch"], fx["engineVolume"]
    fx_t, _, v_t = on["throttle"]
    check(fx_t["enginePitch"] > idle_pitch * 1.5,
          f"the engine's tone did not rise on the throttle: {idle_pitch} -> {fx_t['enginePitch']}")
    check(fx_t["engineVolume"] > idle_volume, "the engine is not louder on the throttle")
    check(heard(v_t[engine]), "the engine is not heard on the throttle")
    fx_h, _, v_h = on["handbrake"]
    check(heard(v_h[skid]) and fx_h["skidVolume"] > 0, "no skid in the handbrake turn")
    check(fx_h["marks"] > 0, "the handbrake turn left no marks")
    fx_g, _, v_g = on["gripping"]
    check(not v_g[skid]["isPlaying"] and fx_g["skidVolume"] == 0, "the skid plays on once the car grips")
    _, _, v_p = on["paused"]
    check(not any(v["isPlaying"] for n, v in v_p.items()), "a car's voice plays on in the pause")

off = runs["0"]
for name, (fx_o, player_o, voices_o) in off.items():
    loud = [n for n, v in voices_o.items() if v["isPlaying"] and not v["mute"] and v["volume"] > 0]
    check(not loud, f"with the sound off, heard at {name}: {loud}")
check(any(v["isPlaying"] for v in off["throttle"][2].values()),
      "with the sound off the engine should still run, muted (so switching back is seamless)")

if failures:
    print("car sounds:\n  " + "\n  ".join(failures), file=sys.stderr)
    sys.exit(1)
print("car sounds: ok")
PY
