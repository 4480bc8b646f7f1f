/*
 * Sound: what the machine has to make it with, the PC speaker, and FM
 * notes on the OPL.
 *
 * sound_init finds the Sound Blaster: it reads the BLASTER variable
 * ("A220 I5 D1 H5 T6": fields in any order and case, each optional; what it
 * cannot read it ignores), checks a card answers there with a DSP reset and
 * version query, and else looks for one at 220h-280h and 210h; it finds the
 * OPL2 or OPL3 at 388h by its timers.  Every wait on the hardware is
 * bounded: a machine with no card, a wrong BLASTER or a card that does not
 * answer gives SOUND_PC_SPEAKER within milliseconds.  sound_shutdown (run at
 * exit too, once sound_init has run) leaves the card reset and silent.
 * Callable from C and C++.
 */
#ifndef GFX_SOUND_H
#define GFX_SOUND_H

#include <stdint.h>

#include <platform/hw.h>

PLATFORM_EXTERN_C_BEGIN

/* What plays sound, the best first found. */
typedef enum sound_kind {
    SOUND_NONE,       /* before sound_init and after sound_shutdown */
    SOUND_PC_SPEAKER, /* no Sound Blaster answered: every PC has its speaker */
    SOUND_SB,         /* Sound Blaster 1.x or 2.0: DSP 1.xx or 2.xx */
    SOUND_SB_PRO,     /* DSP 3.xx */
    SOUND_SB16        /* DSP 4.xx and later */
} sound_kind;

#define SOUND_UNKNOWN 0xFF /* an IRQ or DMA channel neither BLASTER nor the card told */

typedef struct sound_info {
    sound_kind kind;
    uint16_t dsp_version; /* major << 8 | minor; 0 without a card */
    uint16_t base;        /* the card's ports; 0 without a card */
    uint8_t irq;          /* from BLASTER, else the SB16's mixer, else SOUND_UNKNOWN */
    uint8_t dma;          /* 8-bit DMA channel, as irq */
    uint8_t high_dma;     /* SB16's 16-bit DMA channel; SOUND_UNKNOWN on the others */
    uint8_t opl;          /* 0: no FM chip at 388h, 2: an OPL2, 3: an OPL3 */
} sound_info;

/* Looks, as above, and returns the kind found (also sound_device()->kind).
 * Again after a sound_init: looks again. */
int sound_init(void);

/* What sound_init found: all zero (SOUND_NONE) before it and after
 * sound_shutdown. */
const sound_info *sound_device(void);

/* Resets the DSP, masks the card's DMA channels, keys off and quietens
 * every FM channel and turns the speaker off; does nothing before
 * sound_init. */
void sound_shutdown(void);

/* A square wave of hz on the PC speaker through PIT channel 2, until
 * speaker_off or the next tone; works with or without sound_init.  The
 * PIT makes 1,193,180 / n Hz for n = 2..65535: hz goes to the nearest of
 * those, so below 19 the lowest (18.2 Hz) and above 596,590 the highest;
 * hz <= 0 is speaker_off. */
void speaker_tone(int hz);
void speaker_off(void);

/* The mixer: up to SOUND_VOICES samples (gfx/sound_files.h) playing at
 * once, each at its own volume and pan, resampled to the card's rate by
 * the nearest frame.  sound_play starts `sample` on a free voice at
 * `volume` 0 (silent) to SOUND_VOLUME_FULL (256, the sample as it is) and
 * `pan` SOUND_PAN_LEFT (0) .. SOUND_PAN_CENTRE (128, both sides at the
 * full volume) .. SOUND_PAN_RIGHT (256), values outside clamped; `loop`
 * non-zero plays it over and over until voice_stop.  It returns the
 * voice, or SOUND_NO_VOICE when the sample is NULL or empty or all voices
 * are busy (a playing voice is never taken over).  A voice that ended or
 * was stopped is gone: its number names nothing after, so a late
 * voice_stop does not stop a newer sound.  The sample must stay until its
 * voices end.  Without a card nothing is heard, and the calls work the
 * same. */
#define SOUND_VOICES 16
#define SOUND_NO_VOICE (-1)
#define SOUND_VOLUME_FULL 256
#define SOUND_PAN_LEFT 0
#define SOUND_PAN_CENTRE 128
#define SOUND_PAN_RIGHT 256

struct sound_sample;
int sound_play(const struct sound_sample *sample, int volume, int pan, int loop);
void voice_stop(int voice);
void voice_set_volume(int voice, int volume);
void voice_set_pan(int voice, int pan);
/* 1 while the voice plays, 0 once it ended or was stopped. */
int voice_playing(int voice);

