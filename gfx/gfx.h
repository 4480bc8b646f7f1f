/*
 * gfx: VGA mode 13h graphics and INT 33h mouse input for DOS.
 *
 * The one header of the library: screen modes, pixels, clear, lines,
 * spans, rectangles, circles, discs, the shadow palette, the mouse, and the
 * hardware access layer beneath them (peeks, pokes, ports, the real-mode
 * interrupt gateway).  Callable from C and C++.
 *
 * Nothing is clipped or validated: every pixel must lie on the 320 x 200
 * frame and every address inside the first megabyte.  In the 32-bit build
 * the "fast" operations and draw_circle write through the video window and
 * need some selecting operation (any peek or poke, put_pixel, get_pixel,
 * clear_screen, a line, span, rectangle or fill_circle) to have run first.
 */
#ifndef GFX_GFX_H
#define GFX_GFX_H

#include <stdint.h>

#include <platform/hw.h>
#include <platform/pc.h>

PLATFORM_EXTERN_C_BEGIN

#define SCREEN_WIDTH 320
#define SCREEN_HEIGHT 200
#define FRAME_BYTES ((uint32_t)MODE13_FRAME_BYTES)
#define PALETTE_SIZE 256

/* Screen modes, pixels and clear. */
void set_mode_13h(void);
void set_text_mode(void);
void put_pixel(uint16_t x, uint16_t y, uint8_t colour);
uint8_t get_pixel(uint16_t x, uint16_t y);
void put_pixel_fast(uint16_t x, uint16_t y, uint8_t colour);
uint8_t get_pixel_fast(uint16_t x, uint16_t y);
void clear_screen(uint8_t colour);

/* Lines, spans and rectangles; both ends inclusive. */
void draw_line(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint8_t colour);
void draw_vline(uint16_t x, uint16_t y1, uint16_t y2, uint8_t colour);
void draw_hline(uint16_t y, uint16_t x1, uint16_t x2, uint8_t colour);
void draw_rect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint8_t colour);
void fill_rect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint8_t colour);

/* Circles and discs. */
void draw_circle(uint16_t cx, uint16_t cy, uint16_t r, uint8_t colour);
void fill_circle(uint16_t cx, uint16_t cy, uint16_t r, uint8_t colour);

/* Shadow palette: write the members, then load them into the DAC; or read
 * the DAC into the table.  Components are 0..63 on a standard DAC. */
typedef struct palette_entry {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
} palette_entry;

extern palette_entry palette[PALETTE_SIZE];

void set_palette_entry(uint8_t index);
void set_palette(void);
void get_palette_entry(uint8_t index);
void get_palette(void);

/* Mouse (INT 33h). */
#define MOUSE_DRIVER_FOUND (-2)

extern int16_t mouse_status; /* MOUSE_DRIVER_FOUND after a successful mouse_init, else 0 */
extern uint16_t mouse_x;     /* driver units, as returned */
extern uint16_t mouse_y;
extern uint8_t mouse_flags[3]; /* set to 1 by every poll */

void mouse_init(void);
void mouse_show(void);
void mouse_hide(void);
void mouse_poll(void);

PLATFORM_EXTERN_C_END

#endif
