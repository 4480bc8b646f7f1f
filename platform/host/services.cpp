// Software-interrupt services of the simulated PC: the video BIOS (set
// video mode, modes 13h and 03h), the keyboard BIOS (read and check for a
// key) and an INT 33h mouse driver.
#include "machine.h"

#include <cstring>

namespace sim {

namespace {

// Answers the program's software interrupts by changing a register block in place. run_interrupt
// sets the flags, then picks a handler by vector, and the handler picks a function from AX or its
// high byte; a request with no case ends in fault, which does not return. Results live in shared
// state: the video mode in the BIOS data area, the pointer in state.mouse and waiting keys in
// state.keys, which the test controls here also change.
uint8_t high(uint16_t r) { return uint8_t(r >> 8); }
uint8_t low(uint16_t r) { return uint8_t(r); }

void set_mode(uint8_t mode_byte)
{
    uint8_t mode = mode_byte & ~VIDEO_MODE_KEEP_MEMORY;
    bool clear = !(mode_byte & VIDEO_MODE_KEEP_MEMORY);
    if (mode == VIDEO_MODE_13H) {
        if (clear)
            std::memset(sim_memory + LINEAR_GRAPHICS_SEGMENT, 0, VIDEO_SEGMENT_BYTES);
        sim_memory[BDA_SCREEN_COLUMNS] = mode13_columns;
    } else if (mode == VIDEO_MODE_TEXT) {
        // A cell takes two bytes, so 80 x 25 cells make 4,000 bytes, with the low byte of the
        // blank cell at the even address.
        if (clear)
            for (uint32_t a = LINEAR_TEXT_SEGMENT; a < LINEAR_TEXT_SEGMENT + text_columns * text_rows * 2;
                 a += 2) {
                sim_memory[a] = uint8_t(TEXT_BLANK_CELL);
                sim_memory[a + 1] = uint8_t(TEXT_BLANK_CELL >> 8);
            }
        sim_memory[BDA_SCREEN_COLUMNS] = text_columns;
    } else {
        fault("video BIOS: mode %02Xh is not simulated (only 03h and 13h)", mode);
    }
    // Reached only for the two supported modes, and stored without the keep-memory flag.
    sim_memory[BDA_VIDEO_MODE] = mode;
}

}  // namespace

void video_bios(cpu_regs &regs)
{
    if (high(regs.ax) != VIDEO_SET_MODE)
        fault("video BIOS: INT 10h function %02Xh (AX=%04Xh) is not simulated", high(regs.ax), regs.ax);
    set_mode(low(regs.ax));
}

void mouse_driver(cpu_regs &regs)
{
    mouse_state &m = state.mouse;
    if (!m.installed)
        return;  // the vector points at an IRET: nothing changes
    switch (regs.ax) {
    case MOUSE_RESET:
        m.show_count = mouse_hidden;
        m.x = mouse_home_x;
        m.y = mouse_home_y;
        regs.ax = MOUSE_PRESENT;
        regs.bx = mouse_buttons;
        break;
    case MOUSE_SHOW:
        // The count stops at 0, so extra shows are not saved up: two hides from 0 give -2 and need
        // two shows, but after any number of shows one hide is enough.
        if (m.show_count < 0)
            m.show_count++;
        break;
    case MOUSE_HIDE: m.show_count--; break;
    case MOUSE_READ:
        regs.bx = m.buttons;
        regs.cx = m.x;
        regs.dx = m.y;
        break;
    default: fault("mouse driver: INT 33h function %04Xh is not simulated", regs.ax);
    }
}

void keyboard_bios(cpu_regs &regs)
{
    switch (high(regs.ax)) {
    case KEYBOARD_PEEK:
        if (state.keys.empty()) {
            // run_interrupt has already overwritten the flags, so the zero flag is set only here,
            // for an empty queue. Otherwise AX gets the front key, which stays queued for
            // KEYBOARD_READ.
            regs.flags |= FLAG_ZERO;
        } else {
            regs.ax = state.keys.front();
        }
        break;
    case KEYBOARD_READ:
        // Taking the front of an empty deque is undefined, so the empty case has to end in fault
        // first.
        if (state.keys.empty())
            fault("keyboard BIOS: INT 16h function 00h waits for a key and none is queued "
                  "(sim::press_key)");
        regs.ax = state.keys.front();
        state.keys.pop_front();
        break;
    default: fault("keyboard BIOS: INT 16h function %02Xh is not simulated", high(regs.ax));
    }
}

void press_key(uint16_t key) { state.keys.push_back(key); }

void run_interrupt(uint8_t vector, cpu_regs &regs)
{
    regs.flags = FLAG_INTERRUPT;  // handlers return with interrupts on, carry clear
    switch (vector) {
    case INT_VIDEO_BIOS: video_bios(regs); break;
    case INT_MOUSE: mouse_driver(regs); break;
    case INT_KEYBOARD: keyboard_bios(regs); break;
    default: fault("INT %02Xh has no handler in the simulated PC", vector);
    }
}

// Clears only the installed flag; position, buttons and show count are still there after
// install_mouse.
void remove_mouse() { state.mouse.installed = false; }
void install_mouse() { state.mouse.installed = true; }
// Coordinates are stored as given, without clamping, and MOUSE_READ returns them unchanged.
void move_mouse(uint16_t x, uint16_t y, uint16_t buttons)
{
    state.mouse.x = x;
    state.mouse.y = y;
    state.mouse.buttons = buttons;
}
bool mouse_pointer_visible() { return state.mouse.installed && state.mouse.show_count == 0; }

}  // namespace sim
