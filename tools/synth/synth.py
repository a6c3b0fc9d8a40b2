#!/usr/bin/env python3
"""Clip synthesiser: writes the game's sound effects and its music, 16-bit mono, as Ogg Vorbis files.

Every clip is built from a recipe of oscillators, filtered noise and envelopes, with a fixed seed,
so running the tool again gives byte-identical files. Loops (engine, flight) are made seamless:
their tones complete whole cycles over the loop, and their noise is cross-faded end into start.
The content ships the clips as Ogg Vorbis (oggenc from Debian's vorbis-tools, quality 5, the music
3, a fixed stream serial: the same WAV gives the same bytes), a fifth of the WAV's size or less;
--wav keeps WAV.

    tools/synth/synth.py                      # every clip into the content folders
    tools/synth/synth.py --list               # the recipes and where they go
    tools/synth/synth.py --out /tmp/x coin_pickup explosion   # some clips into one folder
    tools/synth/synth.py --wav --out /tmp/x   # as WAV

Standard library only, and oggenc.
"""

from __future__ import annotations

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TAU = 2.0 * math.pi


# ----------------------------------------------------------------------------------------------
# Building blocks. A signal is a list of floats in -1..1 at RATE samples per second.


def count(seconds: float) -> int:
    return max(1, int(round(seconds * RATE)))


def silence(seconds: float) -> list[float]:
    return [0.0] * count(seconds)


def tone(freq, seconds: float, shape: str = "sine", phase: float = 0.0) -> list[float]:
    """An oscillator; `freq` is a number or a function of time in seconds (a glide)."""
    n = count(seconds)
    out = [0.0] * n
    p = phase
    for i in range(n):
        f = freq(i / RATE) if callable(freq) else freq
        p += f / RATE
        x = p - math.floor(p)
        if shape == "sine":
            out[i] = math.sin(TAU * x)
        elif shape == "square":
            out[i] = 1.0 if x < 0.5 else -1.0
        elif shape == "saw":
            out[i] = 2.0 * x - 1.0
        elif shape == "triangle":
            out[i] = 4.0 * abs(x - 0.5) - 1.0
        else:
            raise ValueError(f"unknown oscillator shape '{shape}'")
    return out


def noise(seconds: float, rng: random.Random) -> list[float]:
    return [rng.uniform(-1.0, 1.0) for _ in range(count(seconds))]


def lowpass(sig: list[float], cutoff) -> list[float]:
    """One-pole low-pass; `cutoff` in Hz, a number or a function of time."""
    out = [0.0] * len(sig)
    y = 0.0
    for i, x in enumerate(sig):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-TAU * max(1.0, c) / RATE)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(sig: list[float], cutoff: float) -> list[float]:
    low = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def bandpass(sig: list[float], centre: float, q: float = 2.0) -> list[float]:
    """A biquad band-pass (constant peak gain)."""
    w = TAU * centre / RATE
    alpha = math.sin(w) / (2.0 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w), 1.0 - alpha
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(sig)
    for i, x in enumerate(sig):
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def envelope(sig: list[float], attack: float, decay_rate: float) -> list[float]:
    """Linear attack over `attack` seconds, then exponential decay (per second)."""
    out = [0.0] * len(sig)
    for i, x in enumerate(sig):
        t = i / RATE
        g = t / attack if attack > 0 and t < attack else math.exp(-decay_rate * (t - attack))
        out[i] = x * g
    return out


def adsr(sig: list[float], attack: float, release: float) -> list[float]:
    """Linear fade in and out at the ends (no clicks)."""
    n = len(sig)
    a, r = count(attack), count(release)
    out = list(sig)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(r, n)):
        out[n - 1 - i] *= i / r
    return out


def gain(sig: list[float], g: float) -> list[float]:
    return [x * g for x in sig]


def mix(*sigs: list[float]) -> list[float]:
    n = max(len(s) for s in sigs)
    out = [0.0] * n
    for s in sigs:
        for i, x in enumerate(s):
            out[i] += x
    return out


def place(sig: list[float], at: float, total: list[float]) -> None:
    """Adds `sig` into `total` starting `at` seconds in."""
    start = count(at) if at > 0 else 0
    for i, x in enumerate(sig):
        if start + i < len(total):
            total[start + i] += x


def normalise(sig: list[float], peak: float = 0.89) -> list[float]:
    top = max((abs(x) for x in sig), default=0.0)
    return [x * peak / top for x in sig] if top > 0 else sig


def soft_clip(sig: list[float], drive: float = 1.5) -> list[float]:
    return [math.tanh(drive * x) / math.tanh(drive) for x in sig]


