#!/usr/bin/env python3
"""Writes the library's General MIDI bank for the OPL (gfx/sound_music_bank.cpp)
from the GENMIDI lump of a Doom-format WAD: Freedoom's, from Debian's
`freedoom` package (/usr/share/games/doom/freedoom2.wad), under the
Freedoom project's BSD licence, which the table's comment carries.

usage: make_gm_bank.py FREEDOOM.wad|GENMIDI.lmp OUT.cpp

The lump ("#OPL_II#") holds 175 instruments of 36 bytes, the 128 melodic
programs then the percussion keys 35-81, then their 32-byte names.  An
instrument is a 16-bit flags word (bit 0: a fixed note), a fine tuning, the
fixed note, and two voices of 16 bytes; we take the first voice (two of the
pianos have a second, detuned one that would take a second channel): the
modulator's 20h, 60h, 80h, E0h, KSL and level bytes, the C0h byte, the
carrier's six, a spare byte, and a signed 16-bit note offset.

The lump counts notes an octave below the pitch heard: most of its
melodic instruments take a note offset of -12 with the carrier at
frequency multiple 1, and the pianos 0 with the carrier at 1/2, and each
sounds its key; but some 40 of them would then sound an octave off.  The
table keeps the semitones to add to the key for the OPL's own note
numbers (A4 = 69 = 440 Hz) so that the carrier sounds the key where its
multiple is a power of two (1/2: +12, 1: 0, 2: -12, ...), else the
lump's offset + 12; and the percussion's fixed notes + 12.

Freedoom leaves 15 of the percussion keys (splash, cowbell, vibraslap, the
bongos, congas, timbales, agogos and cabasa) as a "Null Instrument" that
never sounds; each gets the kit's nearest drum at a pitch of its own.
"""

import struct
import sys

MELODIC = 128
OCTAVE = 12
# The carrier's frequency multiple (20h's low bits: 0 is 1/2) when a power
# of two: the semitones that bring its frequency to the key's.
POWER_OF_TWO_OFFSET = {0: 12, 1: 0, 2: -12, 4: -24, 8: -36}
FIRST_DRUM, LAST_DRUM = 35, 81
COUNT = MELODIC + LAST_DRUM - FIRST_DRUM + 1
HEADER = b"#OPL_II#"
INSTRUMENT_BYTES, NAME_BYTES = 36, 32
FIXED_NOTE = 0x0001

# key: (the drum whose sound it takes, the note it plays)
STAND_INS = {
    55: (49, 52),  # splash: the crash cymbal, higher
    56: (53, 70),  # cowbell: the ride bell
    58: (54, 58),  # vibraslap: the tambourine
    60: (50, 60),  # hi bongo: the high tom, high
    61: (48, 55),  # low bongo
    62: (48, 52),  # mute hi conga
    63: (47, 50),  # open hi conga
    64: (45, 45),  # low conga
    65: (50, 57),  # high timbale
    66: (47, 48),  # low timbale
    67: (53, 84),  # high agogo: the ride bell
    68: (53, 79),  # low agogo
    69: (70, 4),   # cabasa: the maracas
}


def fail(message):
    sys.exit(f"make_gm_bank: {message}")


def genmidi_lump(data):
    """The GENMIDI lump itself, or out of a WAD's directory."""
    if data[:8] == HEADER:
        return data
    if data[:4] not in (b"IWAD", b"PWAD") or len(data) < 12:
        fail("neither a GENMIDI lump nor a WAD")
    count, directory = struct.unpack_from("<ii", data, 4)
    for i in range(count):
        offset, size, name = struct.unpack_from("<ii8s", data, directory + 16 * i)
        if name.rstrip(b"\0") == b"GENMIDI":
            return data[offset:offset + size]
    fail("the WAD has no GENMIDI lump")


