// The BLASTER variable, as the Sound Blaster's installer writes it and
// users edit it: "A220 I5 D1 H5 P330 T6", a letter and a number a field.
#include "sound_parts.h"

#include <platform/pc/sb.h>

namespace {

constexpr uint32_t too_big = 0x10000;  // no field's value comes near it

bool is_space(char c) { return c == ' ' || c == '\t'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

int digit_value(char c, uint32_t radix)
{
    c = upper(c);
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    return v >= 0 && uint32_t(v) < radix ? v : -1;
}

// The token's number after its letter: false when a character is not a
// digit of the radix, when there is none, or when it is out of all reason.
bool read_number(const char *begin, const char *end, uint32_t radix, uint32_t &value)
{
    if (begin == end)
        return false;
    value = 0;
    for (const char *p = begin; p != end; p++) {
        const int d = digit_value(*p, radix);
        if (d < 0)
            return false;
        value = value * radix + uint32_t(d);
        if (value >= too_big)
            return false;
    }
    return true;
}

bool one_of(uint32_t v, const uint8_t *list, uint8_t count)
{
    for (uint8_t i = 0; i < count; i++)
        if (v == list[i])
            return true;
    return false;
}

constexpr uint8_t irqs[] = {2, 3, 5, 7, 9, 10, 11, 12, 15};
constexpr uint8_t dmas[] = {0, 1, 3};
constexpr uint8_t high_dmas[] = {0, 1, 3, 5, 6, 7};
constexpr uint32_t last_type = 9;

void take(gfx::blaster_setting &s, char letter, const char *begin, const char *end)
{
    uint32_t v;
    switch (upper(letter)) {
    case 'A':
        if (read_number(begin, end, 16, v) && v >= SB_BASE_FIRST && v <= SB_BASE_LAST &&
            v % SB_BASE_STEP == 0) {
            s.base = uint16_t(v);
            s.has_base = true;
        }
        break;
    case 'I':
        if (read_number(begin, end, 10, v) && one_of(v, irqs, sizeof irqs)) {
            s.irq = uint8_t(v);
            s.has_irq = true;
        }
        break;
    case 'D':
        if (read_number(begin, end, 10, v) && one_of(v, dmas, sizeof dmas)) {
            s.dma = uint8_t(v);
            s.has_dma = true;
        }
        break;
    case 'H':
        if (read_number(begin, end, 10, v) && one_of(v, high_dmas, sizeof high_dmas)) {
            s.high_dma = uint8_t(v);
            s.has_high_dma = true;
        }
        break;
    case 'T':
        if (read_number(begin, end, 10, v) && v >= 1 && v <= last_type) {
            s.type = uint8_t(v);
            s.has_type = true;
        }
        break;
    default: break;  // P (the MPU-401), E, M and anything else
    }
}

}  // namespace

gfx::blaster_setting gfx::parse_blaster(const char *text)
{
    blaster_setting s = {};
    if (!text)
        return s;
    const char *p = text;
    for (;;) {
        while (is_space(*p))
            p++;
        if (*p == '\0')
            return s;
        const char *begin = p;
        while (*p != '\0' && !is_space(*p))
            p++;
        take(s, *begin, begin + 1, p);
    }
}
