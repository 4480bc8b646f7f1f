// A file opened with the C stream functions as a byte_source, for the
// image and sound loaders: its size found once at the end, and a seek only
// when a read is not where the last one ended.
#ifndef GFX_FILE_SOURCE_H
#define GFX_FILE_SOURCE_H

#include "image_codec.h"

#include <stdio.h>

namespace gfx {

class file_source : public byte_source {
public:
    explicit file_source(FILE *f)
        : file_(f)
    {
        size = 0;
        if (fseek(f, 0, SEEK_END) != 0)
            return;
        const long end = ftell(f);
        if (end > 0)
            size = uint32_t(end);
        position_ = size;
    }

    bool read(uint32_t offset, uint8_t *to, uint32_t count) override
    {
        if (offset > size || count > size - offset)
            return false;
        if (offset != position_ && fseek(file_, long(offset), SEEK_SET) != 0)
            return false;
        const bool whole = fread(to, 1, count, file_) == count;
        position_ = whole ? offset + count : ~0u;
        return whole;
    }

private:
    FILE *file_;
    uint32_t position_ = 0;
};

}  // namespace gfx

#endif
