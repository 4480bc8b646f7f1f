#!/usr/bin/env python3
"""Checks the demo's recording: its tune's first notes and its effect.

usage: demo_sound.py FILE --effect-at SECONDS [HZ...]

FILE is what tools/qemurun --wav wrote of DEMOW, or the simulated PC's
SIM_SOUND_WAV (16-bit PCM).  The recording is cut into sounds and silences
as wav_tones.py does: the first sounds must be the notes HZ... in order,
each one's fundamental (wav_tones.py --fundamental) within 1%; the next
sound is the effect, which must start SECONDS after the first note (after
the file's start without notes), within --slack (the frames' pacing and
the card's two half buffers), last a quarter of a second (within --slack)
and be loud (its RMS over its first 0.1 s at least --loudness).  Prints a
line a check; exits 1 when any fails, 2 on bad input.
"""

import argparse
import math
import os
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wav_tones import peak_hz, read_mono, runs  # noqa: E402

PITCH_SHARE = 0.01
EFFECT_SECONDS = 0.25


def main():
    parser = argparse.ArgumentParser(description="Checks the demo's tune and effect in a recording.")
    parser.add_argument("file")
    parser.add_argument("notes", nargs="*", type=float, metavar="HZ")
    parser.add_argument("--effect-at", type=float, required=True, help="seconds after the first note")
    parser.add_argument("--slack", type=float, default=0.08, help="seconds the effect may be off")
    parser.add_argument("--loudness", type=float, default=2000, help="the effect's least RMS")
    args = parser.parse_intermixed_args()
    try:
        mono, rate = read_mono(args.file)
    except (ValueError, OSError, EOFError, wave.Error) as e:
        print(f"demo_sound.py: {args.file}: {e}", file=sys.stderr)
        return 2

    sounds = [(first, end) for sound, first, end in runs(mono, rate) if sound]
    results = []
    results.append((bool(sounds), f"the recording is not silent: {len(sounds)} sounds"))
    if len(sounds) <= len(args.notes):
        results.append((False, f"{len(args.notes)} notes and the effect expected"))
    else:
        start = sounds[0][0] if args.notes else 0
        for hz, (first, end) in zip(args.notes, sounds):
            heard = peak_hz(mono[first:end], rate, fundamental=True)
            results.append((abs(heard - hz) <= PITCH_SHARE * hz,
                            f"note {hz:.2f} Hz at {(first - start) / rate:.3f} s: heard {heard:.2f} Hz"))
        first, end = sounds[len(args.notes)]
        at = (first - start) / rate
        results.append((abs(at - args.effect_at) <= args.slack,
                        f"the effect starts at {at:.3f} s, pressed at {args.effect_at:.3f} s"))
        lasted = (end - first) / rate
        results.append((abs(lasted - EFFECT_SECONDS) <= args.slack, f"the effect lasts {lasted:.3f} s"))
        window = mono[first:min(end, first + rate // 10)]
        rms = math.sqrt(sum(x * x for x in window) / len(window))
        results.append((rms >= args.loudness, f"the effect's RMS {rms:.0f}, at least {args.loudness:.0f}"))
    for holds, line in results:
        print(("ok - " if holds else "not ok - ") + line)
    return 0 if all(holds for holds, _ in results) else 1


if __name__ == "__main__":
    sys.exit(main())
