#!/usr/bin/env bash
# Runs WAV_DUMP with SIM_SOUND_WAV and checks the file it leaves: 16-bit
# mono at the DSP's rate (1,000,000 / (256 - A5h) = 10,989 Hz), the
# samples the program counted, the ramp 00h 40h C0h FFh as 16-bit values.
#   wav_dump.sh WAV_DUMP
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
counted=$(SIM_SOUND_WAV="$work/out.wav" "$1") || { echo "not ok: $1 failed"; exit 1; }
python3 - "$work/out.wav" "${counted%% *}" <<'PY'
import struct, sys, wave
w = wave.open(sys.argv[1])
frames = w.readframes(w.getnframes())
samples = struct.unpack('<%dh' % (len(frames) // 2), frames)
ramp = [-32768, -16384, 16384, 32512]
ok = (w.getnchannels(), w.getsampwidth(), w.getframerate()) == (1, 2, 10989) \
    and len(samples) == int(sys.argv[2]) and len(samples) > 100 \
    and all(s == ramp[i % 4] for i, s in enumerate(samples))
print('ok' if ok else 'not ok: %d channels, %d bytes, %d Hz, %d samples %s' % (
    w.getnchannels(), w.getsampwidth(), w.getframerate(), len(samples), samples[:8]))
sys.exit(0 if ok else 1)
PY
