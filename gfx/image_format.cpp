// Which loader a file goes to: the format is told by its first bytes.
#include "image_codec.h"

namespace gfx {

bool decode_image(byte_source &in, pixel_target &out, palette_entry pal[PALETTE_SIZE])
{
    uint8_t first[2];
    if (!in.read(0, first, 2))
        return false;
    if (first[0] == 0x0A)
        return decode_pcx(in, out, pal);
    if (first[0] == 'B' && first[1] == 'M')
        return decode_bmp(in, out, pal);
    return false;
}

}  // namespace gfx
