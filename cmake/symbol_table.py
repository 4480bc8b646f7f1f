#!/usr/bin/env python3
"""The link of a DOS program with its function names (add_dos_program's
SYMBOLS): the launcher of every command of the program's link rule, which
runs each as it is and, after the link of PROGRAM.elf, links it again with
the table of the functions the first link placed (PROGRAM.elf.names.o).

    symbol_table.py --nm NM --nasm NASM --width 2|4 -- COMMAND...

The table is the section .fault_names, which the linker scripts put at the
end of the loaded image (com.ld, image.ld), so that the second link places
every function where the first did; that is checked.  Its records, in the
order of their addresses (platform/dos/fault_names.cpp reads them):
    address   WIDTH bytes, little-endian
    length    1 byte, then that many bytes of the name
and last the end of .text with an empty name.  C++ names are demangled,
without their parameters, and names cut to MAX_NAME bytes.  A program
with no room for the table (a .COM near its 64 KB) is linked without it,
or without the fault reports' code too, and the link says so.
"""
import os
import struct
import subprocess
import sys

MAX_NAME = 40


def text_bounds(elf_path):
    """(start, end) of the ELF file's .text section."""
    with open(elf_path, "rb") as elf:
        data = elf.read()
    shoff, = struct.unpack_from("<I", data, 0x20)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x2E)
    sections = [struct.unpack_from("<IIIIIIIIII", data, shoff + i * shentsize) for i in range(shnum)]
    names_at = sections[shstrndx][4]
    for name, _type, _flags, addr, _offset, size, *_ in sections:
        end = data.index(b"\0", names_at + name)
        if data[names_at + name:end] == b".text":
            return addr, addr + size
    sys.exit(f"symbol_table.py: {elf_path} has no .text")


def without_parameters(name):
    """`ns::f(int) const` as `ns::f`; a C name as it is."""
    if name.endswith(" const"):
        name = name[: -len(" const")]
    if not name.endswith(")"):
        return name
    depth = 0
    for at in range(len(name) - 1, -1, -1):
        if name[at] == ")":
            depth += 1
        elif name[at] == "(":
            depth -= 1
            if depth == 0:
                return name[:at] if at > 0 else name
    return name


def functions(nm, elf_path):
    """[(address, name)] of the code's symbols, one name per address."""
    start, end = text_bounds(elf_path)
    listing = subprocess.run([nm, "-n", "-C", "--defined-only", elf_path], check=True,
                             capture_output=True, text=True).stdout
    found = {}
    for line in listing.splitlines():
        fields = line.split(" ", 2)
        if len(fields) != 3 or fields[1] not in "TtWw":
            continue
        address = int(fields[0], 16)
        name = fields[2]
        if not start <= address < end or name.startswith((".", "..@")):
            continue
        # A global name over a local label at the same place.
        if address not in found or (fields[1] in "TW" and found[address][1] not in "TW"):
            found[address] = (without_parameters(name)[:MAX_NAME], fields[1])
    return [(address, found[address][0]) for address in sorted(found)], end


def table_source(entries, text_end, width):
    directive = {2: "dw", 4: "dd"}[width]
    lines = ["; The functions' names (cmake/symbol_table.py).",
             "        section .fault_names progbits alloc noexec nowrite align=1"]
    for address, name in entries + [(text_end, "")]:
        encoded = name.encode("ascii", "replace")
        lines.append(f"        {directive} 0x{address:X}")
        lines.append(f"        db {len(encoded)}" + "".join(f", {b}" for b in encoded))
    lines.append("        section .note.GNU-stack noalloc noexec nowrite progbits")
    return "\n".join(lines) + "\n"


def output_of(command):
    for i, word in enumerate(command[:-1]):
        if word == "-o":
            return command[i + 1]
    return None


def quiet_run(command):
    """(status, what it printed)."""
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return run.returncode, run.stdout


def link_without_names(command, elf, why, hooks_fit):
    """The link with no table and, when the hooks do not fit either, none
    of the fault reports' code: a .COM near its 64 KB has no room."""
    status = quiet_run(command)[0] if hooks_fit else 1
    if status != 0:
        status, said = quiet_run([word for word in command if not word.startswith("--undefined=dos_fault_")])
        if status != 0:
            print(said, end="")
            return status
        why = "no room for the fault reports' code"
    print(f"{os.path.basename(elf)}: linked without its functions' names: {why}")
    return 0


def main():
    args = sys.argv[1:]
    split = args.index("--")
    options = dict(zip(args[0:split:2], args[1:split:2]))
    command = args[split + 1:]
    elf = output_of(command)
    if not elf or not elf.endswith(".elf"):  # not the link of PROGRAM.elf
        return subprocess.run(command).returncode
    status, said = quiet_run(command)
    if status != 0:
        return link_without_names(command, elf, None, False)
    print(said, end="")
    nm, width = options["--nm"], int(options["--width"])
    placed, text_end = functions(nm, elf)
    source = elf + ".names.asm"
    table = elf + ".names.o"
    with open(source, "w") as out:
        out.write(table_source(placed, text_end, width))
    subprocess.run([options["--nasm"], "-f", "elf32", "-o", table, source], check=True)
    size = sum(width + 1 + len(name[:MAX_NAME]) for _, name in placed) + width + 1
    status, said = quiet_run(command + [table])
    if status != 0:
        return link_without_names(command, elf, f"no room for their {size} bytes", True)
    print(said, end="")
    if functions(nm, elf)[0] != placed:
        os.remove(elf)
        sys.exit(f"symbol_table.py: the table moved functions of {elf}: is .fault_names last in the image?")
    print(f"{os.path.basename(elf)}: {len(placed)} function names, {size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
