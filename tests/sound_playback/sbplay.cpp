// SBPLAY [SECONDS] [/QUICK | /ABORT | /FAULT | /LEFT]: 8 looping voices at
// 22,050 Hz on the card sound_init finds, drawn over at the VGA's 70 Hz
// (a back surface filled and presented at each retrace, and the DOS time
// asked, a trip to real mode) for SECONDS (3 if not given), with the
// background tick counting the time it is told (the card's, or the
// timer's without one);
// then the rate, whether the ticks' time is the timer's within 5%, and the
// underruns.  The program ends by returning from main, or, still playing,
// by _Exit (/QUICK, status 7), abort (/ABORT) or a divide by zero
// (/FAULT), which the end writes must leave silent.  /LEFT plays nothing:
// it says whether something still plays, the card's IRQ coming within
// 200 ms or a DMA channel of the card's moving.
#include <gfx/gfx.h>
#include <gfx/sound.h>
#include <gfx/sound_background.h>
#include <gfx/sound_files.h>
#include <gfx/sound_parts.h>

#include <platform/hw.h>
#include <platform/irq_hook.h>
#include <platform/pc/dma.h>
#include <platform/pc/dos.h>
#include <platform/pc/pic.h>
#include <platform/pc/sb.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

constexpr uint32_t sample_rate = 22050;
constexpr uint32_t sample_frames = 2205;
constexpr int voices = 8;

volatile uint32_t ticked_us;
volatile uint32_t card_irqs;

void count_time(uint32_t elapsed_us) { ticked_us = ticked_us + elapsed_us; }

void put16(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void put32(uint8_t *p, uint32_t v)
{
    put16(p, v);
    put16(p + 2, v >> 16);
}

// A 100 ms 8-bit mono saw as a WAV file in memory, loaded as a sample.
sound_sample *make_saw(uint32_t period)
{
    static uint8_t wav[44 + sample_frames];
    memcpy(wav, "RIFF\0\0\0\0WAVEfmt ", 16);
    put32(wav + 4, 36 + sample_frames);
    put32(wav + 16, 16);
    put16(wav + 20, 1);
    put16(wav + 22, 1);
    put32(wav + 24, sample_rate);
    put32(wav + 28, sample_rate);
    put16(wav + 32, 1);
    put16(wav + 34, 8);
    memcpy(wav + 36, "data", 4);
    put32(wav + 40, sample_frames);
    for (uint32_t i = 0; i < sample_frames; i++)
        wav[44 + i] = uint8_t(64 + (i % period) * 128 / period);
    return load_wav_memory(wav, sizeof wav);
}

uint16_t dma_count(uint8_t channel)
{
    const bool wide = channel >= DMA_CHANNELS_PER_CONTROLLER;
    const uint8_t n = channel & DMA_CHANNEL_BITS;
    const uint16_t port = wide ? uint16_t(DMA2_ADDRESS4 + 4 * n + 2) : uint16_t(DMA1_ADDRESS0 + 2 * n + 1);
    port_out8(wide ? DMA2_CLEAR_FLIP_FLOP : DMA1_CLEAR_FLIP_FLOP, 0);
    const uint8_t low = port_in8(port);
    return uint16_t(low | port_in8(port) << 8);
}

// INT 21h 2Ch: a trip to real mode in the 32-bit build, which the card's
// IRQ may come in.
void ask_dos_the_time()
{
    interrupt_regs regs = {};
    regs.ax = DOS_GET_TIME << 8;
    call_real_interrupt(INT_DOS, &regs);
}

uint8_t left_irq;
uint16_t left_base;

int count_card_irq()
{
    card_irqs = card_irqs + 1;
    port_in8(uint16_t(left_base + SB_READ_STATUS));
    port_in8(uint16_t(left_base + SB_ACK_16BIT));
    irq_end(left_irq);
    return IRQ_DONE;
}

// The card as BLASTER names it: sound_init would reset the DSP.
int look_for_what_still_plays()
{
    const gfx::blaster_setting b = gfx::parse_blaster(getenv("BLASTER"));
    if (!b.has_base || !b.has_irq || !b.has_dma) {
        printf("no BLASTER\n");
        return 1;
    }
    left_irq = b.irq == 2 ? 9 : b.irq;
    left_base = b.base;
    const uint16_t before[2] = {dma_count(b.dma), b.has_high_dma ? dma_count(b.high_dma) : uint16_t(0)};
    irq_hook(left_irq, count_card_irq);
    wait_ms(200);
    irq_unhook(left_irq);
    printf("irqs %lu\n", (unsigned long)card_irqs);
    printf("dma %u %s\n", b.dma, dma_count(b.dma) == before[0] ? "still" : "moving");
    if (b.has_high_dma)
        printf("dma %u %s\n", b.high_dma, dma_count(b.high_dma) == before[1] ? "still" : "moving");
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    uint32_t seconds = 3;
    const char *end = "";
    for (int i = 1; i < argc; i++) {
        if (argv[i][0] == '/')
            end = argv[i] + 1;
        else
            seconds = uint32_t(atoi(argv[i]));
    }
    if (strcmp(end, "LEFT") == 0 || strcmp(end, "left") == 0)
        return look_for_what_still_plays();

    const int kind = sound_init();
    sound_sample *saws[2] = {make_saw(50), make_saw(73)};
    if (!saws[0] || !saws[1]) {
        printf("no memory for the samples\n");
        return 1;
    }
    sound_set_rate(sample_rate);
    gfx::sound_background_set(count_time);
    for (int v = 0; v < voices; v++)
        sound_play(saws[v & 1], 96, v * SOUND_PAN_RIGHT / (voices - 1), 1);
    printf("card %s, rate %lu\n",
           kind == SOUND_SB16     ? "SB16"
               : kind >= SOUND_SB ? "SB"
                                  : "none",
           (unsigned long)sound_rate());

    set_mode_13h();
    surface *back = surface_create(320, 200);
    const uint32_t start = timer_ms();
    const uint32_t ticked_start = ticked_us;
    uint32_t frames = 0;
    while (timer_ms() - start < seconds * 1000) {
        surface_clear(back, uint8_t(frames));
        surface_fill_rect(back, int16_t(frames % 280), 60, int16_t(frames % 280 + 40), 140, 15);
        present(back);  // at the next retrace
        ask_dos_the_time();
        frames++;
    }
    const uint32_t elapsed_ms = timer_ms() - start;
    const uint32_t ticked_ms = (ticked_us - ticked_start) / 1000;
    surface_destroy(back);
    set_text_mode();

    if (strcmp(end, "QUICK") == 0 || strcmp(end, "quick") == 0)
        _Exit(7);
    if (strcmp(end, "ABORT") == 0 || strcmp(end, "abort") == 0)
        abort();
    if (strcmp(end, "FAULT") == 0 || strcmp(end, "fault") == 0) {
        volatile int zero = 0;
        printf("%d\n", 1000 / zero);
    }
    const uint32_t off = ticked_ms > elapsed_ms ? ticked_ms - elapsed_ms : elapsed_ms - ticked_ms;
    printf("ticks %s\n", off * 20 <= elapsed_ms ? "in time" : "off");
    printf("underruns %lu\n", (unsigned long)sound_underruns());
    fprintf(stderr, "%lu frames in %lu ms (%lu s asked), the ticks' time %lu ms\n", (unsigned long)frames,
            (unsigned long)elapsed_ms, (unsigned long)seconds, (unsigned long)ticked_ms);
    gfx::sound_background_set(nullptr);
    sound_shutdown();
    sound_sample_free(saws[0]);
    sound_sample_free(saws[1]);
    return 0;
}