/* ---- Digital audio in the background ----------------------------------
 *
 * The card plays the voices from the first sound_play (or the background
 * tick, gfx/sound_background.h) after a sound_init that found a Sound
 * Blaster with its IRQ and DMA channel known, until sound_shutdown: 8-bit
 * mono on the SB 1.x, 2.0 and Pro, 16-bit stereo on the SB16 (8-bit mono
 * when its high DMA channel is not known), from a buffer of two halves of
 * about 20 ms that the card's IRQ mixes in turn.  Without such a card
 * nothing plays and the voices work the same. */

/* The rate to play at, 8,000 to 44,100 Hz (values outside are clamped;
 * the SB 1.x and 2.00 go to 22,050), from the next start, or at once when
 * playing; returns the rate the card plays: the SB16's is exact, the
 * others' the nearest of 1,000,000 / n Hz.  Power-on: 22,050 Hz. */
uint32_t sound_set_rate(uint32_t hz);

/* The rate the card plays at, 0 while it does not play. */
uint32_t sound_rate(void);

/* Halves that were not mixed in time since sound_init: the card had
 * played on into a half that was still to be filled. */
uint32_t sound_underruns(void);

/* ---- FM notes on the OPL2 / OPL3 at 388h -------------------------------
 *
 * Channels 0-8 on an OPL2, 0-17 on an OPL3 (9-17 in its second bank), two
 * operators each.  Every call does nothing and returns -1 without an FM
 * chip (before sound_init, after sound_shutdown, or none found), for a
 * channel out of range or an argument it cannot play; else 0. */

/* An instrument as the usual 11 bytes: the registers of the modulator
 * (operator 1) and the carrier (operator 2) in pairs, then the channel's.
 * The layout of SBI and IBK instrument files. */
typedef struct fm_instrument {
    uint8_t modulator_character; /* 20h: AM 80h, VIB 40h, EG 20h, KSR 10h, MULT 0-Fh */
    uint8_t carrier_character;
    uint8_t modulator_level; /* 40h: KSL bits 6-7, total level 0-3Fh (0.75 dB steps, 0 the loudest) */
    uint8_t carrier_level;
    uint8_t modulator_attack_decay; /* 60h: attack rate bits 4-7, decay rate 0-3 */
    uint8_t carrier_attack_decay;
    uint8_t modulator_sustain_release; /* 80h: sustain level bits 4-7, release rate 0-3 */
    uint8_t carrier_sustain_release;
    uint8_t modulator_waveform; /* E0h: 0-3 (OPL2), 0-7 (OPL3) */
    uint8_t carrier_waveform;
    uint8_t feedback_connection; /* C0h: feedback bits 1-3, bit 0: 1 additive, 0 FM */
} fm_instrument;

/* 9 on an OPL2, 18 on an OPL3, 0 without one. */
int fm_channels(void);

/* The instrument's registers written to the channel's operators; its
 * levels are what fm_note_on's velocity is added to. */
int fm_set_instrument(int channel, const fm_instrument *instrument);

/* Keys the channel on at MIDI note 0-114 (A4 = 69 = 440 Hz; higher ones
 * are above the OPL's 6,208 Hz) with velocity 1-127 (0 is fm_note_off).
 * The velocity attenuates the carrier (and the modulator too when the
 * connection is additive) by 40 log10(127 / velocity) dB on top of the
 * instrument's level.  A note on a channel already playing restarts. */
int fm_note_on(int channel, int midi_note, int velocity);

/* Keys the channel off: the note fades by the instrument's release rate. */
int fm_note_off(int channel);

/* Every channel keyed off, released at the fastest rate and at the
 * quietest level (sound_shutdown runs it). */
void fm_silence(void);

/* ---- Music: Standard MIDI File songs on the OPL ------------------------
 *
 * music_play plays a song (gfx/sound_files.h's load_midi) in the
 * background, from the sound code's tick, with a General MIDI bank: the
 * 128 programs and channel 10's percussion keys 35-81.  The notes share
 * the FM chip's 9 (OPL2) or 18 (OPL3) channels: a note when all are busy
 * takes the one released longest ago, else the one sounding longest.  It
 * follows note on/off, program change, channel volume (CC 7), expression
 * (CC 11), pan (CC 10, on an OPL3 only: left, both, right), all notes off
 * (CC 123, 120), reset all controllers (CC 121) and pitch bend (+-2
 * semitones).  `loop` non-zero plays it again from the start at its end.
 * The song must stay (not freed) until music_stop.  The FM calls above
 * must not be used while music plays: the two would share the channels.
 * music_play returns 0, or -1 without an FM chip or for a NULL song; it
 * stops the song playing first. */
struct midi_song;
int music_play(const struct midi_song *song, int loop);

/* Stops the song and silences every FM channel (sound_shutdown runs it). */
void music_stop(void);

/* The music's loudness, 0 (silent) to 256 (the song as it is, the
 * default), clamped; for the notes sounding and those to come. */
void music_volume(int volume);

/* 1 while a song plays (a looping one until music_stop), else 0. */
int music_playing(void);

PLATFORM_EXTERN_C_END

#endif
