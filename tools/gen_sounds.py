#!/usr/bin/env python3
"""Generate the sound effects and music loops data/sounds/*.wav.

All files are 22050 Hz, 16-bit, mono. Everything is synthesised from
oscillators, envelopes and seeded noise, so a rerun gives identical files.

Loops (engine_loop, skid, warning, music_menu, music_game) are rendered into a
buffer of the exact loop length with note tails wrapped round to the start,
so they repeat without a click.

engine_loop: fundamental ENGINE_BASE_HZ (60 Hz) at playback rate 1.0, exactly
ENGINE_BASE_HZ cycles per file; the game raises the pitch with rpm by raising
the playback rate (rate = wanted fundamental / 60 Hz).

Usage: python3 tools/gen_sounds.py [--out DIR] [--only NAME...]
"""

import argparse
import array
import math
import os
import random
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi
ENGINE_BASE_HZ = 60


def secs(t):
    return int(round(t * RATE))


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


# ---------------------------------------------------------------- oscillators


def poly_blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


class Pulse:
    """Band-limited pulse (polyBLEP) with a duty cycle."""

    def __init__(self, duty=0.5):
        self.duty = duty
        self.phase = 0.0

    def next(self, freq):
        dt = freq / RATE
        p = self.phase
        v = 1.0 if p < self.duty else -1.0
        v += poly_blep(p, dt)
        q = p - self.duty
        if q < 0:
            q += 1.0
        v -= poly_blep(q, dt)
        # A pulse that is not square carries a DC offset; remove it.
        v -= 2.0 * self.duty - 1.0
        self.phase = p + dt
        if self.phase >= 1.0:
            self.phase -= 1.0
        return v


class Triangle:
    def __init__(self):
        self.phase = 0.0

    def next(self, freq):
        p = self.phase
        self.phase = (p + freq / RATE) % 1.0
        return 4.0 * abs(p - 0.5) - 1.0


def env_adsr(i, n, a, d, s, r):
    """Envelope value at sample i of a note gated for n samples (then release)."""
    t = i / RATE
    gate = n / RATE
    if t < a:
        v = t / a
    elif t < a + d:
        v = 1.0 - (1.0 - s) * (t - a) / d
    else:
        v = s
    if t > gate:
        v *= max(0.0, 1.0 - (t - gate) / r)
    return v


class OnePole:
    """One-pole low-pass; `hp=True` returns the high-passed remainder."""

    def __init__(self, cutoff, hp=False):
        self.set(cutoff)
        self.y = 0.0
        self.hp = hp

    def set(self, cutoff):
        self.a = 1.0 - math.exp(-TAU * cutoff / RATE)

    def __call__(self, x):
        self.y += self.a * (x - self.y)
        return x - self.y if self.hp else self.y


# ---------------------------------------------------------------- buffers


def new_buf(n):
    return [0.0] * n


def mix_in(buf, start, samples, gain=1.0, wrap=False):
    n = len(buf)
    for k, v in enumerate(samples):
        j = start + k
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * gain


def normalise(buf, peak=0.89):
    m = max(abs(v) for v in buf) or 1.0
    g = peak / m
    return [v * g for v in buf]


def soft_clip(buf, drive=1.0):
    return [math.tanh(v * drive) for v in buf]


def fade_edges(buf, fade_in=0.002, fade_out=0.01):
    n = len(buf)
    fi, fo = secs(fade_in), secs(fade_out)
    for k in range(min(fi, n)):
        buf[k] *= k / fi
    for k in range(min(fo, n)):
        buf[n - 1 - k] *= k / fo
    return buf


def write_wav(path, buf):
    data = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in buf))
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


# ---------------------------------------------------------------- instruments


def tone(freq, dur, wave_fn="sine", a=0.003, d=0.05, s=0.6, r=0.05, duty=0.5, vib=0.0, slide=None):
    """One note: returns samples covering dur plus release."""
    n = secs(dur)
    total = n + secs(r)
    osc = Pulse(duty) if wave_fn == "pulse" else Triangle() if wave_fn == "tri" else None
    out = []
    ph = 0.0
    for i in range(total):
        f = freq
        if slide is not None:
            f = freq * (slide / freq) ** min(1.0, i / max(1, n))
        if vib:
            f *= 1.0 + vib * math.sin(TAU * 5.5 * i / RATE) * min(1.0, i / secs(0.15))
        e = env_adsr(i, n, a, d, s, r)
        if osc is None:
            v = math.sin(ph)
            ph += TAU * f / RATE
        else:
            v = osc.next(f)
        out.append(v * e)
    return out


