// The shadow palette and its transfers to and from the VGA DAC.  The
// whole-table transfers write the index once and let the DAC advance after
// every third component.
#include "gfx.h"

extern "C" {

palette_entry palette[PALETTE_SIZE];

namespace {

const uint8_t full_pixel_mask = 0xFF;

void write_entry(const palette_entry &p)
{
    port_out8(DAC_DATA, p.red);
    port_out8(DAC_DATA, p.green);
    port_out8(DAC_DATA, p.blue);
}

void read_entry(palette_entry &p)
{
    p.red = port_in8(DAC_DATA);
    p.green = port_in8(DAC_DATA);
    p.blue = port_in8(DAC_DATA);
}

}  // namespace

void set_palette_entry(uint8_t index)
{
    port_out8(DAC_PIXEL_MASK, full_pixel_mask);
    port_out8(DAC_WRITE_INDEX, index);
    write_entry(palette[index]);
}

void get_palette_entry(uint8_t index)
{
    port_out8(DAC_PIXEL_MASK, full_pixel_mask);
    port_out8(DAC_READ_INDEX, index);
    read_entry(palette[index]);
}

void set_palette(void)
{
    port_out8(DAC_PIXEL_MASK, full_pixel_mask);
    port_out8(DAC_WRITE_INDEX, 0);
    for (uint16_t i = 0; i < PALETTE_SIZE; i++)
        write_entry(palette[i]);
}

void get_palette(void)
{
    port_out8(DAC_PIXEL_MASK, full_pixel_mask);
    port_out8(DAC_READ_INDEX, 0);
    for (uint16_t i = 0; i < PALETTE_SIZE; i++)
        read_entry(palette[i]);
}
}
