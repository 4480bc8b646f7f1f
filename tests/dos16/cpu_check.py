#!/usr/bin/env python3
"""Runs the start of a .COM program on modelled 8086, 286 and 386 processors.

DOSBox cannot emulate a processor below the 386, so the start-up's processor
check is exercised here instead: a small interpreter of the 8086 instruction
subset executes the program's own bytes from 100h, with the FLAGS register
behaving as each processor's does in real mode (bits 12-15 stuck at 1 on the
8086/8088, stuck at 0 on the 286, bits 12-14 free on the 386).  Any
instruction outside that subset ends the run, so on the 8086 and the 286
models everything up to the exit must be plain 8086 code.

The program's memory block ends where the PSP's word at 02h says: past the
whole segment, or short of it, as when less than 64 KB were free (SP is
still FFFEh, as DOSBox leaves it).

Checks: on the 8086 and 286 models the program writes exactly its refusal
line to standard output and exits with status 1; on the 386 model it passes
the check without any DOS call and with the flags as it found them, and
with the stack as it found it when the block holds the whole segment.  With
a block short of the segment, the stack is moved to the block's end before
anything is pushed: the refusals write nothing past it, and the 386 passes
with SP there.

With --coprocessor, the start-up runs on from the processor check to its
coprocessor check instead, on a 386 with a coprocessor, without one (where
FNINIT and FNSTSW do nothing), and with CR0.EM set: it must tell
choose_float_unit 1, 0 and 0, have run no x87 instruction but FNINIT and
FNSTSW (the no-wait pair, which cannot hang a 386 without a coprocessor)
and none at all with EM set.  No emulator runs a 386 without one.

usage: cpu_check.py PROGRAM.COM [PROGRAM_NAME]
       cpu_check.py --coprocessor PROGRAM.COM
"""

import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
PC_FACTS = HERE.parent.parent / "platform" / "include" / "platform" / "pc"


def pc_constants():
    """The numeric #defines of the PC's facts (the flags and DOS headers),
    so that the services keep their names."""
    values = {}
    pattern = re.compile(r"^#define\s+(\w+)\s+(0[xX][0-9A-Fa-f]+|\d+)[uUlL]*\b")
    for header in ("cpu.h", "dos.h"):
        for line in (PC_FACTS / header).read_text().splitlines():
            m = pattern.match(line)
            if m:
                values[m.group(1)] = int(m.group(2), 0)
    return values


PC = pc_constants()
COM_ORIGIN = 0x100
COM_INITIAL_SP = 0xFFFE
COM_SEGMENT = 0x1234  # any segment: the start-up uses only its distance to the block's end
SEGMENT_PARAGRAPHS = PC["SEGMENT_PARAGRAPHS"]
SHORT_BLOCK_PARAGRAPHS = 61 * 1024 >> PC["PARAGRAPH_SHIFT"]  # 61 KB, as after LOADFIX -570
MAX_STEPS = 1000
REFUSAL_STATUS = 1

FLAG_ZERO = PC["FLAG_ZERO"]
FLAG_CARRY = PC["FLAG_CARRY"]
FLAG_ALWAYS_ONE = PC["FLAG_RESERVED_1"]  # bit 1 reads as 1 on every x86
FLAGS_AT_START = FLAG_ALWAYS_ONE | PC["FLAG_INTERRUPT"]
# DOSBox starts a program with IOPL 3 and NT set (FLAGS 7202h).
FLAGS_AT_START_DOSBOX = FLAGS_AT_START | PC["FLAG_IOPL_NT"]

# What POPF can change in real mode, per processor: (forced-on bits, writable mask).
CPUS = {
    "8086": (PC["FLAG_BITS_12_15"] | FLAG_ALWAYS_ONE, 0x0FD5),
    "286": (FLAG_ALWAYS_ONE, 0x0FD5),
    "386": (FLAG_ALWAYS_ONE, 0x7FD5),
}

