// The loaders under libFuzzer, with the address, leak and undefined-
// behaviour sanitizers: any input is loaded from memory; what loads is
// saved as PCX and as BMP and loaded again, and must come back the same.
// A loader writing outside its image, or any crash, leak or undefined
// operation, stops the run.
#include "memory_image.h"

#include <cstddef>

namespace {

bool same(const memory_pixels &a, const palette_entry *pa, const memory_pixels &b, const palette_entry *pb)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels &&
        std::memcmp(pa, pb, PALETTE_SIZE * sizeof *pa) == 0;
}

void round_trip(memory_pixels &image, const palette_entry *pal,
                bool (*encode)(gfx::pixel_origin &, const palette_entry *, gfx::byte_sink &))
{
    memory_sink file;
    if (!encode(image, pal, file))
        __builtin_trap();
    memory_source again(file.bytes.data(), file.bytes.size());
    memory_pixels back;
    palette_entry back_pal[PALETTE_SIZE];
    if (!gfx::decode_image(again, back, back_pal) || !same(image, pal, back, back_pal))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    memory_source in(data, size);
    memory_pixels image;
    palette_entry pal[PALETTE_SIZE];
    if (!gfx::decode_image(in, image, pal))
        return 0;
    round_trip(image, pal, gfx::encode_pcx);
    round_trip(image, pal, gfx::encode_bmp);
    return 0;
}
