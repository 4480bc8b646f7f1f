// sound.h's voices: starting a sample on a free voice, changing and
// stopping it by its number.  A number is the voice's slot and a serial
// that changes at each start, so a number kept past its sound's end names
// nothing rather than the next sound on that slot.  Each call runs with
// interrupts disabled: the card's IRQ mixes the voices in the background.
#include "sound_mixer_voices.h"
#include "sound_mixer.h"

#include <platform/hw.h>
#include <platform/irq_hook.h>

namespace gfx {

mixer_voice mixer_voices[SOUND_VOICES];
void (*mixer_before_play)();

namespace {

constexpr uint32_t slot_bits = 4;
static_assert(SOUND_VOICES <= 1 << slot_bits, "a voice's number keeps its slot in 4 bits");
constexpr uint32_t last_serial = (1u << (31 - slot_bits)) - 1;  // numbers stay positive ints
constexpr uint32_t highest_sample_rate = 192000;

uint32_t next_serial = 1;
uint32_t output_rate = mixer_default_rate;

uint16_t clamp(int value, int highest)
{
    return static_cast<uint16_t>(value < 0 ? 0 : value > highest ? highest : value);
}

mixer_voice *playing(int voice)
{
    if (voice < 0)
        return nullptr;
    mixer_voice &v = mixer_voices[uint32_t(voice) & ((1u << slot_bits) - 1)];
    return v.sample && v.serial == uint32_t(voice) >> slot_bits ? &v : nullptr;
}

bool playable(const sound_sample *s)
{
    if (!s || !s->frames || s->rate < 1 || s->rate > highest_sample_rate)
        return false;
    if ((s->bits != 8 && s->bits != 16) || (s->channels != 1 && s->channels != 2))
        return false;
#if PLATFORM_SURFACES_ON_HEAP
    return s->data != nullptr;
#else
    return s->far_data != 0;
#endif
}

}  // namespace

uint32_t mixer_step(uint32_t sample_rate, uint32_t rate)
{
    // rate < 65536, so the remainder's 16 bits of fraction fit in 32.
    const uint32_t whole = sample_rate / rate, rest = sample_rate % rate;
    return whole << 16 | (rest << 16) / rate;
}

void mixer_set_rate(uint32_t rate)
{
    output_rate = rate < mixer_lowest_rate ? mixer_lowest_rate
        : rate > mixer_highest_rate        ? mixer_highest_rate
                                           : rate;
    for (mixer_voice &v : mixer_voices)
        if (v.sample)
            v.step = mixer_step(v.sample->rate, output_rate);
}

uint32_t mixer_rate() { return output_rate; }

void mixer_reset()
{
    for (mixer_voice &v : mixer_voices)
        v.sample = nullptr;
    output_rate = mixer_default_rate;
}

}  // namespace gfx

using namespace gfx;

extern "C" {

int sound_play(const sound_sample *sample, int volume, int pan, int loop)
{
    if (!playable(sample))
        return SOUND_NO_VOICE;
    int voice = SOUND_NO_VOICE;
    const uint32_t interrupts = irq_disable();
    for (uint32_t slot = 0; slot < SOUND_VOICES && voice == SOUND_NO_VOICE; slot++) {
        mixer_voice &v = mixer_voices[slot];
        if (v.sample)
            continue;
        v.serial = next_serial;
        next_serial = next_serial == last_serial ? 1 : next_serial + 1;
        v.at = 0;
        v.fraction = 0;
        v.step = mixer_step(sample->rate, output_rate);
        v.volume = clamp(volume, SOUND_VOLUME_FULL);
        v.pan = clamp(pan, SOUND_PAN_RIGHT);
        v.loop = loop != 0;
        v.sample = sample;
        voice = int(v.serial << slot_bits | slot);
    }
    irq_restore(interrupts);
    // Started after the voice, so that the first halves mixed have it.
    if (voice != SOUND_NO_VOICE && mixer_before_play)
        mixer_before_play();
    return voice;
}

void voice_stop(int voice)
{
    const uint32_t interrupts = irq_disable();
    if (mixer_voice *v = playing(voice))
        v->sample = nullptr;
    irq_restore(interrupts);
}

void voice_set_volume(int voice, int volume)
{
    const uint32_t interrupts = irq_disable();
    if (mixer_voice *v = playing(voice))
        v->volume = clamp(volume, SOUND_VOLUME_FULL);
    irq_restore(interrupts);
}

void voice_set_pan(int voice, int pan)
{
    const uint32_t interrupts = irq_disable();
    if (mixer_voice *v = playing(voice))
        v->pan = clamp(pan, SOUND_PAN_RIGHT);
    irq_restore(interrupts);
}

int voice_playing(int voice)
{
    const uint32_t interrupts = irq_disable();
    const bool on = playing(voice) != nullptr;
    irq_restore(interrupts);
    return on;
}
}
