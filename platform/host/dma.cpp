// The two 8237 DMA controllers: for each channel its base and current
// address and count (written a byte at a time, the flip-flop saying which),
// its mode and mask, and its page register; the status register's
// terminal-count bits; and the transfers a device asks for, read from the
// simulated memory: bytes on channels 0-3, words on 5-7 (their address
// counts words, the page's bit 0 unused), the address stepping up or down,
// and at the terminal count the channel reloaded (auto-init) or masked.
#include "machine.h"

namespace sim {

namespace {

constexpr uint8_t page_ports[DMA_CHANNELS] = {DMA_PAGE0, DMA_PAGE1, DMA_PAGE2, DMA_PAGE3,
                                              DMA_PAGE4, DMA_PAGE5, DMA_PAGE6, DMA_PAGE7};
constexpr uint8_t all_masked = 0x0F;

dma_state &dma() { return state.sound.dma; }
dma_channel_registers &channel(uint8_t n) { return dma().channels[n]; }

// The controller (0 or 1) and the register of a port in its block of 16,
// the second controller's registers being every other port.
bool controller_register(uint16_t port, uint8_t &controller, uint8_t &reg)
{
    if (port <= DMA1_WRITE_MASKS) {
        controller = 0;
        reg = uint8_t(port);
        return true;
    }
    if (port >= DMA2_ADDRESS4 && port <= DMA2_WRITE_MASKS + 1 && (port - DMA2_ADDRESS4) % 2 == 0) {
        controller = 1;
        reg = uint8_t((port - DMA2_ADDRESS4) / 2);
        return true;
    }
    return false;
}

void write_half(uint8_t controller, uint16_t &a, uint16_t &b, uint8_t value)
{
    bool &high = dma().high_byte_next[controller];
    const uint16_t merged = high ? uint16_t((a & 0x00FF) | value << 8) : uint16_t((a & 0xFF00) | value);
    a = b = merged;
    high = !high;
}

uint8_t read_half(uint8_t controller, uint16_t v)
{
    bool &high = dma().high_byte_next[controller];
    const uint8_t byte = high ? uint8_t(v >> 8) : uint8_t(v);
    high = !high;
    return byte;
}

void set_masks(uint8_t controller, uint8_t bits)
{
    for (uint8_t i = 0; i < DMA_CHANNELS_PER_CONTROLLER; i++)
        channel(uint8_t(controller * DMA_CHANNELS_PER_CONTROLLER + i)).masked = (bits >> i) & 1;
}

void master_clear(uint8_t controller)
{
    set_masks(controller, all_masked);
    dma().high_byte_next[controller] = false;
    dma().terminal[controller] = 0;
}

void command(uint8_t controller, uint8_t reg, uint8_t value)
{
    const uint8_t first = uint8_t(controller * DMA_CHANNELS_PER_CONTROLLER);
    switch (reg) {
    case DMA1_SINGLE_MASK:
        channel(uint8_t(first + (value & DMA_CHANNEL_BITS))).masked = (value & DMA_MASK_SET) != 0;
        break;
    case DMA1_MODE: channel(uint8_t(first + (value & DMA_CHANNEL_BITS))).mode = value; break;
    case DMA1_CLEAR_FLIP_FLOP: dma().high_byte_next[controller] = false; break;
    case DMA1_MASTER_CLEAR: master_clear(controller); break;
    case DMA1_CLEAR_MASKS: set_masks(controller, 0); break;
    case DMA1_WRITE_MASKS: set_masks(controller, value & all_masked); break;
    default: break;  // the command and request registers: nothing the PC's devices need
    }
}

}  // namespace

void dma_reset()
{
    dma() = dma_state{};
    master_clear(0);
    master_clear(1);
}

bool dma_port_write(uint16_t port, uint8_t value)
{
    for (uint8_t n = 0; n < DMA_CHANNELS; n++)
        if (port == page_ports[n]) {
            channel(n).page = value;
            return true;
        }
    uint8_t controller, reg;
    if (!controller_register(port, controller, reg))
        return false;
    dsp_catch_up();  // the card plays what it owes on the registers as they were
    if (reg < DMA1_STATUS) {
        dma_channel_registers &c = channel(uint8_t(controller * DMA_CHANNELS_PER_CONTROLLER + reg / 2));
        if (reg % 2 == 0)
            write_half(controller, c.address, c.base_address, value);
        else
            write_half(controller, c.count, c.base_count, value);
    } else {
        command(controller, reg, value);
    }
    return true;
}

bool dma_port_read(uint16_t port, uint8_t &value)
{
    for (uint8_t n = 0; n < DMA_CHANNELS; n++)
        if (port == page_ports[n]) {
            value = channel(n).page;
            return true;
        }
    uint8_t controller, reg;
    if (!controller_register(port, controller, reg))
        return false;
    dsp_catch_up();
    if (reg < DMA1_STATUS) {
        const dma_channel_registers &c = channel(uint8_t(controller * DMA_CHANNELS_PER_CONTROLLER + reg / 2));
        value = read_half(controller, reg % 2 == 0 ? c.address : c.count);
    } else if (reg == DMA1_STATUS) {
        value = dma().terminal[controller];
        dma().terminal[controller] = 0;
    } else {
        value = 0xFF;  // write-only registers
    }
    return true;
}

bool dma_transfer(uint8_t n, uint16_t &value)
{
    dma_channel_registers &c = channel(n);
    if (c.masked)
        return false;
    if ((c.mode & DMA_MODE_TRANSFER_BITS) != DMA_MODE_READ)
        fault("DMA channel %u hands a device data but its mode %02Xh does not read memory", n, c.mode);
    const bool words = n >= DMA_CHANNELS_PER_CONTROLLER;
    const uint32_t linear =
        words ? uint32_t(c.page & 0xFE) << 16 | uint32_t(c.address) << 1 : uint32_t(c.page) << 16 | c.address;
    value = words ? uint16_t(read8(linear) | read8(linear + 1) << 8) : read8(linear);
    c.address = uint16_t(c.mode & DMA_MODE_DOWN ? c.address - 1 : c.address + 1);
    if (c.count-- == 0) {
        dma().terminal[words] = uint8_t(dma().terminal[words] | 1 << (n % DMA_CHANNELS_PER_CONTROLLER));
        if (c.mode & DMA_MODE_AUTO_INIT) {
            c.address = c.base_address;
            c.count = c.base_count;
        } else {
            c.masked = true;
        }
    }
    return true;
}

dma_channel_state dma_channel(uint8_t n)
{
    const dma_channel_registers &c = channel(uint8_t(n % DMA_CHANNELS));
    const uint8_t controller = n >= DMA_CHANNELS_PER_CONTROLLER;
    return dma_channel_state{
        c.base_address, c.address,
        c.base_count,   c.count,
        c.mode,         c.page,
        c.masked,       (dma().terminal[controller] >> (n % DMA_CHANNELS_PER_CONTROLLER) & 1) != 0};
}

}  // namespace sim
