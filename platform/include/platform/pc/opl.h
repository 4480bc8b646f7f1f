/*
 * The OPL2 (YM3812) and OPL3 (YMF262) FM chips at 388h: an address and a
 * data port per register bank (the second bank is the OPL3's), the timers
 * that tell a chip is there, and the status bits.  Plain numeric #defines,
 * so that the assembly can have them as opl.inc.
 */
#ifndef PLATFORM_PC_OPL_H
#define PLATFORM_PC_OPL_H

#define OPL_ADDRESS 0x388 /* reading it: the status */
#define OPL_DATA 0x389
#define OPL3_ADDRESS_HIGH 0x38A /* the second bank's registers */
#define OPL3_DATA_HIGH 0x38B

/* Waits the chips need, in reads of the status port (about 1 us each on
 * the ISA bus).  The OPL2 (YM3812 application manual, the AdLib
 * programming guide): 12 cycles of its 3.58 MHz clock after an address
 * write (3.3 us), 84 after a data write (23 us).  The OPL3 (YMF262 data
 * sheet): 32 cycles of its 14.32 MHz clock after either (2.2 us). */
#define OPL_ADDRESS_WAIT_READS 6
#define OPL_DATA_WAIT_READS 35
#define OPL3_WAIT_READS 3

#define OPL_TEST 0x01
#define OPL_WAVEFORM_SELECT 0x20 /* in OPL_TEST: the OPL2's E0h registers take effect */
#define OPL_TIMER1 0x02          /* counts up from this value every 80 us */
#define OPL_TIMER2 0x03          /* ... every 320 us */
#define OPL_TIMER_CONTROL 0x04
#define OPL_TIMER1_US 80
#define OPL_TIMER2_US 320
#define OPL3_MODE 0x05 /* second bank: bit 0 enables the OPL3's features */
#define OPL3_NEW 0x01
#define OPL3_FOUR_OPERATOR 0x04 /* second bank: bits 0-5 pair channels into 4-operator voices */

/* OPL_TIMER_CONTROL's bits. */
#define OPL_TIMER_IRQ_RESET 0x80 /* clears the flags; the other bits are ignored */
#define OPL_TIMER1_MASK 0x40
#define OPL_TIMER2_MASK 0x20
#define OPL_TIMER2_START 0x02
#define OPL_TIMER1_START 0x01

/* The status register. */
#define OPL_STATUS_IRQ 0x80
#define OPL_STATUS_TIMER1 0x40
#define OPL_STATUS_TIMER2 0x20
#define OPL_STATUS_TIMERS 0xE0
#define OPL2_STATUS_ID 0x06 /* bits an OPL2 reads as 1 and an OPL3 as 0 */

/* Register groups: operator registers at base + operator offset, channel
 * registers at base + channel. */
#define OPL_CHANNELS 9              /* per bank */
#define OPL_OPERATOR_CHARACTER 0x20 /* AM, VIB, EG, KSR, MULT */
#define OPL_OPERATOR_LEVEL 0x40     /* bits 6-7: KSL; bits 0-5: attenuation, 3Fh the quietest */
#define OPL_OPERATOR_ATTACK_DECAY 0x60
#define OPL_OPERATOR_SUSTAIN_RELEASE 0x80
#define OPL_OPERATOR_WAVEFORM 0xE0
#define OPL_CHANNEL_FNUMBER_LOW 0xA0
#define OPL_CHANNEL_KEY_BLOCK 0xB0 /* bit 5: key on, bits 2-4: block, 0-1: F-number's high bits */
#define OPL_CHANNEL_FEEDBACK 0xC0  /* bits 1-3: feedback, bit 0: connection; OPL3 bits 4-5: left, right */
#define OPL3_CHANNEL_LEFT_RIGHT 0x30
#define OPL_CONNECTION_ADDITIVE 0x01
#define OPL_LEVEL_KSL 0xC0
#define OPL_KEY_ON 0x20
#define OPL_MAX_ATTENUATION 0x3F
#define OPL_OPERATOR_REGISTERS 0x16 /* 00h-15h after each operator group's base */

#endif