def kick(gain=1.0):
    out = []
    ph = 0.0
    for i in range(secs(0.28)):
        t = i / RATE
        f = 45.0 + 120.0 * math.exp(-t / 0.03)
        ph += TAU * f / RATE
        out.append(math.sin(ph) * math.exp(-t / 0.09) * gain)
    return out


def snare(rng, gain=1.0):
    hp = OnePole(1200.0, hp=True)
    out = []
    ph = 0.0
    for i in range(secs(0.18)):
        t = i / RATE
        ph += TAU * 190.0 / RATE
        body = math.sin(ph) * math.exp(-t / 0.03) * 0.5
        noise = hp(rng.uniform(-1, 1)) * math.exp(-t / 0.05)
        out.append((body + noise) * gain)
    return out


def hat(rng, gain=1.0, length=0.035):
    hp = OnePole(6000.0, hp=True)
    return [hp(rng.uniform(-1, 1)) * math.exp(-(i / RATE) / (length / 3.0)) * gain for i in range(secs(length))]


# ---------------------------------------------------------------- effects


def sfx_coin():
    buf = new_buf(secs(0.42))
    mix_in(buf, 0, tone(midi_hz(83), 0.07, "pulse", d=0.04, s=0.5, r=0.02, duty=0.25), 0.35)
    mix_in(buf, 0, tone(midi_hz(83), 0.07, "sine", d=0.05, s=0.6, r=0.02), 0.5)
    second = secs(0.07)
    for wf, g in (("pulse", 0.3), ("sine", 0.55)):
        mix_in(buf, second, tone(midi_hz(88), 0.05, wf, d=0.3, s=0.0, r=0.02, duty=0.25), g)
    mix_in(buf, second, tone(midi_hz(100), 0.03, "sine", d=0.15, s=0.0, r=0.01), 0.12)
    return fade_edges(normalise(buf, 0.8))


def sfx_click():
    rng = random.Random(11)
    buf = new_buf(secs(0.05))
    lp = OnePole(4000.0)
    for i in range(len(buf)):
        t = i / RATE
        buf[i] = math.sin(TAU * 1700.0 * t) * math.exp(-t / 0.006) * 0.7 + lp(rng.uniform(-1, 1)) * math.exp(-t / 0.003) * 0.4
    return fade_edges(normalise(buf, 0.6), 0.0005, 0.005)


def sfx_back():
    buf = new_buf(secs(0.2))
    mix_in(buf, 0, tone(880.0, 0.05, "sine", d=0.04, s=0.4, r=0.02), 0.6)
    mix_in(buf, secs(0.06), tone(587.3, 0.08, "sine", d=0.08, s=0.2, r=0.03), 0.6)
    mix_in(buf, secs(0.06), tone(587.3, 0.06, "tri", d=0.06, s=0.2, r=0.03), 0.2)
    return fade_edges(normalise(buf, 0.6))


def sfx_engine_loop():
    """One second: ENGINE_BASE_HZ fundamental with rich harmonics, a firing
    pulse at half the fundamental and a little exhaust rumble; every component
    repeats a whole number of times per loop."""
    n = RATE
    rng = random.Random(7)
    f0 = ENGINE_BASE_HZ
    phases = [rng.uniform(0, TAU) for _ in range(25)]
    buf = new_buf(n)
    for i in range(n):
        t = i / RATE
        v = 0.0
        for k in range(1, 25):
            v += math.sin(TAU * f0 * k * t + phases[k]) / (k ** 0.9)
        sub = math.sin(TAU * f0 * 0.5 * t)
        firing = 0.75 + 0.25 * math.sin(TAU * f0 * 0.5 * t + 1.0)
        buf[i] = (v * firing + 0.5 * sub) * 0.5
    # Rumble: noise low-passed circularly (run the filter over the loop twice
    # and keep the second pass) so the loop point matches.
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    lp = OnePole(300.0)
    for v in noise:
        lp(v)
    rumble = [lp(v) for v in noise]
    for i in range(n):
        t = i / RATE
        buf[i] += rumble[i] * 1.2 * (0.6 + 0.4 * math.sin(TAU * f0 * 0.5 * t))
    # Gentle low-pass to tame the top harmonics, again circular.
    lp = OnePole(1800.0)
    for v in buf:
        lp(v)
    buf = [lp(v) for v in buf]
    mean = sum(buf) / n
    buf = [v - mean for v in buf]
    return normalise(soft_clip(normalise(buf, 1.0), 1.4), 0.7)