def seamless(sig: list[float], fade: float) -> list[float]:
    """A loop of len(sig) - fade samples: the tail is cross-faded into the head, so the end runs
    straight on into the start."""
    f = count(fade)
    n = len(sig) - f
    if n <= f:
        raise ValueError("a seamless loop needs more than twice its fade")
    out = sig[:n]
    for i in range(f):
        t = i / f
        out[i] = sig[i] * math.sqrt(t) + sig[n + i] * math.sqrt(1.0 - t)
    return out


def cycles(freq: float, seconds: float) -> float:
    """The nearest frequency that completes a whole number of cycles in `seconds`."""
    return max(1, round(freq * seconds)) / seconds


# ----------------------------------------------------------------------------------------------
# Recipes. Each returns the finished signal.


def explosion(rng: random.Random) -> list[float]:
    length = 1.6
    # A low thump whose pitch falls, a bright crack, and a rumble of darkening noise.
    thump = envelope(tone(lambda t: 30.0 + 70.0 * math.exp(-t * 9.0), length), 0.004, 4.5)
    crack = envelope(highpass(noise(0.25, rng), 1800.0), 0.001, 28.0)
    rumble = envelope(lowpass(noise(length, rng), lambda t: 3200.0 * math.exp(-t * 2.8) + 120.0),
                      0.01, 2.4)
    debris = silence(length)
    for _ in range(9):
        at = rng.uniform(0.15, 1.1)
        place(envelope(bandpass(noise(0.12, rng), rng.uniform(900, 2600), 6.0), 0.001, 40.0), at, debris)
    out = mix(gain(thump, 0.9), gain(crack, 0.45), gain(rumble, 1.2), gain(debris, 0.8))
    return adsr(normalise(soft_clip(normalise(out), 1.8)), 0.002, 0.08)


def engine_cycle(rpm_hz: float, seconds: float) -> list[float]:
    """One stretch of engine sound at a steady firing rate; every part completes whole cycles."""
    f = cycles(rpm_hz, seconds)
    body = mix(gain(tone(f, seconds, "saw"), 0.5), gain(tone(2 * f, seconds, "sine"), 0.35),
               gain(tone(3 * f, seconds, "triangle"), 0.2), gain(tone(f / 2, seconds, "sine"), 0.4))
    # Firing pulses: the level swells once per cycle.
    pulse = tone(f, seconds, "sine", phase=0.25)
    body = [x * (0.75 + 0.25 * p) for x, p in zip(body, pulse)]
    # Filter two periods and keep the second, so the filter's state at the start is the one it
    # has at the end.
    return lowpass(body + body, 1400.0)[len(body):]


def engine_loop(rng: random.Random) -> list[float]:
    length, fade = 1.0, 0.25
    # The firing tones complete whole cycles over the loop; only the rough noise needs a cross-fade.
    steady = engine_cycle(48.0, length)
    rough = seamless(gain(lowpass(noise(length + fade, rng), 500.0), 0.6), fade)
    return normalise(mix(steady, rough), 0.8)


def engine_start(rng: random.Random) -> list[float]:
    # A starter motor cranking, a catch, and the engine revving up to the idle of engine_loop.
    crank_len, rev_len = 0.55, 1.05
    crank = silence(crank_len)
    t = 0.0
    while t < crank_len - 0.05:
        place(envelope(lowpass(noise(0.06, rng), 900.0), 0.003, 45.0), t, crank)
        place(envelope(tone(95.0, 0.06, "square"), 0.002, 50.0), t, crank)
        t += 0.085 - 0.03 * (t / crank_len)
    crank = gain(crank, 0.55)
    rev = tone(lambda t: 48.0 + 55.0 * math.sin(math.pi * min(1.0, t / 0.55)) * math.exp(-t * 1.2) +
               8.0 * t, rev_len, "saw")
    rev = mix(rev, gain(tone(lambda t: 24.0 + 20.0 * math.exp(-t * 2.0), rev_len, "sine"), 0.6))
    rev = lowpass(rev, lambda t: 900.0 + 900.0 * math.exp(-t * 2.0))
    rev = adsr(rev, 0.03, 0.2)
    out = crank + rev
    return adsr(normalise(soft_clip(normalise(out), 1.3), 0.85), 0.005, 0.1)


def flight_loop(rng: random.Random) -> list[float]:
    length, fade = 1.5, 0.4
    # Wind over wings: band-passed noise with a slow swell, and a propeller hum.
    wind = bandpass(noise(length + fade, rng), 700.0, 0.8)
    wind = mix(gain(wind, 0.8), gain(lowpass(noise(length + fade, rng), 250.0), 1.5))
    wind = seamless(wind, fade)
    swell = tone(cycles(2.0, length), length, "sine")
    wind = [x * (0.75 + 0.25 * s) for x, s in zip(wind, swell)]
    hum_f = cycles(110.0, length)
    hum = mix(tone(hum_f, length, "triangle"), gain(tone(2 * hum_f, length, "sine"), 0.3))
    chop = tone(cycles(18.0, length), length, "sine")
    hum = [x * (0.6 + 0.4 * c) for x, c in zip(hum, chop)]
    return normalise(mix(wind, gain(hum, 0.35)), 0.75)


