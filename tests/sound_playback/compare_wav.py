#!/usr/bin/env python3
"""Checks that an emulator's recording holds what the simulated PC played.

usage: compare_wav.py SIMULATED RECORDED SECONDS

Both are 16-bit PCM WAV files (SIM_SOUND_WAV's and tools/qemurun --wav's)
at the same rate and channel count.  Each is taken from its first
non-silent frame on; then their samples must be equal, one for one, over
at least SECONDS of the shorter, and neither may hold sound past where the
other ended.  Prints one line; exits 1 when they differ, 2 on bad input.
Standard library only.
"""

import array
import sys
import wave


def read(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            sys.exit(f"compare_wav.py: {path} is not 16-bit PCM")
        samples = array.array("h", w.readframes(w.getnframes()))
        if sys.byteorder == "big":
            samples.byteswap()
        return w.getframerate(), w.getnchannels(), samples


def from_first_sound(samples, channels):
    for i, value in enumerate(samples):
        if value:
            start = i - i % channels
            return samples[start:]
    return samples[:0]


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    sim_rate, sim_channels, sim = read(sys.argv[1])
    rec_rate, rec_channels, rec = read(sys.argv[2])
    if (sim_rate, sim_channels) != (rec_rate, rec_channels):
        print(f"FAIL: simulated {sim_rate} Hz x {sim_channels}, recorded {rec_rate} Hz x {rec_channels}")
        return 1
    sim = from_first_sound(sim, sim_channels)
    rec = from_first_sound(rec, rec_channels)
    common = min(len(sim), len(rec))
    least = int(float(sys.argv[3]) * sim_rate) * sim_channels
    if common < least:
        print(f"FAIL: only {common} samples of sound to compare, {least} wanted")
        return 1
    for i in range(common):
        if sim[i] != rec[i]:
            print(f"FAIL: sample {i} of the sound: simulated {sim[i]}, recorded {rec[i]}")
            return 1
    for name, longer in (("simulated", sim), ("recorded", rec)):
        if any(longer[common:]):
            print(f"FAIL: the {name} sound goes on past the other's end")
            return 1
    print(f"ok: {common} samples ({common / sim_channels / sim_rate:.3f} s) equal from the first sound on")
    return 0


if __name__ == "__main__":
    sys.exit(main())