def sfx_skid():
    """One second of tyre squeal, looped while a tyre slides: a wavering tone
    near 880 Hz with its second and third harmonics over a hiss of band-passed
    noise. The tones and their waver are whole numbers of hertz, so every
    component repeats a whole number of times per loop; the noise is filtered
    circularly."""
    n = RATE
    rng = random.Random(11)
    buf = new_buf(n)
    f0, lfo, dev = 880, 7, 35.0  # Hz; the waver: 7 Hz, +-35 Hz
    for i in range(n):
        t = i / RATE
        # The phase of a tone whose frequency is f0 + dev * sin(2 pi lfo t).
        ph = TAU * f0 * t - (dev / lfo) * math.cos(TAU * lfo * t)
        swell = 0.8 + 0.2 * math.sin(TAU * 3 * t)
        buf[i] = (math.sin(ph) + 0.35 * math.sin(2 * ph + 0.7) + 0.15 * math.sin(3 * ph + 1.9)) * swell
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    for f in (OnePole(3200.0), OnePole(700.0, hp=True)):
        for v in noise:
            f(v)
        noise = [f(v) for v in noise]
    for i in range(n):
        buf[i] = buf[i] * 0.55 + noise[i] * 1.6
    mean = sum(buf) / n
    buf = [v - mean for v in buf]
    return normalise(soft_clip(normalise(buf, 1.0), 1.2), 0.6)


def sfx_crash():
    rng = random.Random(3)
    n = secs(0.7)
    buf = new_buf(n)
    lp = OnePole(500.0)
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = 38.0 + 90.0 * math.exp(-t / 0.05)
        ph += TAU * f / RATE
        thump = math.sin(ph) * math.exp(-t / 0.16)
        grit = lp(rng.uniform(-1, 1)) * math.exp(-t / 0.08) * 2.5
        buf[i] = thump + grit
    # A short metallic clank on top.
    for freq, g, dec in ((523.0, 0.12, 0.09), (1187.0, 0.08, 0.06), (1733.0, 0.05, 0.04), (2659.0, 0.03, 0.03)):
        for i in range(secs(0.25)):
            t = i / RATE
            buf[i] += math.sin(TAU * freq * t) * math.exp(-t / dec) * g
    return fade_edges(normalise(soft_clip(buf, 1.2), 0.9))


def sfx_explosion():
    rng = random.Random(5)
    n = secs(1.6)
    buf = new_buf(n)
    lp = OnePole(3000.0)
    lp2 = OnePole(3000.0)
    ph = 0.0
    for i in range(n):
        t = i / RATE
        cut = 120.0 + 3500.0 * math.exp(-t / 0.18)
        lp.set(cut)
        lp2.set(cut)
        noise = lp2(lp(rng.uniform(-1, 1)))
        body = noise * (math.exp(-t / 0.45) if t > 0.01 else t / 0.01) * 3.0
        ph += TAU * (28.0 + 70.0 * math.exp(-t / 0.12)) / RATE
        boom = math.sin(ph) * math.exp(-t / 0.35) * 0.9
        crackle = 0.0
        if t > 0.05 and rng.random() < 0.004 * math.exp(-t / 0.5):
            crackle = rng.uniform(-1, 1) * 0.8
        buf[i] = body + boom + crackle
    return fade_edges(normalise(soft_clip(buf, 1.3), 0.92), 0.001, 0.1)


def sfx_beep():
    buf = new_buf(secs(0.26))
    mix_in(buf, 0, tone(midi_hz(79), 0.18, "pulse", a=0.003, d=0.05, s=0.7, r=0.05, duty=0.5), 0.3)
    mix_in(buf, 0, tone(midi_hz(79), 0.18, "sine", a=0.003, d=0.05, s=0.8, r=0.05), 0.6)
    return fade_edges(normalise(buf, 0.7))


def sfx_start():
    buf = new_buf(secs(0.75))
    mix_in(buf, 0, tone(midi_hz(91), 0.55, "pulse", a=0.003, d=0.1, s=0.7, r=0.15, duty=0.5, vib=0.004), 0.28)
    mix_in(buf, 0, tone(midi_hz(91), 0.55, "sine", a=0.003, d=0.1, s=0.8, r=0.15, vib=0.004), 0.6)
    mix_in(buf, 0, tone(midi_hz(79), 0.55, "sine", a=0.003, d=0.1, s=0.6, r=0.15), 0.25)
    return fade_edges(normalise(buf, 0.75))