REG16 = ["ax", "cx", "dx", "bx", "sp", "bp", "si", "di"]
REG8 = ["al", "cl", "dl", "bl", "ah", "ch", "dh", "bh"]


class Stop(Exception):
    pass


class Machine:
    def __init__(self, image, cpu, flags=FLAGS_AT_START, block_paragraphs=SEGMENT_PARAGRAPHS):
        self.memory = bytearray(0x10000)
        self.memory[COM_ORIGIN:COM_ORIGIN + len(image)] = image
        end = COM_SEGMENT + block_paragraphs
        self.memory[PC["PSP_MEMORY_END"]:PC["PSP_MEMORY_END"] + 2] = end.to_bytes(2, "little")
        self.block_end = min(block_paragraphs << PC["PARAGRAPH_SHIFT"], 0x10000)
        self.highest_write = 0
        self.forced, self.writable = CPUS[cpu]
        self.regs = dict.fromkeys(REG16, 0)
        self.regs["sp"] = COM_INITIAL_SP
        self.flags = self.load_flags(flags)
        self.ip = COM_ORIGIN
        self.output = bytearray()
        self.status = None
        self.dos_calls = 0
        self.stopped_at = None  # (offset, opcode) of the first instruction not modelled

    def load_flags(self, value):
        return (value & self.writable) | self.forced

    def byte(self):
        b = self.memory[self.ip]
        self.ip = (self.ip + 1) & 0xFFFF
        return b

    def word(self):
        lo = self.byte()
        return lo | (self.byte() << 8)

    def push(self, value):
        self.regs["sp"] = (self.regs["sp"] - 2) & 0xFFFF
        sp = self.regs["sp"]
        self.highest_write = max(self.highest_write, sp + 1)
        self.memory[sp] = value & 0xFF
        self.memory[sp + 1] = (value >> 8) & 0xFF

    def pop(self):
        sp = self.regs["sp"]
        value = self.memory[sp] | (self.memory[sp + 1] << 8)
        self.regs["sp"] = (sp + 2) & 0xFFFF
        return value

    def set_reg8(self, index, value):
        name = REG16[index & 3]
        if index < 4:
            self.regs[name] = (self.regs[name] & 0xFF00) | value
        else:
            self.regs[name] = (self.regs[name] & 0x00FF) | (value << 8)

    def set_zero(self, result):
        self.flags = (self.flags & ~FLAG_ZERO) | (FLAG_ZERO if result & 0xFFFF == 0 else 0)

    def subtract(self, a, b):
        """a - b, with the zero and carry flags of SUB and CMP."""
        self.set_zero(a - b)
        self.flags = (self.flags & ~FLAG_CARRY) | (FLAG_CARRY if a < b else 0)
        return (a - b) & 0xFFFF

    def modrm_registers(self):
        """The two registers of a register-to-register ModR/M byte: (reg, rm)."""
        modrm = self.byte()
        if modrm >> 6 != 3:
            raise Stop("memory operand")
        return REG16[(modrm >> 3) & 7], REG16[modrm & 7], modrm

    def dos(self):
        self.dos_calls += 1
        function = self.regs["ax"] >> 8
        if function == PC["DOS_WRITE"]:
            if self.regs["bx"] != PC["DOS_STDOUT"]:
                raise Stop("write to handle %d" % self.regs["bx"])
            start, length = self.regs["dx"], self.regs["cx"]
            self.output += self.memory[start:start + length]
            self.regs["ax"] = length
        elif function == PC["DOS_EXIT"]:
            self.status = self.regs["ax"] & 0xFF
            raise Stop("exit")
        else:
            raise Stop("DOS function %02Xh" % function)

    def step(self):
        at = self.ip
        op = self.byte()
        r = self.regs
        if op == 0x9C:                                   # pushf
            self.push(self.flags)
        elif op == 0x9D:                                 # popf
            self.flags = self.load_flags(self.pop())
        elif 0x50 <= op <= 0x57:                         # push r16
            self.push(r[REG16[op - 0x50]])
        elif 0x58 <= op <= 0x5F:                         # pop r16
            r[REG16[op - 0x58]] = self.pop()
        elif 0xB8 <= op <= 0xBF:                         # mov r16, imm16
            r[REG16[op - 0xB8]] = self.word()
        elif 0xB0 <= op <= 0xB7:                         # mov r8, imm8
            self.set_reg8(op - 0xB0, self.byte())
        elif op in (0x89, 0x8B):                         # mov r16, r16
            reg, rm, _ = self.modrm_registers()
            if op == 0x89:
                r[rm] = r[reg]
            else:
                r[reg] = r[rm]
        elif op == 0x25:                                 # and ax, imm16
            r["ax"] &= self.word()
            self.set_zero(r["ax"])
        elif op == 0x0D:                                 # or ax, imm16
            r["ax"] |= self.word()
            self.set_zero(r["ax"])
        elif op == 0x3D:                                 # cmp ax, imm16
            self.subtract(r["ax"], self.word())
        elif op in (0x29, 0x39):                         # sub, cmp r16, r16
            reg, rm, _ = self.modrm_registers()
            difference = self.subtract(r[rm], r[reg])
            if op == 0x29:
                r[rm] = difference
        elif op == 0x8C:                                 # mov r16, cs
            sreg, rm, _ = self.modrm_registers()
            if sreg != "cx":                             # CS is segment register 1
                raise Stop("segment register other than CS")
            r[rm] = COM_SEGMENT
        elif op == 0xA1:                                 # mov ax, [imm16]
            at = self.word()
            r["ax"] = self.memory[at] | (self.memory[at + 1] << 8)
        elif op == 0xD3:                                 # shl r16, cl
            kind, rm, _ = self.modrm_registers()
            if kind != "sp":                             # /4 is SHL
                raise Stop("shift other than SHL")
            r[rm] = (r[rm] << (r["cx"] & 0xFF)) & 0xFFFF
        elif op == 0xA9:                                 # test ax, imm16
            self.set_zero(r["ax"] & self.word())
        elif op in (0x73, 0x74, 0x75, 0x76, 0xEB):       # jae, jz, jnz, jbe, jmp short
            displacement = self.byte()
            displacement -= 0x100 if displacement & 0x80 else 0
            zero = bool(self.flags & FLAG_ZERO)
            carry = bool(self.flags & FLAG_CARRY)
            taken = {0x73: not carry, 0x74: zero, 0x75: not zero, 0x76: carry or zero, 0xEB: True}
            if taken[op]:
                self.ip = (self.ip + displacement) & 0xFFFF
        elif op == 0xCD:                                 # int imm8
            vector = self.byte()
            if vector != PC["INT_DOS"]:
                raise Stop("interrupt %02Xh" % vector)
            self.dos()
        else:
            self.ip = at
            self.stopped_at = (at, op)
            raise Stop("opcode %02Xh at %04Xh" % (op, at))

    def run(self):
        try:
            for _ in range(MAX_STEPS):
                self.step()
            return "no end after %d instructions" % MAX_STEPS
        except Stop as stop:
            return str(stop)