def instruments(lump):
    if lump[:8] != HEADER or len(lump) < 8 + COUNT * (INSTRUMENT_BYTES + NAME_BYTES):
        fail("the GENMIDI lump is damaged")
    names_at = 8 + COUNT * INSTRUMENT_BYTES
    out = []
    for i in range(COUNT):
        at = 8 + i * INSTRUMENT_BYTES
        flags, _fine, fixed = struct.unpack_from("<HBB", lump, at)
        v = lump[at + 4:at + 20]
        (offset,) = struct.unpack_from("<h", v, 14)
        modulator, feedback, carrier = v[0:6], v[6], v[7:13]
        # fm_instrument: 20h, 40h, 60h, 80h, E0h pairs, then C0h
        fm = [modulator[0], carrier[0],
              modulator[4] & 0xC0 | modulator[5] & 0x3F, carrier[4] & 0xC0 | carrier[5] & 0x3F,
              modulator[1], carrier[1], modulator[2], carrier[2],
              modulator[3], carrier[3], feedback]
        name = lump[names_at + i * NAME_BYTES:names_at + (i + 1) * NAME_BYTES].split(b"\0")[0].decode("latin-1")
        out.append({"fm": fm, "fixed": bool(flags & FIXED_NOTE), "fixed_note": fixed, "offset": offset,
                    "name": name})
    return out


def entries(bank):
    melodic, percussion = [], []
    for program in range(MELODIC):
        i = bank[program]
        if i["fixed"] or not -24 <= i["offset"] <= 24:
            fail(f"melodic program {program} is not a tuned instrument")
        multiple = i["fm"][1] & 0x0F
        if multiple in POWER_OF_TWO_OFFSET:
            offset = POWER_OF_TWO_OFFSET[multiple]
        else:
            offset = i["offset"] + OCTAVE
        melodic.append((i["fm"], offset, i["name"]))
    for key in range(FIRST_DRUM, LAST_DRUM + 1):
        i = bank[MELODIC + key - FIRST_DRUM]
        name = i["name"]
        if key in STAND_INS:
            drum, note = STAND_INS[key]
            i = bank[MELODIC + drum - FIRST_DRUM]
            name = f"key {key}: {i['name']}'s sound"
        else:
            note = i["fixed_note"] if i["fixed"] else key + i["offset"]
        percussion.append((i["fm"], note + OCTAVE, name))
    return melodic, percussion


def table(rows):
    lines = []
    for fm, note, name in rows:
        body = ", ".join(f"0x{b:02X}" for b in fm)
        lines.append(f"    {{{{{body}}}, {note}}},  // {name}")
    return "\n".join(lines)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        melodic, percussion = entries(instruments(genmidi_lump(f.read())))
    with open(sys.argv[2], "w") as out:
        out.write(f"""\
// The General MIDI bank: generated by tools/music/make_gm_bank.py from the
// GENMIDI lump of Freedoom (Debian's freedoom package, freedoom2.wad); do
// not edit.  Melodic entries' note is the semitones added to the key,
// percussion entries' the note their key plays.
//
// Copyright (c) 2001-2003 Contributors to the Freedoom project.
// All rights reserved.
//
// Redistribution and use in source and binary forms, with or without
// modification, are permitted provided that the following conditions are
// met: redistributions of source code must retain the above copyright
// notice, this list of conditions and the following disclaimer;
// redistributions in binary form must reproduce the above copyright
// notice, this list of conditions and the following disclaimer in the
// documentation and/or other materials provided with the distribution;
// neither the name of the freedoom project nor the names of its
// contributors may be used to endorse or promote products derived from
// this software without specific prior written permission.
//
// THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS "AS
// IS" AND ANY EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO,
// THE IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR
// PURPOSE ARE DISCLAIMED. IN NO EVENT SHALL THE COPYRIGHT OWNER OR
// CONTRIBUTORS BE LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL,
// EXEMPLARY, OR CONSEQUENTIAL DAMAGES (INCLUDING, BUT NOT LIMITED TO,
// PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES; LOSS OF USE, DATA, OR
// PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF
// LIABILITY, WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING
// NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE OF THIS
// SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.
//
// For the list of contributors, see the package's CREDITS.
#include "sound_music_bank.h"

// clang-format off
const gfx::gm_instrument gfx::gm_melodic[gm_programs] = {{
{table(melodic)}
}};

const gfx::gm_instrument gfx::gm_percussion[gm_drum_keys] = {{
{table(percussion)}
}};
// clang-format on
""")


if __name__ == "__main__":
    main()