def destruction(rng: random.Random) -> list[float]:
    length = 1.8
    # Metal crumpling: a heavy hit, inharmonic clangs, scraping and glass.
    hit = envelope(lowpass(noise(length, rng), lambda t: 2500.0 * math.exp(-t * 4.0) + 150.0), 0.002, 3.0)
    clang = silence(length)
    for f, d in ((173.0, 5.0), (411.0, 7.0), (689.0, 9.0), (1033.0, 12.0)):
        clang = mix(clang, gain(envelope(tone(f, length), 0.001, d), 0.25))
    scrape = envelope(bandpass(noise(length, rng), 1500.0, 3.0), 0.25, 2.0)
    glass = silence(length)
    for _ in range(14):
        place(envelope(tone(rng.uniform(3000, 5200), 0.08), 0.0005, 60.0), rng.uniform(0.05, 0.6), glass)
    out = mix(gain(hit, 1.2), clang, gain(scrape, 0.35), gain(glass, 0.2))
    return adsr(normalise(soft_clip(normalise(out), 1.6)), 0.002, 0.1)


def won_jingle(rng: random.Random) -> list[float]:
    del rng
    # A rising major arpeggio and a held chord: C5 E5 G5 C6, then C-E-G together.
    notes = [(523.25, 0.0, 0.16), (659.25, 0.14, 0.16), (783.99, 0.28, 0.16), (1046.5, 0.42, 0.7)]
    total = silence(1.5)
    for f, at, d in notes:
        voice = mix(tone(f, d, "square"), gain(tone(f * 2, d, "sine"), 0.3))
        place(gain(envelope(lowpass(voice, 3500.0), 0.005, 3.0), 0.35), at, total)
    for f in (523.25, 659.25, 783.99):
        place(gain(envelope(tone(f, 0.9, "triangle"), 0.02, 2.6), 0.3), 0.56, total)
    return adsr(normalise(total, 0.8), 0.002, 0.15)


def coin_pickup(rng: random.Random) -> list[float]:
    del rng
    # Two bright notes, the second a fourth up: B5 then E6.
    total = silence(0.3)
    place(gain(envelope(tone(987.77, 0.08, "square"), 0.002, 18.0), 0.5), 0.0, total)
    place(gain(envelope(tone(1318.5, 0.22, "square"), 0.002, 12.0), 0.5), 0.07, total)
    return adsr(normalise(lowpass(total, 6000.0), 0.7), 0.001, 0.03)


def button_click(rng: random.Random) -> list[float]:
    # A short tick: a clicked noise edge and a tiny high tone.
    tick = envelope(highpass(noise(0.05, rng), 2000.0), 0.0005, 120.0)
    ping = envelope(tone(1800.0, 0.05), 0.0005, 90.0)
    return adsr(normalise(mix(tick, gain(ping, 0.6)), 0.6), 0.0005, 0.005)


def gun_shot(rng: random.Random, length: float, body_hz: float) -> list[float]:
    """One report: a noise crack, a short low body and a little ring."""
    crack = envelope(highpass(noise(length, rng), 1400.0), 0.0005, 55.0)
    body = envelope(lowpass(noise(length, rng), 900.0), 0.001, 30.0)
    thump = envelope(tone(lambda t: body_hz * (1.0 + 1.5 * math.exp(-t * 60.0)), length), 0.001, 38.0)
    return mix(gain(crack, 0.7), gain(body, 1.1), gain(thump, 0.8))


def gun_volley(rng: random.Random) -> list[float]:
    # Two barrels a few milliseconds apart: a heavy double report.
    total = silence(0.35)
    place(gun_shot(rng, 0.3, 110.0), 0.0, total)
    place(gain(gun_shot(rng, 0.3, 95.0), 0.85), 0.035, total)
    return adsr(normalise(soft_clip(normalise(total), 1.4), 0.85), 0.0005, 0.04)


def gunfire_loop(rng: random.Random) -> list[float]:
    length, fade = 0.8, 0.1
    # Rapid fire, ten reports a second over the loop, with a mechanical rattle under them.
    total = silence(length + fade)
    for i in range(9):
        place(gain(gun_shot(rng, 0.09, rng.uniform(120.0, 140.0)), rng.uniform(0.8, 1.0)), i * (length / 8), total)
    rattle = bandpass(noise(length + fade, rng), 2400.0, 4.0)
    total = seamless(mix(total, gain(rattle, 0.12)), fade)
    return normalise(soft_clip(normalise(total), 1.3), 0.8)


