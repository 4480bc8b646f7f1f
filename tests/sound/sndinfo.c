/* SNDINFO: what sound_init finds, one line for the card and one for the
 * FM chip, then sound_shutdown. */
#include <gfx/sound.h>
#include <stdio.h>

/* Detects the sound hardware once, prints the device record, then uses the exit status to check
   the teardown: 0 only if the record's kind reads SOUND_NONE after sound_shutdown. The record has
   to be printed before that call. */
static const char *kind_name(int kind)
{
    switch (kind) {
    case SOUND_SB: return "SB 1.x/2.0";
    case SOUND_SB_PRO: return "SB Pro";
    case SOUND_SB16: return "SB16";
    default: return "none";
    }
}

static void print_channel(const char *name, unsigned value)
{
    if (value == SOUND_UNKNOWN)
        printf(", %s unknown", name);
    else
        printf(", %s %u", name, value);
}

int main(void)
{
    const int kind = sound_init();
    const sound_info *d = sound_device();
    if (d->base == 0) {
        printf("card: none (%s)\n", kind == SOUND_PC_SPEAKER ? "PC speaker" : "nothing");
    } else {
        /* The version keeps the major number in its high byte and the minor in its low one: 0x405
           prints as 4.05. */
        printf("card: %s, DSP %u.%02u at %Xh", kind_name(kind), d->dsp_version >> 8u, d->dsp_version & 0xFFu,
               d->base);
        print_channel("IRQ", d->irq);
        print_channel("DMA", d->dma);
        print_channel("high DMA", d->high_dma);
        printf("\n");
    }
    if (d->opl == 0)
        printf("FM: none\n");
    else
        printf("FM: OPL%u\n", d->opl);
    sound_shutdown();
    return sound_device()->kind == SOUND_NONE ? 0 : 1;
}
