/* FMNOTE: a C major scale on the OPL, one channel in each bank of an
 * OPL3, then silence and sound_shutdown; it says what it played. */
#include <gfx/gfx.h>
#include <gfx/sound.h>
#include <stdio.h>

static const fm_instrument flute = {0x61, 0x21, 0x1F, 0x00, 0x75, 0x65, 0x17, 0x17, 0x00, 0x00, 0x0E};
static const int scale[] = {60, 62, 64, 65, 67, 69, 71, 72};

int main(void)
{
    sound_init();
    const int channels = fm_channels();
    if (channels == 0) {
        printf("FM: none\n");
        sound_shutdown();
        return 0;
    }
    const int last = channels - 1;
    int played = 0;
    fm_set_instrument(0, &flute);
    fm_set_instrument(last, &flute);
    for (unsigned i = 0; i < sizeof scale / sizeof scale[0]; i++) {
        const int channel = i % 2 ? last : 0;
        if (fm_note_on(channel, scale[i], 100) == 0)
            played++;
        wait_ms(80);
        fm_note_off(channel);
    }
    printf("FM: %d channels, %d notes played\n", channels, played);
    printf("note 115: %s\n", fm_note_on(0, 115, 100) == 0 ? "played" : "refused");
    fm_silence();
    sound_shutdown();
    printf("after shutdown: %d channels\n", fm_channels());
    return 0;
}