def rotator_gun(rng: random.Random) -> list[float]:
    length, fade = 0.6, 0.1
    # A spinning barrel: a motor whine with a fast buzz of shots (twenty a second).
    whine_f = cycles(340.0, length)
    whine = mix(tone(whine_f, length, "saw"), gain(tone(2 * whine_f, length, "sine"), 0.4))
    whine = lowpass(whine, 2200.0)
    shots = silence(length + fade)
    for i in range(14):
        place(gain(gun_shot(rng, 0.05, 160.0), 0.8), i * (length / 12), shots)
    shots = seamless(shots, fade)
    return normalise(mix(gain(whine, 0.18), shots), 0.8)


def missile_start(rng: random.Random) -> list[float]:
    # The rocket motor lighting: a pop, then a rising hiss.
    length = 0.9
    pop = envelope(lowpass(noise(0.15, rng), 1200.0), 0.001, 35.0)
    hiss = bandpass(noise(length, rng), 2000.0, 0.7)
    rise = [min(1.0, i / (0.3 * RATE)) * math.exp(-max(0.0, i / RATE - 0.5) * 6.0) for i in range(len(hiss))]
    hiss = [x * r for x, r in zip(hiss, rise)]
    total = silence(length)
    place(gain(pop, 1.2), 0.0, total)
    total = mix(total, gain(hiss, 0.8))
    return adsr(normalise(total, 0.8), 0.001, 0.08)


def missile_launch(rng: random.Random) -> list[float]:
    # The boost as the rocket leaves the rack: a roaring whoosh whose pitch climbs and fades.
    length = 1.2
    roar = lowpass(noise(length, rng), lambda t: 600.0 + 2600.0 * min(1.0, t * 2.5))
    whistle = tone(lambda t: 500.0 + 900.0 * t, length, "sine")
    total = mix(gain(roar, 1.2), gain(whistle, 0.15))
    return adsr(normalise(envelope(total, 0.04, 2.2), 0.85), 0.002, 0.15)


RECIPES = {
    "explosion": (explosion, "a blast: thump, crack and rumble"),
    "engine_start": (engine_start, "the starter cranking, then the engine catching and revving"),
    "engine_loop": (engine_loop, "the engine at idle; loops seamlessly"),
    "flight_loop": (flight_loop, "wind and propeller while flying; loops seamlessly"),
    "destruction": (destruction, "the car crumpling when it is destroyed"),
    "won_jingle": (won_jingle, "a short fanfare for a won level"),
    "coin_pickup": (coin_pickup, "one coin collected"),
    "button_click": (button_click, "a widget button pressed"),
    "gun_volley": (gun_volley, "one volley of a pair of fixed barrels"),
    "gunfire_loop": (gunfire_loop, "a group of guns firing; loops seamlessly"),
    "rotator_gun": (rotator_gun, "a rotating gun spinning and firing; loops seamlessly"),
    "missile_start": (missile_start, "a rocket motor lighting in its rack"),
    "missile_launch": (missile_launch, "a rocket boosting away to track its target"),
}


# Car gifts: one clip each, played when the gift appears on the car.


def gift_boost(rng: random.Random) -> list[float]:
    length = 1.3
    # A rising whoosh over a sweeping saw: the car kicking into top speed.
    whoosh = bandpass(noise(length, rng), 900.0, 0.9)
    whoosh = [x * min(1.0, t / (0.6 * RATE)) for t, x in enumerate(whoosh)]
    sweep = lowpass(tone(lambda t: 120.0 + 520.0 * (t / length) ** 1.6, length, "saw"), 2400.0)
    sub = envelope(tone(lambda t: 55.0 + 40.0 * t, length), 0.01, 1.2)
    out = mix(gain(whoosh, 1.1), gain(sweep, 0.35), gain(sub, 0.5))
    return adsr(normalise(soft_clip(normalise(out), 1.4), 0.85), 0.01, 0.25)


def gift_wings(rng: random.Random) -> list[float]:
    length = 1.4
    # Wings snapping open (three beats of air, each a little higher) and a lift of wind.
    total = silence(length)
    for i, at in enumerate((0.0, 0.22, 0.44)):
        beat = envelope(bandpass(noise(0.2, rng), 400.0 + 180.0 * i, 1.4), 0.02, 14.0)
        place(gain(beat, 1.0), at, total)
        place(gain(envelope(tone(90.0 + 30.0 * i, 0.15), 0.005, 20.0), 0.5), at, total)
    lift = bandpass(noise(length, rng), 1200.0, 0.7)
    lift = [x * min(1.0, t / (0.9 * RATE)) for t, x in enumerate(lift)]
    out = mix(total, gain(lift, 0.5))
    return adsr(normalise(out, 0.85), 0.005, 0.3)


