// The parts sound_init is made of, each in its own file: the BLASTER
// variable's reading (sound_blaster_env.cpp), the DSP's handshakes
// (sound_dsp.cpp) and the OPL's registers and detection (sound_opl.cpp).
#ifndef GFX_SOUND_PARTS_H
#define GFX_SOUND_PARTS_H

#include <stdint.h>

namespace gfx {

struct blaster_setting {
    bool has_base, has_irq, has_dma, has_high_dma, has_type;
    uint16_t base;
    uint8_t irq, dma, high_dma, type;
};

// The fields of a BLASTER string that make sense: A (hex base 210h-280h in
// steps of 10h), I (IRQ 2, 3, 5, 7, 9, 10, 11, 12 or 15), D (0, 1 or 3), H
// (0, 1, 3, 5, 6 or 7), T (1-9); in any order and case, separated by
// spaces or tabs, the last of a letter counting.  Other tokens, and fields
// whose value does not read, are ignored.  `text` may be null.
blaster_setting parse_blaster(const char *text);

// The DSP at `base`: reset (true when it answered AAh), a command or data
// byte written, an answer read (-1 when none came), and the version
// (major << 8 | minor; 0 when the card did not answer).  Each wait is
// bounded by a count of port reads.
bool dsp_reset(uint16_t base);
bool dsp_write(uint16_t base, uint8_t value);
int dsp_read(uint16_t base);
uint16_t dsp_version(uint16_t base);
uint8_t sb16_mixer_read(uint16_t base, uint8_t reg);

// The OPL: a register written with the waits the chip found needs (the
// OPL2's before one is found); the chip found by its timer 1 (0 none, 2
// OPL2, 3 OPL3).  fm_start readies the chip found for notes (waveforms
// on, an OPL3's second bank and stereo on); fm_end silences it and leaves
// it as a program that knows only the OPL2 expects it.
void opl_write(uint8_t bank, uint8_t reg, uint8_t value);
uint8_t opl_detect();
void fm_start();
void fm_end();

// The music player's stop, once a song played: sound_shutdown runs it
// before the chip is silenced, so that no tick goes on playing after.
extern void (*music_at_shutdown)();

}  // namespace gfx

#endif
