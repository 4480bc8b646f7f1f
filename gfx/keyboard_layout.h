// The keyboard's numbering and the US layout: which key an E0h code is,
// and the character a key types.
#ifndef GFX_KEYBOARD_LAYOUT_H
#define GFX_KEYBOARD_LAYOUT_H

#include <stdint.h>

namespace gfx {

// The first of the numbers given to E0h keys (KEY_PAD_ENTER); make codes
// from here on without a prefix are keys no US keyboard has.
constexpr uint8_t first_extended_key = 0x60;

// The KEY_ number of E0h `code` (its make code), or 0 for a code that is
// not one of those keys.
uint8_t extended_key(uint8_t code);

// The character of `key` on a US layout, or 0.
uint8_t key_character(uint8_t key, bool shifted);

}  // namespace gfx

#endif