def gift_missile(rng: random.Random) -> list[float]:
    length = 1.2
    # A rack arming: latches clacking into place and a lock-on beep rising twice.
    total = silence(length)
    for at in (0.0, 0.11, 0.22, 0.33):
        place(envelope(highpass(noise(0.05, rng), 1500.0), 0.0005, 70.0), at, total)
        place(gain(envelope(tone(240.0, 0.05, "square"), 0.001, 60.0), 0.4), at, total)
    for at, f in ((0.55, 1320.0), (0.8, 1760.0)):
        place(gain(envelope(tone(f, 0.16, "square"), 0.003, 10.0), 0.35), at, total)
    return adsr(normalise(lowpass(total, 7000.0), 0.8), 0.001, 0.08)


def gift_guns(rng: random.Random) -> list[float]:
    length = 1.1
    # Guns swinging out: a servo whirr rising, then two heavy cocking clacks.
    whirr = tone(lambda t: 180.0 + 260.0 * min(1.0, t / 0.6), length, "saw")
    whirr = [x * (0.6 + 0.4 * math.sin(TAU * 34.0 * i / RATE)) for i, x in enumerate(whirr)]
    whirr = envelope(lowpass(whirr, 1600.0), 0.05, 2.5)
    total = silence(length)
    for at in (0.6, 0.78):
        place(envelope(lowpass(noise(0.08, rng), 2600.0), 0.0005, 45.0), at, total)
        place(gain(envelope(tone(130.0, 0.1, "square"), 0.001, 35.0), 0.6), at, total)
    out = mix(gain(whirr, 0.5), total)
    return adsr(normalise(soft_clip(normalise(out), 1.3), 0.85), 0.005, 0.1)


RECIPES.update({
    "gift_boost": (gift_boost, "a speed gift appearing: a rising whoosh"),
    "gift_wings": (gift_wings, "wings unfolding: beats of air and a lift of wind"),
    "gift_missile": (gift_missile, "a rocket rack arming: latches and a lock-on beep"),
    "gift_guns": (gift_guns, "guns swinging out: a servo whirr and two cocking clacks"),
})


# Events of the run and the shop: short cues that tell the player something happened.


def hit_taken(rng: random.Random) -> list[float]:
    length = 0.4
    # A dull body blow: a low knock whose pitch drops, a crunch of dark noise and a short rattle.
    knock = envelope(tone(lambda t: 70.0 + 90.0 * math.exp(-t * 30.0), length, "triangle"), 0.002, 11.0)
    crunch = envelope(lowpass(noise(length, rng), lambda t: 2200.0 * math.exp(-t * 9.0) + 200.0), 0.001, 14.0)
    rattle = envelope(bandpass(noise(length, rng), 1300.0, 5.0), 0.01, 20.0)
    out = mix(gain(knock, 0.9), gain(crunch, 1.0), gain(rattle, 0.5))
    return adsr(normalise(soft_clip(normalise(out), 1.6), 0.8), 0.001, 0.05)


def lane_change(rng: random.Random) -> list[float]:
    length = 0.2
    # A quick, quiet swish of air as the car slips over a lane: noise opening up and closing.
    swish = lowpass(highpass(noise(length, rng), 500.0), lambda t: 900.0 + 4000.0 * math.sin(math.pi * t / length))
    shape = [math.sin(math.pi * i / len(swish)) ** 2 for i in range(len(swish))]
    return adsr(normalise([x * g for x, g in zip(swish, shape)], 0.45), 0.002, 0.02)


def revive(rng: random.Random) -> list[float]:
    # Back on the road: a rising sweep and an upward arpeggio that ends on a bright held note.
    total = silence(1.1)
    sweep = envelope(lowpass(tone(lambda t: 200.0 + 700.0 * min(1.0, t / 0.5), 0.55, "saw"), 1800.0), 0.05, 3.0)
    place(gain(sweep, 0.3), 0.0, total)
    for i, f in enumerate((392.0, 523.25, 659.25, 783.99, 1046.5)):
        d = 0.5 if i == 4 else 0.14
        voice = mix(tone(f, d, "triangle"), gain(tone(2 * f, d, "sine"), 0.3))
        place(gain(envelope(voice, 0.004, 4.0 if i == 4 else 12.0), 0.4), 0.08 + i * 0.09, total)
    for _ in range(8):
        place(gain(envelope(tone(rng.uniform(2600, 4200), 0.12), 0.001, 35.0), 0.1), rng.uniform(0.4, 0.8), total)
    return adsr(normalise(total, 0.8), 0.002, 0.15)


