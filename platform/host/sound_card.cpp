// The simulated PC's sound hardware as a whole: the card the settings put
// in (SIM_SOUND at power-on), the time the card counts in, the routing of
// its ports, the PICs' masks and the lines the card raises at them, and
// the WAV file of what the DSP played (SIM_SOUND_WAV) at the program's end.
#include "machine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sim {

namespace {

constexpr uint16_t default_base = SB_DEFAULT_BASE;
constexpr uint8_t default_irq = 7, default_dma = 1, default_high_dma = 5;
// As a BIOS leaves the masks: the timer, keyboard, cascade and floppy
// unmasked on the master; the slave's real-time clock, mouse and disks.
constexpr uint8_t bios_master_mask = 0xB8, bios_slave_mask = 0x8C;
// Microseconds in a second: sound_microseconds() multiplies by it before dividing by the clock
// rate, since dividing first would drop the fractions of a second.
constexpr uint64_t clocks_per_microsecond_numerator = 1000000;

sound_state &hw() { return state.sound; }

// The match is exact and case-sensitive; an unset variable or an unknown name leaves the machine
// without a card.
sound_card card_from_environment()
{
    const char *name = std::getenv("SIM_SOUND");
    if (!name)
        return sound_card::none;
    static const struct {
        const char *name;
        sound_card card;
    } names[] = {{"silent", sound_card::silent},
                 {"sb20", sound_card::sb20},
                 {"sbpro", sound_card::sb_pro},
                 {"sb16", sound_card::sb16}};
    for (const auto &n : names)
        if (std::strcmp(name, n.name) == 0)
            return n.card;
    return sound_card::none;
}

// Low byte first, as WAV files require whatever the host's byte order: 1234h is written as 34h,
// 12h.
void put16(FILE *f, uint16_t v)
{
    const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

void put32(FILE *f, uint32_t v)
{
    put16(f, uint16_t(v));
    put16(f, uint16_t(v >> 16));
}

// 16-bit PCM at the rate and channels of the first block played.
void write_wav_at_exit()
{
    const char *path = std::getenv("SIM_SOUND_WAV");
    if (!path)
        return;
    // Brings the DSP up to the present first, so that frames already due at exit are in the
    // samples.
    dsp_catch_up();
    const played_sound &p = hw().played;
    // If nothing was played, channels and rate may be 0; the fallbacks keep the header valid, for
    // mono with no data.
    const uint16_t channels = p.channels ? p.channels : 1;
    const uint32_t rate = p.rate ? p.rate : 22050;
    const uint32_t data_bytes = uint32_t(p.samples.size() * 2);
    FILE *f = std::fopen(path, "wb");
    if (!f) {
        std::fprintf(stderr, "sim: cannot write SIM_SOUND_WAV %s: %s\n", path, std::strerror(errno));
        return;
    }
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's header make 36.
    put32(f, 36 + data_bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, channels);
    put32(f, rate);
    put32(f, rate * channels * 2);
    put16(f, uint16_t(channels * 2));
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, data_bytes);
    for (int16_t s : p.samples)
        put16(f, uint16_t(s));
    if (std::ferror(f) | (std::fclose(f) != 0))
        std::fprintf(stderr, "sim: cannot write SIM_SOUND_WAV %s\n", path);
}

bool is_pic_port(uint16_t port) { return port == PIC1_DATA || port == PIC2_DATA || port == PIC2_COMMAND; }

}  // namespace

// Only the card and the FM chip vary; the base, IRQ and DMA defaults are filled in even for no
// card.
sound_settings sound_card_settings(sound_card card)
{
    const fm_chip chip = card == sound_card::sb20                ? fm_chip::opl2
        : card == sound_card::sb_pro || card == sound_card::sb16 ? fm_chip::opl3
                                                                 : fm_chip::none;
    return sound_settings{card, default_base, default_irq, default_dma, default_high_dma, chip};
}

// Swapping the card drops its pending requests and the recorded OPL writes, but keeps the PIC
// masks, the played samples and the bus time.
void set_sound(const sound_settings &settings)
{
    hw().settings = settings;
    hw().irq_lines = 0;
    dsp_reset_card();
    opl_reset();
}

sound_settings sound() { return state.sound.settings; }

void set_blaster(const char *text)
{
    if (text)
        setenv("BLASTER", text, 1);
    else
        unsetenv("BLASTER");
}

// The bus time lets a polling loop make progress while a driven timer stands still: with OPL timer
// 1 loaded with FFh, 80 status reads add the 80 us it needs to overflow.
uint64_t sound_microseconds()
{
    return machine_clocks() * clocks_per_microsecond_numerator / PIT_INPUT_HZ + hw().bus_us;
}

void bus_cycle() { hw().bus_us++; }

void sound_reset()
{
    // A reset can happen more than once in a run, but the exit handler must be registered only
    // once.
    static bool wav_registered;
    if (!wav_registered) {
        std::atexit(write_wav_at_exit);
        wav_registered = true;
    }
    sound_state &s = hw();
    s.bus_us = 0;
    s.played = played_sound{};
    s.speaker = speaker_registers{};
    s.refresh_toggle = false;
    s.pic_masks[0] = bios_master_mask;
    s.pic_masks[1] = bios_slave_mask;
    dma_reset();
    // Reads SIM_SOUND again, so a card chosen earlier through set_sound() does not survive a
    // reset.
    set_sound(sound_card_settings(card_from_environment()));
}

void raise_irq(uint8_t irq) { hw().irq_lines = uint16_t(hw().irq_lines | 1u << irq); }
void lower_irq(uint8_t irq) { hw().irq_lines = uint16_t(hw().irq_lines & ~(1u << irq)); }
// Catches up first, because a block may have ended since the last look. The PIC masks are not
// applied here; the bound keeps the shift within the 16 lines.
bool irq_requested(uint8_t irq)
{
    dsp_catch_up();
    return irq < 16 && (hw().irq_lines >> irq & 1);
}
uint8_t pic_mask(uint8_t controller) { return hw().pic_masks[controller & 1]; }

// The slave's command port acts on an end of interrupt alone and swallows other values. Beyond the
// PICs, the first device to claim the port ends the search.
bool sound_port_write(uint16_t port, uint8_t value)
{
    if (is_pic_port(port)) {
        if (port != PIC2_COMMAND)
            hw().pic_masks[port == PIC2_DATA] = value;
        else if (value == PIC_EOI)
            pic_end_of_interrupt(1);
        return true;
    }
    return speaker_port_write(port, value) || dma_port_write(port, value) || dsp_port_write(port, value) ||
        opl_port_write(port, value);
}

bool sound_port_read(uint16_t port, uint8_t &value)
{
    if (port == PIC1_DATA || port == PIC2_DATA) {
        value = hw().pic_masks[port == PIC2_DATA];
        return true;
    }
    return speaker_port_read(port, value) || dma_port_read(port, value) || dsp_port_read(port, value) ||
        opl_port_read(port, value);
}

}  // namespace sim