def sfx_warning():
    """One second, two pulses of a rising two-tone alarm; loops cleanly."""
    n = RATE
    buf = new_buf(n)
    for p in range(2):
        start = secs(p * 0.5)
        mix_in(buf, start, tone(740.0, 0.28, "pulse", a=0.01, d=0.05, s=0.8, r=0.06, duty=0.35, slide=988.0), 0.35)
        mix_in(buf, start, tone(740.0, 0.28, "sine", a=0.01, d=0.05, s=0.9, r=0.06, slide=988.0), 0.5)
    return normalise(buf, 0.7)


# ---------------------------------------------------------------- music


NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def m(name):
    """'C5' -> MIDI number; None for a rest written as '-'."""
    if name == "-":
        return None
    pitch, octave = name[:-1], int(name[-1])
    return 12 * (octave + 1) + NOTE[pitch]


def render_song(bpm, chords, melody, bass_pattern, drums, lead_duty, seed, lead_gain=0.30, bass_gain=0.34, arp=True):
    """Render a loop of len(chords) bars of 4/4.

    chords: root note name per bar (e.g. 'A2') plus 'm' / '' for the triad used
    by the arpeggio; melody: per bar a list of (note, eighths); bass_pattern:
    per eighth an interval above the root or None; drums: per sixteenth a
    string of k/s/h/o (kick, snare, hat, open hat)."""
    beat = RATE * 60 // bpm
    assert RATE * 60 % bpm == 0, "tempo must give whole samples per beat"
    eighth = beat // 2
    bars = len(chords)
    n = bars * 4 * beat
    lead, bass, perc, harm = new_buf(n), new_buf(n), new_buf(n), new_buf(n)
    rng = random.Random(seed)

    for b, (root, quality) in enumerate(chords):
        bar0 = b * 4 * beat
        # Melody.
        pos = 0.0
        for note, length in melody[b]:
            if m(note) is not None:
                dur = length * eighth / RATE
                s = tone(midi_hz(m(note)), dur * 0.85, "pulse", a=0.004, d=0.08, s=0.55, r=0.06, duty=lead_duty, vib=0.003 if length >= 2 else 0.0)
                mix_in(lead, bar0 + int(pos * eighth), s, 1.0, wrap=True)
                # Quiet echo an eighth later for width.
                mix_in(lead, bar0 + int((pos + 1.5) * eighth), s, 0.18, wrap=True)
            pos += length
        assert abs(pos - 8) < 1e-9, "bar %d of the melody is %s eighths long" % (b, pos)
        # Bass.
        r = m(root)
        for k, step in enumerate(bass_pattern):
            if step is None:
                continue
            s = tone(midi_hz(r + step), eighth / RATE * 0.8, "tri", a=0.003, d=0.05, s=0.8, r=0.03)
            mix_in(bass, bar0 + k * eighth, s, 1.0, wrap=True)
        # Soft sixteenth arpeggio of the chord, two octaves up.
        if arp:
            third = 3 if quality == "m" else 4
            notes = [r + 24, r + 24 + third, r + 31, r + 36]
            for k in range(16):
                s = tone(midi_hz(notes[k % 4]), eighth / 2 / RATE * 0.6, "pulse", a=0.002, d=0.04, s=0.3, r=0.02, duty=0.5)
                mix_in(harm, bar0 + k * eighth // 2, s, 1.0, wrap=True)
        # Drums.
        for k in range(16):
            hits = drums[k % len(drums)]
            at = bar0 + k * eighth // 2
            if "k" in hits:
                mix_in(perc, at, kick(), 1.0, wrap=True)
            if "s" in hits:
                mix_in(perc, at, snare(rng), 0.55, wrap=True)
            if "h" in hits:
                mix_in(perc, at, hat(rng), 0.22, wrap=True)
            if "o" in hits:
                mix_in(perc, at, hat(rng, length=0.12), 0.2, wrap=True)

    out = [lead[i] * lead_gain + bass[i] * bass_gain + perc[i] * 0.42 + harm[i] * 0.06 for i in range(n)]
    mean = sum(out) / n
    out = [v - mean for v in out]
    # Take the edge off the pulse lead; the filter runs over the loop twice so
    # its state at the loop point matches.
    lp = OnePole(6000.0)
    for v in out:
        lp(v)
    out = [lp(v) for v in out]
    return normalise(soft_clip(normalise(out, 1.0), 1.2), 0.85)


def music_menu():
    chords = [("C3", ""), ("A2", "m"), ("F2", ""), ("G2", ""), ("C3", ""), ("A2", "m"), ("F2", ""), ("G2", "")]
    melody = [
        [("E5", 1), ("G5", 1), ("C6", 2), ("B5", 1), ("G5", 1), ("E5", 2)],
        [("A5", 1), ("C6", 1), ("E6", 2), ("D6", 1), ("C6", 1), ("A5", 2)],
        [("F5", 1), ("A5", 1), ("C6", 2), ("A5", 1), ("C6", 1), ("D6", 2)],
        [("D6", 2), ("B5", 1), ("G5", 1), ("D6", 1), ("E6", 1), ("D6", 2)],
        [("E6", 1), ("D6", 1), ("C6", 2), ("G5", 2), ("E5", 2)],
        [("A5", 1), ("B5", 1), ("C6", 2), ("E6", 2), ("A5", 2)],
        [("F5", 1), ("A5", 1), ("C6", 1), ("F6", 1), ("E6", 2), ("C6", 2)],
        [("D6", 2), ("B5", 2), ("G5", 1), ("A5", 1), ("B5", 2)],
    ]
    bass = [0, None, 12, 0, 0, 12, 0, 7]
    drums = ["kh", "", "h", "", "sh", "", "h", "k", "kh", "", "h", "", "sh", "", "h", "o"]
    return render_song(126, chords, melody, bass, drums, 0.25, seed=21)


def music_game():
    chords = [("A2", "m"), ("F2", ""), ("C3", ""), ("G2", ""), ("A2", "m"), ("F2", ""), ("G2", ""), ("E2", "")]
    melody = [
        [("A5", 0.5), ("A5", 0.5), ("C6", 1), ("E6", 1), ("A6", 1), ("G6", 1), ("E6", 1), ("C6", 1), ("D6", 1)],
        [("C6", 1), ("A5", 1), ("F5", 1), ("A5", 1), ("C6", 2), ("F6", 2)],
        [("E6", 1), ("G6", 1), ("E6", 1), ("C6", 1), ("G5", 1), ("C6", 1), ("E6", 2)],
        [("D6", 1), ("B5", 1), ("G5", 1), ("B5", 1), ("D6", 1), ("G6", 1), ("D6", 2)],
        [("A6", 1), ("G6", 0.5), ("A6", 0.5), ("E6", 1), ("C6", 1), ("A5", 1), ("C6", 1), ("E6", 2)],
        [("F6", 1), ("E6", 1), ("C6", 1), ("A5", 1), ("F5", 1), ("A5", 1), ("C6", 2)],
        [("B5", 1), ("D6", 1), ("G6", 2), ("F6", 1), ("D6", 1), ("B5", 2)],
        [("G#5", 1), ("B5", 1), ("E6", 2), ("D6", 1), ("B5", 1), ("G#5", 2)],
    ]
    bass = [0, 0, 12, 0, 0, 12, 0, 12]
    drums = ["kh", "h", "oh", "h", "ksh", "h", "oh", "h", "kh", "h", "oh", "kh", "ksh", "h", "oh", "s"]
    return render_song(150, chords, melody, bass, drums, 0.125, seed=42, lead_gain=0.28)


SOUNDS = {
    "coin": sfx_coin,
    "click": sfx_click,
    "back": sfx_back,
    "engine_loop": sfx_engine_loop,
    "skid": sfx_skid,
    "crash": sfx_crash,
    "explosion": sfx_explosion,
    "beep": sfx_beep,
    "start": sfx_start,
    "warning": sfx_warning,
    "music_menu": music_menu,
    "music_game": music_game,
}


def render(name):
    return name, SOUNDS[name]()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "data", "sounds"))
    ap.add_argument("--only", nargs="*")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = ap.parse_args()
    unknown = set(args.only or []) - set(SOUNDS)
    if unknown:
        sys.exit("unknown sound(s): " + ", ".join(sorted(unknown)))
    names = [n for n in SOUNDS if not args.only or n in args.only]
    os.makedirs(args.out, exist_ok=True)
    if args.jobs > 1 and len(names) > 1:
        import multiprocessing

        with multiprocessing.Pool(min(args.jobs, len(names))) as pool:
            results = pool.map(render, names)
    else:
        results = [render(n) for n in names]
    for name, buf in results:
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, buf)
        print("%-12s %6.2f s %8d bytes" % (name, len(buf) / RATE, os.path.getsize(path)))


if __name__ == "__main__":
    main()