def purchase(rng: random.Random) -> list[float]:
    # Bought: a drawer's clack, then two bright coin rings a fifth apart.
    total = silence(0.75)
    place(envelope(lowpass(noise(0.06, rng), 2500.0), 0.0005, 60.0), 0.0, total)
    for at, f in ((0.05, 1567.98), (0.14, 2349.3)):
        ring = mix(tone(f, 0.55, "sine"), gain(tone(f * 2.76, 0.55, "sine"), 0.35), gain(tone(f * 5.4, 0.2), 0.12))
        place(gain(envelope(ring, 0.001, 7.0), 0.5), at, total)
    return adsr(normalise(total, 0.75), 0.001, 0.08)


def purchase_refused(rng: random.Random) -> list[float]:
    del rng
    # Not enough coins: two short low buzzes, the second lower.
    total = silence(0.42)
    for at, f in ((0.0, 233.08), (0.17, 174.61)):
        buzz = lowpass(mix(tone(f, 0.14, "square"), gain(tone(f * 1.01, 0.14, "saw"), 0.5)), 1600.0)
        place(gain(adsr(buzz, 0.005, 0.03), 0.5), at, total)
    return adsr(normalise(total, 0.6), 0.001, 0.03)


def gift_ready(rng: random.Random) -> list[float]:
    # The gift bar full: a fast upward shimmer over a soft swell.
    total = silence(0.8)
    for i, f in enumerate((880.0, 1108.73, 1318.51, 1760.0, 2217.46)):
        place(gain(envelope(mix(tone(f, 0.3, "triangle"), gain(tone(2 * f, 0.3), 0.2)), 0.002, 10.0), 0.35),
              i * 0.055, total)
    swell = envelope(bandpass(noise(0.8, rng), 3000.0, 1.0), 0.25, 5.0)
    return adsr(normalise(mix(total, gain(swell, 0.25)), 0.7), 0.002, 0.1)


RECIPES.update({
    "hit_taken": (hit_taken, "the car taking a hit: a knock, a crunch and a rattle"),
    "lane_change": (lane_change, "a quiet swish as the car changes lane"),
    "revive": (revive, "the car back on the road: a sweep and a rising arpeggio"),
    "purchase": (purchase, "a purchase in the shop: a clack and two coin rings"),
    "purchase_refused": (purchase_refused, "a purchase refused for want of coins: two low buzzes"),
    "gift_ready": (gift_ready, "the gift bar full: an upward shimmer"),
})


# ----------------------------------------------------------------------------------------------
# Music and the finish. The music loop is built bar by bar on a grid; every note is added into the
# loop wrapped round its end, so tails that run past the end sound at the start and the loop has
# no seam.


def place_wrapped(sig: list[float], at: float, total: list[float]) -> None:
    start = count(at) if at > 0 else 0
    n = len(total)
    for i, x in enumerate(sig):
        total[(start + i) % n] += x


def kick() -> list[float]:
    body = tone(lambda t: 40.0 + 90.0 * math.exp(-t * 28.0), 0.3)
    return envelope(body, 0.001, 11.0)


def hat(rng: random.Random, length: float) -> list[float]:
    return envelope(highpass(noise(length, rng), 6500.0), 0.0005, 55.0)


def snare(rng: random.Random) -> list[float]:
    crack = envelope(bandpass(noise(0.25, rng), 1800.0, 0.8), 0.001, 18.0)
    body = envelope(tone(190.0, 0.12, "triangle"), 0.001, 30.0)
    return mix(crack, gain(body, 0.5))


# The driving music: 32 bars at 124 beats a minute in A minor (about 62 s), in sections that differ
# in harmony, rhythm and lead, so a long level does not hear the same few bars over and over:
#   intro      4 bars  Am F C G      bass and hats only, the kick coming in on the last bar
#   verse      8 bars  Am F C G      the full beat, the bass in eighths and the plucked arpeggio
#   chorus     8 bars  F G Am Am / F G E E   a lead melody over the beat, open hats
#   breakdown  4 bars  Dm Am Dm E    no kick: a held pad, a sparse bass and the arpeggio an octave up
#   finale     8 bars  Am F C G      the full beat, the arpeggio and the lead's answer
# The lead is drawn once from the clip's seed, so the tool gives the same notes on every run.

A2, B2, C3, D3, E3, F2, G2 = 110.0, 123.47, 130.81, 146.83, 164.81, 87.31, 98.0
CHORDS = {
    "Am": (A2, (220.0, 261.63, 329.63)),
    "F": (F2, (174.61, 220.0, 261.63)),
    "C": (C3, (261.63, 329.63, 392.0)),
    "G": (G2, (196.0, 246.94, 293.66)),
    "Dm": (D3 / 2, (146.83, 174.61, 220.0)),
    "E": (E3 / 2, (164.81, 207.65, 246.94)),
}
# Section name, its chords bar by bar, and which parts play.
SECTIONS = [
    ("intro", ["Am", "F", "C", "G"], {"bass", "hats", "kick_last"}),
    ("verse", ["Am", "F", "C", "G"] * 2, {"bass", "hats", "kick", "snare", "arp"}),
    ("chorus", ["F", "G", "Am", "Am", "F", "G", "E", "E"], {"bass", "open_hats", "kick", "snare", "lead"}),
    ("breakdown", ["Dm", "Am", "Dm", "E"], {"sparse_bass", "pad", "high_arp"}),
    ("finale", ["Am", "F", "C", "G"] * 2, {"bass", "hats", "kick", "snare", "arp", "answer"}),
]
# The notes the lead picks from (A minor pentatonic over two octaves).
LEAD_SCALE = [440.0, 523.25, 587.33, 659.25, 783.99, 880.0, 1046.5, 1174.66]