X87_INIT = bytes([0xDB, 0xE3])        # FNINIT
X87_STORE_STATUS = bytes([0xDD, 0x3E])  # FNSTSW [imm16]
CALL32 = 0xE8                          # after an operand-size prefix: CALL rel32


class StartUpMachine(Machine):
    """A 386 running the start-up on from the processor check to its first
    call, with the x87 `coprocessor` says: "present", "absent" or "em"
    (CR0.EM set, which SMSW shows)."""

    def __init__(self, image, coprocessor):
        super().__init__(image, "386")
        self.coprocessor = coprocessor
        self.x87_status = None  # what a present coprocessor's status word is after FNINIT
        self.x87_run = []       # the x87 instructions executed, as byte strings
        self.called_with = None
        self.high_dx = 0

    def memory_word(self, at):
        return self.memory[at] | (self.memory[at + 1] << 8)

    def store_word(self, at, value):
        self.memory[at] = value & 0xFF
        self.memory[at + 1] = value >> 8

    def step(self):
        at = self.ip
        op = self.byte()
        r = self.regs
        if op == 0xFC:                                   # cld
            pass
        elif op == 0x81 and self.memory[self.ip] == 0xFC:  # cmp sp, imm16
            self.byte()
            self.subtract(r["sp"], self.word())
        elif op == 0x89 and self.memory[self.ip] == 0x26:  # mov [imm16], sp
            self.byte()
            self.store_word(self.word(), r["sp"])
        elif op == 0x0F and self.memory[self.ip:self.ip + 2] == bytes([0x01, 0xE0]):  # smsw ax
            self.ip += 2
            r["ax"] = PC["CR0_EM"] if self.coprocessor == "em" else 0
        elif op == 0xA8:                                 # test al, imm8
            self.set_zero(r["ax"] & self.byte())
        elif op == 0xDB and self.memory[self.ip] == 0xE3:  # fninit
            self.byte()
            self.x87_run.append(X87_INIT)
            if self.coprocessor == "present":
                self.x87_status = 0
        elif op == 0xC7 and self.memory[self.ip] == 0x06:  # mov word [imm16], imm16
            self.byte()
            where = self.word()
            self.store_word(where, self.word())
        elif op == 0xDD and self.memory[self.ip] == 0x3E:  # fnstsw [imm16]
            self.byte()
            where = self.word()
            self.x87_run.append(X87_STORE_STATUS)
            if self.coprocessor == "present":
                self.store_word(where, self.x87_status)
        elif 0xD8 <= op <= 0xDF or op == 0x9B:           # any other x87 instruction, or WAIT
            self.x87_run.append(bytes([op, self.memory[self.ip]]))
            raise Stop("x87 instruction %02Xh at %04Xh" % (op, at))
        elif op == 0x80 and self.memory[self.ip] == 0x3E:  # cmp byte [imm16], imm8
            self.byte()
            where = self.word()
            value = self.memory[where]
            self.set_zero(value - self.byte())
        elif op == 0x42:                                 # inc dx
            r["dx"] = (r["dx"] + 1) & 0xFFFF
        elif op == 0x30 and self.memory[self.ip] == 0xC0:  # xor al, al
            self.byte()
            r["ax"] &= 0xFF00
        elif op == 0xF3 and self.memory[self.ip] == 0xAA:  # rep stosb
            self.byte()
            for i in range(r["cx"]):
                self.memory[(r["di"] + i) & 0xFFFF] = r["ax"] & 0xFF
            r["di"] = (r["di"] + r["cx"]) & 0xFFFF
            r["cx"] = 0
        elif op == 0x66:                                 # operand-size prefix: 32-bit forms
            self.step32(at)
        else:
            self.ip = at
            super().step()

    def step32(self, at):
        r = self.regs
        op = self.byte()
        if op == 0x81 and self.memory[self.ip] == 0xE4:  # and esp, imm32
            self.byte()
            mask = self.word() | (self.word() << 16)
            r["sp"] &= mask & 0xFFFF
        elif op == 0x31 and self.memory[self.ip] == 0xD2:  # xor edx, edx
            self.byte()
            r["dx"], self.high_dx = 0, 0
        elif op == 0x52:                                 # push edx
            self.push(self.high_dx)
            self.push(r["dx"])
        elif op == CALL32:                               # call dword: the first call ends the run
            sp = r["sp"]
            self.called_with = self.memory_word(sp) | (self.memory_word(sp + 2) << 16)
            raise Stop("call")
        else:
            self.ip = at
            self.stopped_at = (at, op)
            raise Stop("opcode 66h %02Xh at %04Xh" % (op, at))


