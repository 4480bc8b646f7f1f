#!/usr/bin/env python3
"""Checks that a recording holds a sequence of tones and rests.

usage: wav_tones.py FILE STEP...

FILE is a 16-bit PCM WAV file (what tools/qemurun --wav writes); each STEP
is HZ:SECONDS, a tone, or rest:SECONDS.  The recording is taken from its
first sound on and cut into sounds and silences; there must be as many as
there are steps, in the same order, each lasting its SECONDS within
--slack, and each tone's spectral peak (a Hann-windowed FFT of its middle,
the peak refined between bins) within --pitch of its HZ.  With --fundamental, a tone's pitch is its
lowest strong line instead (the first spectral peak at least a fifth of
the strongest): an FM note's harmonics may outweigh it.  Prints a line a
step; exits 1 when any does not hold, 2 on bad input.  Standard library
only.
"""

import argparse
import array
import cmath
import math
import sys
import wave

# A sample this far from zero is sound; a run of silence must last this
# long to end a sound, or a square wave's flat tops would cut it.
SOUND_LEVEL = 256
SHORTEST_SILENCE_S = 0.005


def read_mono(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getcomptype() != "NONE":
            raise ValueError("not 16-bit PCM")
        channels, rate = w.getnchannels(), w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    mono = [sum(samples[i:i + channels]) / channels for i in range(0, len(samples), channels)]
    return mono, rate


def runs(mono, rate):
    """Sounds and silences, as (is_sound, first, end), from the first sound."""
    shortest = int(SHORTEST_SILENCE_S * rate)
    loud = [i for i, x in enumerate(mono) if abs(x) > SOUND_LEVEL]
    if not loud:
        return []
    found, first, last = [], loud[0], loud[0]
    for i in loud[1:]:
        if i - last > shortest:
            found += [(True, first, last + 1), (False, last + 1, i)]
            first = i
        last = i
    found.append((True, first, last + 1))
    return found


def fft(values):
    """Radix-2 FFT of a list whose length is a power of two."""
    n = len(values)
    out = list(values)
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            out[i], out[j] = out[j], out[i]
    size = 2
    while size <= n:
        step = cmath.exp(-2j * math.pi / size)
        for start in range(0, n, size):
            w = 1
            for k in range(start, start + size // 2):
                t = w * out[k + size // 2]
                out[k + size // 2] = out[k] - t
                out[k] += t
                w *= step
        size *= 2
    return out


# With --fundamental: a line this share of the strongest counts as strong.
FUNDAMENTAL_SHARE = 0.2


def peak_hz(samples, rate, fundamental=False):
    """The frequency of the strongest spectral line of the samples' middle,
    or of the lowest strong one."""
    n = 1
    while n * 2 <= len(samples):
        n *= 2
    middle = samples[(len(samples) - n) // 2:][:n]
    windowed = [x * (0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1))) for i, x in enumerate(middle)]
    magnitude = [abs(c) for c in fft(windowed)[:n // 2]]
    k = max(range(1, n // 2 - 1), key=magnitude.__getitem__)
    if fundamental:
        strong = FUNDAMENTAL_SHARE * magnitude[k]
        k = next(i for i in range(1, k + 1)
                 if magnitude[i] >= strong and magnitude[i] >= magnitude[i - 1] and magnitude[i] >= magnitude[i + 1])
    # The peak between bins, from the parabola through the log magnitudes.
    a, b, c = (math.log(magnitude[i] + 1e-12) for i in (k - 1, k, k + 1))
    shift = 0.5 * (a - c) / (a - 2 * b + c) if a - 2 * b + c else 0.0
    return (k + shift) * rate / n


def parse_step(text):
    what, _, seconds = text.partition(":")
    hz = None if what == "rest" else float(what)
    if (hz is not None and hz <= 0) or float(seconds) <= 0:
        raise ValueError(text)
    return hz, float(seconds)


def main():
    parser = argparse.ArgumentParser(description="Checks the tones and rests a WAV file holds.")
    parser.add_argument("file")
    parser.add_argument("steps", nargs="+", metavar="STEP", help="HZ:SECONDS or rest:SECONDS")
    parser.add_argument("--slack", type=float, default=0.02, help="seconds a step may be off")
    parser.add_argument("--pitch", type=float, default=0.01, help="share a pitch may be off")
    parser.add_argument("--fundamental", action="store_true", help="a tone's pitch is its lowest strong line")
    args = parser.parse_args()
    try:
        steps = [parse_step(s) for s in args.steps]
        mono, rate = read_mono(args.file)
    except (ValueError, OSError, EOFError, wave.Error) as e:
        print(f"wav_tones.py: {args.file}: {e}", file=sys.stderr)
        return 2

    heard = runs(mono, rate)
    ok = len(heard) == len(steps)
    print(f"{len(heard)} sounds and silences heard, {len(steps)} expected")
    for (hz, seconds), (sound, first, end) in zip(steps, heard):
        lasted = (end - first) / rate
        line = f"{'rest' if hz is None else f'{hz:.2f} Hz'} for {seconds:.3f} s: "
        holds = abs(lasted - seconds) <= args.slack and sound == (hz is not None)
        if sound:
            pitch = peak_hz(mono[first:end], rate, args.fundamental)
            holds = holds and hz is not None and abs(pitch - hz) <= args.pitch * hz
            line += f"heard {pitch:.2f} Hz for {lasted:.3f} s"
        else:
            line += f"heard silence for {lasted:.3f} s"
        ok = ok and holds
        print(("ok - " if holds else "not ok - ") + line)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