def music_loop(rng: random.Random) -> list[float]:
    beat = 60.0 / 124.0
    bars = sum(len(chords) for _, chords, _ in SECTIONS)
    total = silence(bars * 4 * beat)
    # One lead phrase of two bars (eighth-note steps; None rests), drawn once, and its answer.
    phrase = []
    at = 3
    for i in range(16):
        if i % 4 == 3 and rng.random() < 0.5:
            phrase.append(None)
            continue
        at = max(0, min(len(LEAD_SCALE) - 1, at + rng.choice((-2, -1, -1, 1, 1, 2))))
        phrase.append(at)
    answer = [None if n is None else max(0, n - 2) for n in reversed(phrase)]

    def lead(notes, t0, level):
        for i, n in enumerate(notes):
            if n is None:
                continue
            f = LEAD_SCALE[n]
            d = beat * 0.45
            voice = mix(tone(f, d, "square"), gain(tone(f * 1.005, d, "saw"), 0.5))
            place_wrapped(gain(envelope(lowpass(voice, 2800.0), 0.006, 6.0), level), t0 + i * beat / 2, total)

    bar = 0
    for _, chords, parts in SECTIONS:
        for k, name in enumerate(chords):
            root, chord = CHORDS[name]
            t0 = bar * 4 * beat
            last = k == len(chords) - 1
            if "bass" in parts:
                for i in range(8):
                    f = root * (2.0 if i % 4 == 3 else 1.0)
                    note = lowpass(tone(f, beat * 0.45, "saw"), 900.0)
                    place_wrapped(gain(envelope(note, 0.004, 7.0), 0.32), t0 + i * beat / 2, total)
            if "sparse_bass" in parts:
                for i in (0, 3):
                    note = lowpass(tone(root, beat * 1.2, "saw"), 600.0)
                    place_wrapped(gain(envelope(note, 0.01, 2.5), 0.3), t0 + i * beat, total)
            for b in range(4):
                if "kick" in parts or ("kick_last" in parts and last):
                    place_wrapped(gain(kick(), 0.55), t0 + b * beat, total)
                if "hats" in parts:
                    place_wrapped(gain(hat(rng, 0.06), 0.12), t0 + b * beat + beat / 2, total)
                if "open_hats" in parts:
                    place_wrapped(gain(hat(rng, 0.2), 0.1), t0 + b * beat + beat / 2, total)
                    place_wrapped(gain(hat(rng, 0.04), 0.07), t0 + b * beat + beat / 4, total)
                if "snare" in parts and b % 2 == 1:
                    place_wrapped(gain(snare(rng), 0.3), t0 + b * beat, total)
            if "snare" in parts and last:  # a fill into the next section
                for i in range(4):
                    place_wrapped(gain(snare(rng), 0.12 + 0.04 * i), t0 + 3 * beat + i * beat / 4, total)
            if "arp" in parts or "high_arp" in parts:
                octave = 4 if "high_arp" in parts else 2
                arp = list(chord) + [chord[1] * 2]
                for i in range(16):
                    f = arp[i % 4] * octave
                    pluck = mix(tone(f, beat * 0.5, "triangle"), gain(tone(f * 2, beat * 0.5), 0.25))
                    level = 0.12 if octave == 2 else 0.07
                    place_wrapped(gain(envelope(pluck, 0.003, 9.0), level), t0 + i * beat / 4, total)
            if "pad" in parts:
                for f in chord:
                    pad = lowpass(mix(tone(f, 4 * beat, "saw"), gain(tone(f * 1.006, 4 * beat, "saw"), 0.8)), 1200.0)
                    place_wrapped(gain(adsr(pad, 0.4, 0.5), 0.06), t0, total)
            if "lead" in parts and k % 2 == 0:
                lead(phrase, t0, 0.13)
            if "answer" in parts and k % 4 == 2:
                lead(answer, t0, 0.1)
            bar += 1
    return normalise(soft_clip(normalise(total, 0.9), 1.2), 0.7)


