// The demo's tune, written as a Standard MIDI File in memory for
// load_midi_memory: two bars looped, 480 ms a beat.  The first bar is the
// lead alone (A4, C#5, E5, then a beat's rest: the scripted runs play the
// effect there, where it is heard on its own); the second adds a bass.
#include "demo_sound.h"

namespace {

// 96 ticks a quarter at 480,000 us a quarter: 5 ms a tick.
const uint16_t ticks_per_quarter = 96;
const uint32_t us_per_quarter = 480000;
const uint8_t velocity = 100;
// General MIDI programs (numbered from 0): percussive organ, finger bass.
const uint8_t lead_program = 17, bass_program = 33;

// A note held `on` ticks then released for `off`; key 0 is a rest.
struct step {
    uint8_t key;
    uint16_t on, off;
};

const step lead[] = {
    {69, 80, 16}, {73, 80, 16}, {76, 80, 16}, {0, 96, 0},                  // A4 C#5 E5, rest
    {74, 80, 16}, {73, 40, 8},  {71, 40, 8},  {69, 80, 16}, {64, 80, 16},  // D5 C#5 B4 A4 E4
};
const step bass[] = {
    {0, 384, 0},  // the first bar is the lead's
    {50, 176, 16},
    {45, 176, 16},  // D3, A2
};

uint8_t *put_delta(uint8_t *p, uint32_t ticks)
{
    // Seven bits a byte, the highest first, bit 7 set on all but the last.
    uint8_t groups[4];
    uint16_t n = 0;
    do {
        groups[n++] = uint8_t(ticks & 0x7F);
        ticks >>= 7;
    } while (ticks && n < 4);
    while (n > 1)
        *p++ = uint8_t(groups[--n] | 0x80);
    *p++ = groups[0];
    return p;
}

uint8_t *put_bytes(uint8_t *p, const uint8_t *bytes, uint16_t count)
{
    for (uint16_t i = 0; i < count; i++)
        *p++ = bytes[i];
    return p;
}

// One MTrk chunk: (the tempo,) the program, the steps, the end of track.
uint8_t *put_track(uint8_t *p, uint8_t channel, uint8_t program, const step *steps, uint16_t count,
                   bool with_tempo)
{
    const uint8_t head[] = {'M', 'T', 'r', 'k', 0, 0, 0, 0};
    p = put_bytes(p, head, sizeof head);
    uint8_t *const start = p;
    if (with_tempo) {
        const uint8_t tempo[] = {0x00,
                                 0xFF,
                                 0x51,
                                 0x03,
                                 uint8_t(us_per_quarter >> 16),
                                 uint8_t(us_per_quarter >> 8),
                                 uint8_t(us_per_quarter)};
        p = put_bytes(p, tempo, sizeof tempo);
    }
    const uint8_t change[] = {0x00, uint8_t(0xC0 | channel), program};
    p = put_bytes(p, change, sizeof change);
    uint32_t waiting = 0;
    for (uint16_t i = 0; i < count; i++) {
        if (steps[i].key == 0) {
            waiting += steps[i].on + steps[i].off;
            continue;
        }
        p = put_delta(p, waiting);
        const uint8_t on[] = {uint8_t(0x90 | channel), steps[i].key, velocity};
        p = put_bytes(p, on, sizeof on);
        p = put_delta(p, steps[i].on);
        const uint8_t off[] = {uint8_t(0x80 | channel), steps[i].key, 0};
        p = put_bytes(p, off, sizeof off);
        waiting = steps[i].off;
    }
    p = put_delta(p, waiting);
    const uint8_t end[] = {0xFF, 0x2F, 0x00};
    p = put_bytes(p, end, sizeof end);
    const uint32_t length = uint32_t(p - start);
    start[-4] = uint8_t(length >> 24);
    start[-3] = uint8_t(length >> 16);
    start[-2] = uint8_t(length >> 8);
    start[-1] = uint8_t(length);
    return p;
}

}  // namespace

uint16_t demo_tune_file(uint8_t *out)
{
    const uint8_t header[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, ticks_per_quarter};
    uint8_t *p = put_bytes(out, header, sizeof header);
    p = put_track(p, 0, lead_program, lead, sizeof lead / sizeof lead[0], true);
    p = put_track(p, 1, bass_program, bass, sizeof bass / sizeof bass[0], false);
    return uint16_t(p - out);
}
