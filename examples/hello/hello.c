/* A program of one's own on the library, in C: a few shapes in mode 13h,
 * a pixel read back, then text mode and one line of output. */
#include <gfx/gfx.h>
#include <stdio.h>

int main(void)
{
    uint8_t centre;

    set_mode_13h();
    clear_screen(1);
    draw_rect(10, 10, 309, 189, 14);
    draw_line(10, 10, 309, 189, 15);
    fill_circle(160, 100, 40, 4);
    centre = get_pixel(160, 100);
    set_text_mode();
    printf("hello from mode 13h: the disc's centre has colour %u\n", (unsigned)centre);
    return centre == 4 ? 0 : 1;
}
