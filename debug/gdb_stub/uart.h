// The serial line to gdb: an 8250/16550 UART at COM1 (3F8h, IRQ 4) or
// COM2 (2F8h, IRQ 3), 115,200 baud 8N1, read and written by polling while
// the program is stopped; while it runs, the UART interrupts on each byte
// received, so that gdb's Ctrl-C (03h) stops it (the bindings' IRQ entry).
#ifndef DEBUG_GDB_STUB_UART_H
#define DEBUG_GDB_STUB_UART_H

#include "remote_protocol.h"

#include <stdint.h>

namespace gdb_stub {

constexpr uint16_t COM1_BASE = 0x3F8;
constexpr uint16_t COM2_BASE = 0x2F8;
constexpr uint8_t COM1_IRQ = 4;
constexpr uint8_t COM2_IRQ = 3;
constexpr uint8_t UART_DATA = 0;           // receive / transmit buffer
constexpr uint8_t UART_INTERRUPTS = 1;     // IER
constexpr uint8_t UART_FIFO_CONTROL = 2;   // FCR
constexpr uint8_t UART_LINE_CONTROL = 3;   // LCR
constexpr uint8_t UART_MODEM_CONTROL = 4;  // MCR
constexpr uint8_t UART_LINE_STATUS = 5;    // LSR
constexpr uint8_t LSR_DATA_READY = 0x01;
constexpr uint8_t LSR_TRANSMIT_EMPTY = 0x20;
constexpr uint8_t IER_RECEIVED = 0x01;
constexpr uint8_t INTERRUPT_CHARACTER = 0x03;  // what gdb sends for Ctrl-C

// COM2 when the environment says GDBSTUB=COM2, else COM1.
bool gdb_port_is_com2();

// "NAME: no serial port at COMn for gdb" on standard error.
void report_missing_port(bool com2);

class uart_line : public serial_line {
public:
    explicit uart_line(uint16_t base)
        : base_(base)
    { }
    bool present() const;              // false: nothing answers at the port
    void open();                       // 115,200 8N1, FIFOs on, no interrupts
    void receive_interrupts(bool on);  // IER, with OUT2 gating the IRQ
    void close();                      // as open found it
    int receive() override;
    void send(uint8_t byte) override;
    uint16_t base() const { return base_; }

private:
    uint16_t base_;
    uint8_t old_line_control_ = 0, old_modem_control_ = 0, old_interrupts_ = 0;
};

}  // namespace gdb_stub

#endif
