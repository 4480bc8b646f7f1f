/*
 * gfx: VGA mode 13h graphics, and mouse, keyboard and time input for DOS.
 *
 * The one header of the library: screen modes, pixels, clear, lines,
 * spans, rectangles, circles, discs, the shadow palette, the mouse, the
 * keyboard, the millisecond timer, and the hardware access layer beneath
 * them (peeks, pokes, ports, the real-mode interrupt gateway); off-screen
 * surfaces with clipped drawing, blits, text and presentation at vertical
 * retrace; PCX and BMP images loaded into surfaces and saved from them.
 * Callable from C and C++.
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
extern uint16_t mouse_buttons; /* function 0003h's BX: bit 0 left, 1 right, 2 middle */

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

/* Visible for the single-pixel operations below, which are inline: a
 * program reads the size by surface_width and surface_height and changes
 * nothing here. */
struct surface {
    uint32_t width, height; /* at most 65535; 32 bits, so that a clip test compares with them in memory */
    uint32_t window_base;   /* the frame's, and every surface's in the DOS builds */
    uint8_t *pixels;        /* on the heap (but the real-mode build's); null for the frame */
};

uint16_t surface_width(const surface *s);
uint16_t surface_height(const surface *s);
/* All pixels 0; NULL when a size is 0 or the pixels do not fit (more than
 * 64 KB in the real-mode build, 2 GB otherwise) or memory is short. */
surface *surface_create(uint16_t width, uint16_t height);
void surface_destroy(surface *s); /* NULL is ignored; never the screen's */
surface *screen_surface(void);    /* the mode 13h frame as a 320 x 200 surface; never destroyed */

void surface_clear(surface *s, uint8_t colour);
/* Single pixels, inline: surface_put_pixel and surface_get_pixel clip (0
 * outside the surface); the _unclipped forms take a point that lies on a
 * surface, and test nothing. */
