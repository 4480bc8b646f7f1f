// uart.h on the PC's ports.
#include "uart.h"

#include <os_calls.h>
#include <platform/hw.h>
#include <stdlib.h>
#include <string.h>

extern "C" {
// From the name object each DOS link adds (platform/dos/program_name.asm).
extern const char program_name[];
// The length is this symbol's address, not anything stored there, so it is cast to a number and
// never dereferenced.
extern const char program_name_length[];
}

namespace gdb_stub {

namespace {

constexpr uint8_t LCR_8N1 = 0x03;
constexpr uint8_t LCR_DIVISOR_LATCH = 0x80;
constexpr uint16_t DIVISOR_115200 = 1;  // of the UART's 1.8432 MHz / 16
constexpr uint8_t FCR_ON_AND_CLEARED = 0x07;
constexpr uint8_t MCR_DTR_RTS = 0x03;
constexpr uint8_t MCR_OUT2 = 0x08;       // on a PC, the gate of the UART's IRQ line
constexpr uint8_t NOTHING_THERE = 0xFF;  // what the bus reads where no device answers
constexpr uint16_t STANDARD_ERROR = 2;

}  // namespace

bool gdb_port_is_com2()
{
    const char *port = getenv("GDBSTUB");
    // An unset variable or any other spelling, such as "Com2", gives false and so COM1.
    return port && (strcmp(port, "COM2") == 0 || strcmp(port, "com2") == 0);
}

void report_missing_port(bool com2)
{
    const char *line = com2 ? ": no serial port at COM2 for gdb\r\n" : ": no serial port at COM1 for gdb\r\n";
    dos_write(STANDARD_ERROR, program_name, uint16_t(reinterpret_cast<uintptr_t>(program_name_length)));
    dos_write(STANDARD_ERROR, line, uint16_t(strlen(line)));
}

bool uart_line::present() const { return port_in8(uint16_t(base_ + UART_LINE_STATUS)) != NOTHING_THERE; }

void uart_line::open()
{
    old_line_control_ = port_in8(uint16_t(base_ + UART_LINE_CONTROL));
    old_modem_control_ = port_in8(uint16_t(base_ + UART_MODEM_CONTROL));
    old_interrupts_ = port_in8(uint16_t(base_ + UART_INTERRUPTS));
    // Off first, so that the UART raises no interrupt while it is being set up.
    port_out8(uint16_t(base_ + UART_INTERRUPTS), 0);
    // While this bit is set, offsets 0 and 1 are the divisor's low and high bytes (here 1 and 0)
    // instead of data and IER. Writing LCR_8N1 clears it and brings those two back.
    port_out8(uint16_t(base_ + UART_LINE_CONTROL), LCR_DIVISOR_LATCH);
    port_out8(uint16_t(base_ + UART_DATA), uint8_t(DIVISOR_115200));
    port_out8(uint16_t(base_ + UART_INTERRUPTS), uint8_t(DIVISOR_115200 >> 8));
    port_out8(uint16_t(base_ + UART_LINE_CONTROL), LCR_8N1);
    port_out8(uint16_t(base_ + UART_FIFO_CONTROL), FCR_ON_AND_CLEARED);
    port_out8(uint16_t(base_ + UART_MODEM_CONTROL), MCR_DTR_RTS | MCR_OUT2);
    // Bytes left from before would otherwise be taken as gdb's first ones.
    while (port_in8(uint16_t(base_ + UART_LINE_STATUS)) & LSR_DATA_READY)
        port_in8(uint16_t(base_ + UART_DATA));
}

void uart_line::receive_interrupts(bool on)
{
    port_out8(uint16_t(base_ + UART_INTERRUPTS), on ? IER_RECEIVED : 0);
}

void uart_line::close()
{
    // IER goes back before line control, whose old value could have the divisor latch bit set and
    // turn this write into one to the divisor.
    port_out8(uint16_t(base_ + UART_INTERRUPTS), old_interrupts_);
    port_out8(uint16_t(base_ + UART_MODEM_CONTROL), old_modem_control_);
    port_out8(uint16_t(base_ + UART_LINE_CONTROL), old_line_control_);
}

int uart_line::receive()
{
    // No timeout: this spins until gdb sends something.
    while (!(port_in8(uint16_t(base_ + UART_LINE_STATUS)) & LSR_DATA_READY)) { }
    return port_in8(uint16_t(base_ + UART_DATA));
}

void uart_line::send(uint8_t byte)
{
    // A byte written before the transmit buffer is empty would overwrite the one still waiting
    // there.
    while (!(port_in8(uint16_t(base_ + UART_LINE_STATUS)) & LSR_TRANSMIT_EMPTY)) { }
    port_out8(uint16_t(base_ + UART_DATA), byte);
}

}  // namespace gdb_stub
