/*
 * gfx: VGA mode 13h graphics and INT 33h mouse input for DOS.
 *
 * The one header of the library: screen modes, pixels, clear, lines,
 * spans, rectangles, circles, discs, the shadow palette, the mouse, and the
 * hardware access layer beneath them (peeks, pokes, ports, the real-mode
 * interrupt gateway); off-screen surfaces with clipped drawing, blits, text
 * and presentation at vertical retrace.  Callable from C and C++.
 *
 * The screen operations are not clipped or validated: every pixel must lie
 * on the 320 x 200 frame and every address inside the first megabyte.  In
 * the 32-bit build the "fast" operations and draw_circle write through the
 * video window and need some selecting operation (any peek or poke,
 * put_pixel, get_pixel, clear_screen, a line, span, rectangle or
 * fill_circle) to have run first.  The surface operations clip everything
 * they draw to the surface and select the window themselves.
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

/* Surfaces: rectangles of pixels, one byte each, row after row.  A surface
 * from surface_create lives in the program's heap (the 32-bit build and the
 * simulated PC) or in one DOS memory block of at most 64 KB outside the
 * program's segment (the real-mode build); screen_surface() is the frame
 * itself.  Every surface operation writes exactly the pixels of its whole,
 * unclipped shape that lie on the surface, whatever the coordinates; a
 * shape wholly on a 320 x 200 surface has the pixels of the screen
 * operation of the same name.  A null surface is ignored (and reads as 0 x 0
 * with pixels 0). */
typedef struct surface surface;

uint16_t surface_width(const surface *s);
uint16_t surface_height(const surface *s);
/* All pixels 0; NULL when a size is 0 or the pixels do not fit (more than
 * 64 KB in the real-mode build, 2 GB otherwise) or memory is short. */
surface *surface_create(uint16_t width, uint16_t height);
void surface_destroy(surface *s); /* NULL is ignored; never the screen's */
surface *screen_surface(void);    /* the mode 13h frame as a 320 x 200 surface; never destroyed */

void surface_clear(surface *s, uint8_t colour);
void surface_put_pixel(surface *s, int16_t x, int16_t y, uint8_t colour);
uint8_t surface_get_pixel(const surface *s, int16_t x, int16_t y); /* 0 outside the surface */
void surface_draw_line(surface *s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
void surface_draw_hline(surface *s, int16_t y, int16_t x1, int16_t x2, uint8_t colour);
void surface_draw_vline(surface *s, int16_t x, int16_t y1, int16_t y2, uint8_t colour);
void surface_draw_rect(surface *s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
void surface_fill_rect(surface *s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
void surface_draw_circle(surface *s, int16_t cx, int16_t cy, uint16_t r, uint8_t colour);
/* The whole disc (x - cx)^2 + (y - cy)^2 <= r^2, clipped. */
void surface_fill_circle(surface *s, int16_t cx, int16_t cy, uint16_t r, uint8_t colour);
/* 8 x 8 glyphs of the PC character set, the set pixels in the colour and
 * the others untouched; "\n" starts a new line 8 rows lower at x. */
void surface_draw_text(surface *s, int16_t x, int16_t y, const char *text, uint8_t colour);

/* The width x height rectangle at (sx, sy) of src to (dx, dy) of dst,
 * clipped to both; overlapping rectangles of one surface copy as if through
 * a temporary.  blit_masked leaves the pixels under source pixels equal to
 * `transparent` as they were. */
void blit(const surface *src, int16_t sx, int16_t sy, surface *dst, int16_t dx, int16_t dy, uint16_t width,
          uint16_t height);
void blit_masked(const surface *src, int16_t sx, int16_t sy, surface *dst, int16_t dx, int16_t dy,
                 uint16_t width, uint16_t height, uint8_t transparent);

/* The only operations that wait: for the start of the next vertical retrace
 * (the VGA input status register), and present, which then copies the
 * surface's top-left 320 x 200 pixels to the frame (a smaller surface
 * covers only its own part). */
void wait_retrace(void);
void present(const surface *s);

PLATFORM_EXTERN_C_END

#endif