static inline void surface_put_pixel_unclipped(surface *s, int16_t x, int16_t y, uint8_t colour);
static inline uint8_t surface_get_pixel_unclipped(const surface *s, int16_t x, int16_t y);
static inline void surface_put_pixel(surface *s, int16_t x, int16_t y, uint8_t colour);
static inline uint8_t surface_get_pixel(const surface *s, int16_t x, int16_t y);
void surface_draw_line(surface *s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
/* Inline: a span wholly on the surface is stored by surface_fill_span,
 * any other goes to surface_draw_hline_clipped. */
static inline void surface_draw_hline(surface *s, int16_t y, int16_t x1, int16_t x2, uint8_t colour);
void surface_draw_hline_clipped(surface *s, int16_t y, int16_t x1, int16_t x2, uint8_t colour);
/* `count` > 0 pixels from the offset `at`, wholly on the surface (not
 * NULL); nothing is tested. */
static inline void surface_fill_span(surface *s, uint32_t at, uint32_t count, uint8_t colour);
void surface_draw_vline(surface *s, int16_t x, int16_t y1, int16_t y2, uint8_t colour);
void surface_draw_rect(surface *s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
/* Inline: a rectangle wholly on the surface, its corners in order, goes
 * straight to surface_fill_block; any other to surface_fill_rect_clipped,
 * which orders and clips (either may be called itself). */
static inline void surface_fill_rect(surface *s, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                     uint8_t colour);
void surface_fill_rect_clipped(surface *s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
/* `rows` > 0 rows of `count` > 0 pixels from the offset `at`, wholly on the
 * surface (which is not NULL); nothing is tested. */
void surface_fill_block(surface *s, uint32_t at, uint32_t count, uint32_t rows, uint8_t colour);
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
static inline void blit(const surface *src, int16_t sx, int16_t sy, surface *dst, int16_t dx, int16_t dy,
                        uint16_t width, uint16_t height);
void blit_masked(const surface *src, int16_t sx, int16_t sy, surface *dst, int16_t dx, int16_t dy,
                 uint16_t width, uint16_t height, uint8_t transparent);
/* blit is inline: a rectangle wholly on two different surfaces goes
 * straight to blit_block; any other to blit_clipped, which clips (either
 * may be called itself).  blit_block copies `rows` rows of `count` pixels
 * from the offset from_at of src to to_at of dst, wholly on both, which
 * are different surfaces (neither NULL); nothing is tested. */
void blit_clipped(const surface *src, int16_t sx, int16_t sy, surface *dst, int16_t dx, int16_t dy,
                  uint16_t width, uint16_t height);
void blit_block(const surface *src, uint32_t from_at, surface *dst, uint32_t to_at, uint32_t count,
                uint32_t rows);

/* The only operations that wait: for the start of the next vertical retrace
 * (the VGA input status register), and present, which then copies the
 * surface's top-left 320 x 200 pixels to the frame (a smaller surface
 * covers only its own part). */
void wait_retrace(void);
void present(const surface *s);

/* The single pixels' bodies.  A pixel's offset is y * width + x, in 32
 * bits, with x and y taken as 16-bit unsigned numbers (a surface may be
 * up to 65535 wide) by the unclipped forms; the clipped forms, having
 * tested that neither is negative, widen them as the test did.  In the DOS
 * builds every surface is reached through the window, with its segment
 * loaded once (window_hold_surface, hw_binding.h); the 32-bit build's
 * window is loaded by surface_create and screen_surface, the only ways to
 * a surface, and nothing else loads it.  On the simulated PC the frame is
 * the one surface without heap pixels. */
static inline void surface_put_at(surface *s, uint32_t offset, uint8_t colour)
{
#if PLATFORM_SURFACES_IN_WINDOW
    window_put8_held(window_hold_surface(&s->window_base) + offset, colour);
#else
    if (s->pixels) {
        s->pixels[offset] = colour;
    } else {
        select_window();
        window_put8(s->window_base + offset, colour);
    }
#endif
}

static inline uint8_t surface_get_at(const surface *s, uint32_t offset)
{
#if PLATFORM_SURFACES_IN_WINDOW
    return window_get8_held(window_hold_surface(&s->window_base) + offset);
#else
    if (s->pixels)
        return s->pixels[offset];
    select_window();
    return window_get8(s->window_base + offset);
#endif
}

static inline uint32_t surface_unclipped_offset(const surface *s, int16_t x, int16_t y)
{
    return (uint32_t)(uint16_t)y * s->width + (uint16_t)x;
}

static inline uint32_t surface_clipped_offset(const surface *s, int16_t x, int16_t y)
{
    return (uint32_t)(int32_t)y * s->width + (uint32_t)(int32_t)x;
}

static inline int surface_has_point(const surface *s, int16_t x, int16_t y)
{
    return s && (uint32_t)(int32_t)x < s->width && (uint32_t)(int32_t)y < s->height;
}

static inline void surface_put_pixel_unclipped(surface *s, int16_t x, int16_t y, uint8_t colour)
{
    surface_put_at(s, surface_unclipped_offset(s, x, y), colour);
}

static inline uint8_t surface_get_pixel_unclipped(const surface *s, int16_t x, int16_t y)
{
    return surface_get_at(s, surface_unclipped_offset(s, x, y));
}

static inline void surface_put_pixel(surface *s, int16_t x, int16_t y, uint8_t colour)
{
    if (surface_has_point(s, x, y))
        surface_put_at(s, surface_clipped_offset(s, x, y), colour);
}

static inline uint8_t surface_get_pixel(const surface *s, int16_t x, int16_t y)
{
    return surface_has_point(s, x, y) ? surface_get_at(s, surface_clipped_offset(s, x, y)) : (uint8_t)0;
}

/* In the DOS builds the binding's fill itself, inline: a span costs no
 * call. */
static inline void surface_fill_span(surface *s, uint32_t at, uint32_t count, uint8_t colour)
{
#if PLATFORM_SURFACES_IN_WINDOW
    window_fill_surface(&s->window_base, at, count, colour);
#else
    surface_fill_block(s, at, count, 1, colour);
#endif
}

static inline void surface_draw_hline(surface *s, int16_t y, int16_t x1, int16_t x2, uint8_t colour)
{
    if (x1 > x2) {
        const int16_t x = x1;
        x1 = x2;
        x2 = x;
    }
    if (s && (x1 | y) >= 0 && (uint32_t)x2 < s->width && (uint32_t)y < s->height)
        surface_fill_span(s, (uint32_t)y * s->width + (uint32_t)x1, (uint32_t)(x2 - x1) + 1, colour);
    else
        surface_draw_hline_clipped(s, y, x1, x2, colour);
}

static inline void surface_fill_rect(surface *s, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                     uint8_t colour)
{
    if (s && (x1 | y1) >= 0 && x1 <= x2 && y1 <= y2 && (uint32_t)x2 < s->width && (uint32_t)y2 < s->height)
        surface_fill_block(s, (uint32_t)y1 * s->width + (uint32_t)x1, (uint32_t)(x2 - x1) + 1,
                           (uint32_t)(y2 - y1) + 1, colour);
    else
        surface_fill_rect_clipped(s, x1, y1, x2, y2, colour);
}

static inline void blit(const surface *src, int16_t sx, int16_t sy, surface *dst, int16_t dx, int16_t dy,
                        uint16_t width, uint16_t height)
{
    if (src && dst && src != dst && (sx | sy | dx | dy) >= 0 && (uint32_t)sx + width <= src->width &&
        (uint32_t)dx + width <= dst->width && (uint32_t)sy + height <= src->height &&
        (uint32_t)dy + height <= dst->height)
        blit_block(src, (uint32_t)sy * src->width + (uint32_t)sx, dst,
                   (uint32_t)dy * dst->width + (uint32_t)dx, width, height);
    else
        blit_clipped(src, sx, sy, dst, dx, dy, width, height);
}

/* Keyboard: an IRQ 1 handler keeps the table of held keys and a queue of
 * presses, in place of the BIOS's (the BIOS sees no key while it is
 * installed, so its buffer never fills, and Ctrl-Break, Pause and
 * Ctrl-Alt-Del are keys like any other).
 *
 * A key's number, which indexes key_down and is the high byte of what
 * keyboard_read returns, is its set-1 make code (01h-5Fh), and for the keys
 * the 101-key keyboard added, whose codes come after an E0h prefix, one of
 * the otherwise unused numbers 60h-73h below (the KEY_ names); Pause, sent
 * as an E1h sequence, is KEY_PAUSE.  Make codes of 60h and up without a
 * prefix (keys no US keyboard has), the keyboard's fake shifts around
 * E0h keys, other E0h codes and the keyboard's answers (FAh, FEh, EEh, 00h,
 * FFh) change nothing.
 *
 * keyboard_read's low byte is the key's character on a US layout, shifted
 * while either Shift is held (Caps Lock, Num Lock, Ctrl and Alt do not
 * change it), or 0 for keys without one (the keypad's digits included).
 * Every make code counts as a press, the keyboard's repeats of a held key
 * too; 32 presses wait at most, and a press that finds the queue full is
 * dropped.
 *
 * keyboard_remove gives the BIOS its keyboard back, with its shift, Ctrl and
 * Alt flags set to the keys held at that moment.  An installed keyboard is
 * removed when the program ends by exit() or main's return and, in the
 * real-mode build, by Ctrl-Break (DOS's INT 23h: then DOS's own handling
 * follows); the 32-bit build's DPMI host puts the vectors back however the
 * program ends.  The 32-bit build takes IRQ 1 in protected mode and, during
 * a trip to real mode, in a real-mode handler of its own, whose bytes are
 * decoded at the next IRQ 1 or keyboard_read. */
#define KEY_ESC 0x01
#define KEY_BACKSPACE 0x0E
#define KEY_TAB 0x0F
#define KEY_ENTER 0x1C
#define KEY_LEFT_CTRL 0x1D
#define KEY_LEFT_SHIFT 0x2A
#define KEY_RIGHT_SHIFT 0x36
#define KEY_LEFT_ALT 0x38
#define KEY_SPACE 0x39
#define KEY_CAPS_LOCK 0x3A
#define KEY_F1 0x3B /* F1-F10: 3Bh-44h */
#define KEY_F10 0x44
#define KEY_NUM_LOCK 0x45
#define KEY_SCROLL_LOCK 0x46
#define KEY_F11 0x57
#define KEY_F12 0x58
#define KEY_PAD_ENTER 0x60     /* E0h 1Ch */
#define KEY_RIGHT_CTRL 0x61    /* E0h 1Dh */
#define KEY_PAD_SLASH 0x62     /* E0h 35h */
#define KEY_PRINT_SCREEN 0x63  /* E0h 37h */
#define KEY_RIGHT_ALT 0x64     /* E0h 38h */
#define KEY_BREAK 0x65         /* E0h 46h: Ctrl with Pause */
#define KEY_HOME 0x66          /* E0h 47h */
#define KEY_UP 0x67            /* E0h 48h */
#define KEY_PAGE_UP 0x68       /* E0h 49h */
#define KEY_LEFT 0x69          /* E0h 4Bh */
#define KEY_RIGHT 0x6A         /* E0h 4Dh */
#define KEY_END 0x6B           /* E0h 4Fh */
#define KEY_DOWN 0x6C          /* E0h 50h */
#define KEY_PAGE_DOWN 0x6D     /* E0h 51h */
#define KEY_INSERT 0x6E        /* E0h 52h */
#define KEY_DELETE 0x6F        /* E0h 53h */
#define KEY_LEFT_WINDOWS 0x70  /* E0h 5Bh */
#define KEY_RIGHT_WINDOWS 0x71 /* E0h 5Ch */
#define KEY_MENU 0x72          /* E0h 5Dh */
#define KEY_PAUSE 0x73         /* E1h 1Dh 45h */

int keyboard_install(void);            /* 0, or -1 when it cannot be installed; 0 when installed already */
void keyboard_remove(void);            /* does nothing when not installed */
extern volatile uint8_t key_down[128]; /* 1 while the key is held */
uint16_t keyboard_read(void);          /* the next press as key << 8 | character, 0 when none */

/* Time: milliseconds since the first call, from the BIOS tick count and
 * PIT channel 0 read latched between its ticks; never decreasing, across
 * midnight too (wrapping after 49.7 days).  The first call sets channel 0
 * to mode 2 with reload FFFFh, as tick_clock does: one BIOS tick per 65,535
 * input clocks.  wait_ms returns once that many milliseconds have passed.
 * Both need interrupts on: IRQ 0 moves the tick count. */
uint32_t timer_ms(void);
void wait_ms(uint32_t ms);

/* Images: 8-bit PCX (version 5, run-length encoded, the 256-colour palette
 * at the end) and 8-bit uncompressed BMP (bottom-up or top-down, a colour
 * table of up to 256 entries), told apart by their first bytes.  Palettes
 * are 6-bit components as the DAC takes them: a file's 8-bit components are
 * shifted right by 2 on loading, and on saving a component's low 6 bits c
 * are written as c << 2 | c >> 4 (63 as 255), so a saved file loads back
 * with the same pixels and palette.
 *
 * load_image returns a new surface of the image's size and, when pal is
 * not NULL, fills all 256 entries (those past a BMP's shorter table black);
 * NULL on any fault (a missing, short or damaged file, another kind of
 * file, a size of 0 or beyond what a surface can hold), leaving pal as it
 * was.  save_pcx and save_bmp write the whole surface (PCX rows padded to
 * an even length, BMP rows bottom-up) and return 0, or -1 when the file
 * cannot be written, after removing what was written of it. */
surface *load_image(const char *path, palette_entry pal[PALETTE_SIZE]);
int save_pcx(const char *path, const surface *s, const palette_entry pal[PALETTE_SIZE]);
int save_bmp(const char *path, const surface *s, const palette_entry pal[PALETTE_SIZE]);

PLATFORM_EXTERN_C_END

#endif
