// The keyboard's numbering and the US layout: E0h codes to KEY_ numbers in
// the order of gfx.h, and the characters of the main block, the space bar
// and the keypad's operators and Enter.
#include "keyboard_layout.h"

#include "gfx.h"

namespace gfx {

namespace {

// The E0h make codes of KEY_PAD_ENTER, KEY_RIGHT_CTRL, ... KEY_MENU.
const uint8_t extended_codes[] = {0x1C, 0x1D, 0x35, 0x37, 0x38, 0x46, 0x47, 0x48, 0x49, 0x4B,
                                  0x4D, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x5B, 0x5C, 0x5D};
static_assert(first_extended_key + sizeof extended_codes == KEY_PAUSE, "one number for each E0h key");

// Keys 00h-39h: Esc, the main block, the keypad's * and the space bar.
constexpr uint8_t main_keys = 0x3A;
const char plain[main_keys + 1] = "\0\x1b"
                                  "1234567890-=\b\t"
                                  "qwertyuiop[]\r\0"
                                  "asdfghjkl;'`\0\\"
                                  "zxcvbnm,./\0*\0 ";
const char shifted_keys[main_keys + 1] = "\0\x1b"
                                         "!@#$%^&*()_+\b\t"
                                         "QWERTYUIOP{}\r\0"
                                         "ASDFGHJKL:\"~\0|"
                                         "ZXCVBNM<>?\0*\0 ";

constexpr uint8_t pad_minus = 0x4A, pad_plus = 0x4E;

}  // namespace

uint8_t extended_key(uint8_t code)
{
    for (uint8_t i = 0; i < sizeof extended_codes; i++)
        if (extended_codes[i] == code)
            return uint8_t(first_extended_key + i);
    return 0;
}

uint8_t key_character(uint8_t key, bool shifted)
{
    if (key < main_keys)
        return uint8_t(shifted ? shifted_keys[key] : plain[key]);
    switch (key) {
    case pad_minus: return '-';
    case pad_plus: return '+';
    case KEY_PAD_ENTER: return '\r';
    case KEY_PAD_SLASH: return '/';
    default: return 0;
    }
}

}  // namespace gfx