def coprocessor_checks(image):
    """The --coprocessor run: (passed, failures)."""
    failures = []
    passed = 0
    expected = {"present": (1, [X87_INIT, X87_STORE_STATUS]), "absent": (0, [X87_INIT, X87_STORE_STATUS]),
                "em": (0, [])}
    for coprocessor, (argument, x87_run) in expected.items():
        m = StartUpMachine(image, coprocessor)
        end = m.run()
        label = "386, coprocessor %s" % coprocessor
        checks = [
            (label + ": reaches its first call, choose_float_unit's", end == "call", "run ended with %r" % end),
            (label + ": tells it %d" % argument, m.called_with == argument, "it got %r" % m.called_with),
            (label + ": runs no x87 instruction but %s" % ("none" if not x87_run else "FNINIT and FNSTSW"),
             m.x87_run == x87_run, "it ran %s" % [x.hex() for x in m.x87_run]),
        ]
        for name, ok, detail in checks:
            if ok:
                passed += 1
            else:
                failures.append(name)
                print("FAIL: %s: %s" % (name, detail))
    return passed, failures


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--coprocessor":
        passed, failures = coprocessor_checks(Path(sys.argv[2]).read_bytes())
        print("cpu_check: %d passed, %d failed" % (passed, len(failures)))
        return 1 if failures else 0
    if len(sys.argv) not in (2, 3):
        sys.stderr.write(__doc__.split("\n\n")[-1] + "\n")
        return 2
    image = Path(sys.argv[1]).read_bytes()
    name = sys.argv[2] if len(sys.argv) == 3 else Path(sys.argv[1]).stem.upper()
    prefix = "%s: this program needs an 80386 or later processor" % name
    expected = {
        "8086": (prefix + " (this one is an 8086 or 8088).\r\n").encode(),
        "286": (prefix + " (this one is an 80286).\r\n").encode(),
    }

    failures = []
    passed = 0

    def check(label, ok, detail):
        nonlocal passed
        if ok:
            passed += 1
        else:
            failures.append(label)
            print("FAIL: %s: %s" % (label, detail))

    for cpu, line in expected.items():
        for paragraphs in (SEGMENT_PARAGRAPHS, SHORT_BLOCK_PARAGRAPHS):
            m = Machine(image, cpu, block_paragraphs=paragraphs)
            end = m.run()
            label = "%s with a %d KB block" % (cpu, m.block_end >> 10)
            check(label + ": exits through DOS with status 1", m.status == REFUSAL_STATUS,
                  "run ended with %r, status %r" % (end, m.status))
            check(label + ": prints its refusal line", bytes(m.output) == line,
                  "wrote %r" % bytes(m.output))
            check(label + ": writes nothing past the block's end", m.highest_write < m.block_end,
                  "wrote up to %04Xh" % m.highest_write)

    for flags in (FLAGS_AT_START, FLAGS_AT_START_DOSBOX):
        m = Machine(image, "386", flags)
        end = m.run()
        label = "386 starting with flags %04Xh" % flags
        check(label + ": passes the check without a DOS call",
              m.dos_calls == 0 and m.stopped_at is not None,
              "run ended with %r after %d DOS calls, output %r" % (end, m.dos_calls, bytes(m.output)))
        check(label + ": leaves the flags as it found them", m.flags == m.load_flags(flags),
              "flags %04Xh" % m.flags)
        check(label + ": leaves the stack as it found it", m.regs["sp"] == COM_INITIAL_SP,
              "SP %04Xh" % m.regs["sp"])

    m = Machine(image, "386", block_paragraphs=SHORT_BLOCK_PARAGRAPHS)
    end = m.run()
    label = "386 with a 61 KB block"
    check(label + ": passes the check without a DOS call", m.dos_calls == 0 and m.stopped_at is not None,
          "run ended with %r after %d DOS calls" % (end, m.dos_calls))
    check(label + ": moves SP to the block's end", m.regs["sp"] == m.block_end,
          "SP %04Xh, block's end %04Xh" % (m.regs["sp"], m.block_end))

    print("cpu_check: %d passed, %d failed" % (passed, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