def level_fanfare(rng: random.Random) -> list[float]:
    # A brass-like call over a cymbal swell: G4 C5 E5 G5, a held C major chord and a sparkle.
    total = silence(2.4)
    calls = [(392.0, 0.0, 0.14), (523.25, 0.12, 0.14), (659.25, 0.24, 0.14), (783.99, 0.36, 0.3),
             (659.25, 0.62, 0.12), (783.99, 0.72, 1.3)]
    for f, at, d in calls:
        voice = mix(tone(f, d + 0.2, "saw"), gain(tone(f * 1.005, d + 0.2, "saw"), 0.7), gain(tone(f / 2, d + 0.2, "square"), 0.25))
        place(gain(envelope(lowpass(voice, 2600.0), 0.02, 2.2), 0.3), at, total)
    for f in (261.63, 329.63, 392.0, 523.25):
        place(gain(envelope(lowpass(tone(f, 1.6, "saw"), 1800.0), 0.05, 1.6), 0.16), 0.72, total)
    swell = envelope(highpass(noise(1.6, rng), 5000.0), 0.5, 2.0)
    place(gain(swell, 0.18), 0.4, total)
    for i in range(10):
        place(gain(envelope(tone(rng.uniform(2500, 4200), 0.15), 0.001, 30.0), 0.12), 0.75 + i * 0.08, total)
    return adsr(normalise(soft_clip(normalise(total), 1.3), 0.85), 0.002, 0.2)


RECIPES.update({
    "music_loop": (music_loop, "the driving music: 32 bars in five sections (about a minute) that loop seamlessly"),
    "level_fanfare": (level_fanfare, "the finish: a brass call, a held chord and a sparkle"),
})

# Where each clip goes by default, as resource folders under the content folder.
DEFAULT_PLAN = [(name, "LandGame/audio") for name in RECIPES] + [("explosion", "LandGame/explosions")]


# ----------------------------------------------------------------------------------------------


def write_wav(path: str, sig: list[float]) -> int:
    frames = bytearray()
    for x in sig:
        v = int(round(max(-1.0, min(1.0, x)) * 32767.0))
        frames += struct.pack("<h", v)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return os.path.getsize(path)


OGG_QUALITY = "5"
# The minute of music is the one long clip: a lower quality keeps the download small (about 350 KB).
OGG_QUALITY_OF = {"music_loop": "3"}


def write_ogg(path: str, sig: list[float], quality: str = OGG_QUALITY) -> int:
    oggenc = shutil.which("oggenc")
    if oggenc is None:
        raise SystemExit("tools/synth/synth.py: needs oggenc (apt-get install vorbis-tools), or use --wav")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "clip.wav")
        write_wav(wav, sig)
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        subprocess.run([oggenc, "--quiet", "--quality", quality, "--serial", "1", "--output", path, wav],
                       check=True)
    return os.path.getsize(path)


def render(name: str) -> list[float]:
    recipe, _ = RECIPES[name]
    # One seed per clip, derived from its name, so each clip is repeatable on its own.
    seed = sum((i + 1) * ord(c) for i, c in enumerate(name))
    return recipe(random.Random(seed))


def main(argv: list[str]) -> int:
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("clips", nargs="*", help="clip names (default: all, into the content folders)")
    parser.add_argument("--content", default=os.path.normpath(os.path.join(here, "..", "..", "content")),
                        help="the content folder (default: the repository's)")
    parser.add_argument("--out", help="write the named clips into this folder instead")
    parser.add_argument("--list", action="store_true", help="list the recipes and exit")
    parser.add_argument("--wav", action="store_true", help="write WAV files instead of Ogg Vorbis")
    args = parser.parse_args(argv)

    if args.list:
        for name, (_, what) in RECIPES.items():
            places = [folder for n, folder in DEFAULT_PLAN if n == name]
            print(f"{name:14} {what}  ->  {', '.join(places)}")
        return 0

    unknown = [c for c in args.clips if c not in RECIPES]
    if unknown:
        print(f"unknown clip(s): {', '.join(unknown)}; known: {', '.join(RECIPES)}", file=sys.stderr)
        return 2

    if args.out:
        plan = [(c, None) for c in (args.clips or list(RECIPES))]
    else:
        plan = [(n, f) for n, f in DEFAULT_PLAN if not args.clips or n in args.clips]

    rendered: dict[str, list[float]] = {}
    for name, folder in plan:
        if name not in rendered:
            rendered[name] = render(name)
        extension = ".wav" if args.wav else ".ogg"
        target = os.path.join(args.out, name + extension) if args.out else \
            os.path.join(args.content, folder, name + extension)
        if args.wav:
            size = write_wav(target, rendered[name])
        else:
            size = write_ogg(target, rendered[name], OGG_QUALITY_OF.get(name, OGG_QUALITY))
        seconds = len(rendered[name]) / RATE
        print(f"{target}: {seconds:.2f} s, {size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
