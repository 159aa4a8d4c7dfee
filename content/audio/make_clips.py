#!/usr/bin/env python3
"""Writes the game's small sound clips (16-bit mono PCM WAVE files) into this folder.

The clips are synthesised, so the same script always writes the same bytes:
  click.wav            a short tick for buttons
  coin.wav             two rising notes for cash
  whoosh.wav           filtered noise that swells and fades
  background_loop.wav  a soft chord that loops without a seam
  boom.wav             a low rumble of noise with a thump, for an explosion
Run: python3 content/audio/make_clips.py
"""
import math
import os
import random
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, rate, samples):
    frames = b"".join(
        struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples
    )
    with wave.open(os.path.join(HERE, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def click(rate=11025, seconds=0.03):
    n = int(rate * seconds)
    return [math.sin(2 * math.pi * 2200 * i / rate) * math.exp(-i / (n / 6)) * 0.6 for i in range(n)]


def coin(rate=11025, seconds=0.18):
    n = int(rate * seconds)
    half = n // 3
    out = []
    for i in range(n):
        f = 988 if i < half else 1319
        t = i if i < half else i - half
        env = math.exp(-t / (rate * 0.06))
        out.append(math.sin(2 * math.pi * f * i / rate) * env * 0.5)
    return out


def whoosh(rate=11025, seconds=0.3):
    rng = random.Random(7)
    n = int(rate * seconds)
    out, low = [], 0.0
    for i in range(n):
        # A one-pole low-pass whose cutoff sweeps up and down with the swell.
        swell = math.sin(math.pi * i / n)
        alpha = 0.05 + 0.25 * swell
        low += alpha * (rng.uniform(-1, 1) - low)
        out.append(low * swell * 1.2)
    return out


def boom(rate=11025, seconds=0.8):
    rng = random.Random(11)
    n = int(rate * seconds)
    out, low = [], 0.0
    for i in range(n):
        t = i / rate
        # Low-passed noise that fades slowly, over a falling sine thump.
        low += 0.08 * (rng.uniform(-1, 1) - low)
        env = math.exp(-t / 0.25)
        thump = math.sin(2 * math.pi * (70 - 40 * t) * t) * math.exp(-t / 0.12)
        out.append((low * 2.2 + thump * 0.6) * env)
    return out


def background_loop(rate=8000, seconds=0.5):
    n = int(rate * seconds)
    # Whole numbers of cycles in the clip, so its end meets its start.
    cycles = (110, 138, 165)
    return [sum(math.sin(2 * math.pi * c * i / n) for c in cycles) / len(cycles) * 0.3 for i in range(n)]


if __name__ == "__main__":
    write("click.wav", 11025, click())
    write("coin.wav", 11025, coin())
    write("whoosh.wav", 11025, whoosh())
    write("background_loop.wav", 8000, background_loop())
    write("boom.wav", 11025, boom())
