// DPMITEST.EXE: the DPMI host on the machine itself.  Every INT 31h
// function the host serves and its error returns, function 0300h's
// register passing both ways, reflection of software and hardware
// interrupts, and a sweep of random and invalid calls whose every answer is
// checked against a model of the descriptor table.  One line per check,
// "ok - ..." or "not ok - ..."; the exit status is the number of failures.
#include <stdint.h>

#include <platform/hw.h>
#include <platform/pc/a20.h>
#include <platform/pc/bios.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dos.h>
#include <platform/pc/dpmi.h>
#include <platform/pc/pic.h>
#include <stdio.h>
#include <string.h>

#include "../dos/check.h"
#include "dpmi_calls.h"

namespace {

// --- INT 31h ---------------------------------------------------------------

// --- what is checked ---------------------------------------------------------
//
// Two kinds of check: what DPMI 0.9 promises a client of any host, and our
// host's own choices where the standard leaves them open (its version and
// flags, selector numbers and increments, the error codes, which DPMI 0.9
// does not have, no paging, 12 MB of memory, what it checks of a bad call,
// what it puts back when the client ends...).  With the argument CONTRACT
// only the first kind runs, so that the program can run against any DPMI
// host that is resident; checks of the second kind are marked ours().
bool contract_only = false;
// Gates the host-specific checks in two ways: whole checks stand behind if (ours()), and
// refused_with() drops its comparison of the error code when this is false. It reads
// contract_only, so main sets that flag before the first test runs.
bool ours() { return !contract_only; }

// Starts from a zeroed block, so a call made from it runs with FS and GS loaded with the null
// selector unless the caller fills them in. ES is the program's data selector because the
// functions that take a structure read it at ES:EDI. A test that needs GS to hold something during
// a call sets r.gs itself and calls dpmi_int31 directly.
call_regs request(uint16_t function)
{
    call_regs r = {};
    r.eax = function;
    r.es = read_ds();
    return r;
}

// Takes the block by value and returns the answered copy. The caller's own block stays as it was
// sent, so it can be changed in one field and sent again, as test_pages does to go from locking to
// unlocking.
call_regs dpmi(call_regs r)
{
    dpmi_int31(&r);
    return r;
}

// DPMI reports failure in the carry flag; AX holds an error code only then, and otherwise a result
// or a value without meaning as an error. Look here before using what base_of(), ax() or
// block_of() take out of an answer.
bool refused(const call_regs &r) { return (r.flags & FLAG_CARRY) != 0; }
uint16_t ax(const call_regs &r) { return uint16_t(r.eax); }
// A refusal with its error code; the carry alone under CONTRACT.
bool refused_with(const call_regs &r, uint16_t code) { return refused(r) && (!ours() || ax(r) == code); }
// INT 31h passes 32-bit addresses, sizes and handles as pairs of 16-bit registers. 12345678h goes
// out as 1234h in the first register of the pair and 5678h in the second, and the readers further
// down join the halves the same way.
uint16_t high_word(uint32_t v) { return uint16_t(v >> 16); }
uint16_t low_word(uint32_t v) { return uint16_t(v); }

// AX of the answer is the first selector of a run; the others follow at steps of the selector
// increment. The caller owns the whole run and frees it one selector at a time.
call_regs allocate(uint32_t count)
{
    call_regs r = request(DPMI_ALLOCATE_DESCRIPTORS);
    r.ecx = count;
    return dpmi(r);
}

// The value goes into EBX without being checked, so the tests can send null, freed and GDT
// selectors. The same helper serves calls whose BX is not a selector, such as the real-mode
// segment of 0002h and the exception number of 0202h.
call_regs with_selector(uint16_t function, uint16_t selector)
{
    call_regs r = request(function);
    r.ebx = selector;
    return r;
}

call_regs free_descriptor(uint16_t selector) { return dpmi(with_selector(DPMI_FREE_DESCRIPTOR, selector)); }
call_regs get_base(uint16_t selector) { return dpmi(with_selector(DPMI_GET_BASE, selector)); }
// Joins CX:DX, so CX = 1234h and DX = 5678h give 12345678h. The upper halves of ECX and EDX are
// cut off because the function answers in 16-bit registers. It does not look at the carry, so a
// refused call yields a number that means nothing.
uint32_t base_of(const call_regs &r) { return uint32_t(low_word(r.ecx)) << 16 | low_word(r.edx); }
call_regs create_alias(uint16_t selector) { return dpmi(with_selector(DPMI_CREATE_ALIAS, selector)); }

call_regs set_base(uint16_t selector, uint32_t base)
{
    call_regs r = with_selector(DPMI_SET_BASE, selector);
    r.ecx = high_word(base);
    r.edx = low_word(base);
    return dpmi(r);
}

// The limit is given in bytes, as the last valid offset, and the host chooses between byte and
// page granularity. A value that neither can express is refused; test_limits has the exact rule.
call_regs set_limit(uint16_t selector, uint32_t limit)
{
    call_regs r = with_selector(DPMI_SET_LIMIT, selector);
    r.ecx = high_word(limit);
    r.edx = low_word(limit);
    return dpmi(r);
}

// CL carries the descriptor's access byte and CH its extension bits: access F2h with extension 40h
// is sent as CX = 40F2h. The caller includes the privilege bits, normally dpl_bits(), since a
// descriptor of another level is refused.
call_regs set_rights(uint16_t selector, uint8_t access, uint8_t extension)
{
    call_regs r = with_selector(DPMI_SET_RIGHTS, selector);
    r.ecx = uint32_t(extension) << 8 | access;
    return dpmi(r);
}

call_regs dos_allocate(uint16_t paragraphs)
{
    call_regs r = request(DPMI_DOS_ALLOCATE);
    r.ebx = paragraphs;
    return dpmi(r);
}

// The DOS memory functions take the selector in DX, not in BX like the descriptor functions. It
// has to be the first selector of the block, and the host frees the following descriptors along
// with it.
call_regs dos_free(uint16_t selector)
{
    call_regs r = request(DPMI_DOS_FREE);
    r.edx = selector;
    return dpmi(r);
}

// The interrupt number sits in BL and BH stays 0. When words is not 0 the host reads that many
// words from the client's stack, and this helper pushes none; test_stack_words uses
// dpmi_int31_words for that.
call_regs simulate(uint8_t vector, uint16_t words, uint16_t es, uint32_t edi)
{
    call_regs r = request(DPMI_SIMULATE_INTERRUPT);
    r.ebx = vector;
    r.ecx = words;
    r.es = es;
    r.edi = edi;
    return dpmi(r);
}

// --- descriptors -------------------------------------------------------------

uint8_t cpl() { return uint8_t(read_cs() & SELECTOR_RPL_MASK); }
// The client's level moved to the place of the DPL field in the access byte: level 3 gives 60h.
// Descriptors the program makes for itself carry these bits, or the CPU would refuse to load them
// or the host to set them.
uint8_t dpl_bits() { return uint8_t(cpl() << DESC_DPL_SHIFT); }
// The access byte a new data descriptor should have, F2h for a client at level 3. The accessed bit
// is left clear to match access_byte(), which masks it out.
uint8_t data_rights() { return uint8_t(DESC_PRESENT | dpl_bits() | DESC_SEGMENT | DESC_WRITABLE); }

constexpr uint32_t lar_access_shift = 8;  // LAR: the access byte in bits 8-15
constexpr uint32_t lar_extension_shift = 16;

// Reads the rights with LAR, so it sees what the CPU sees and not what the host reports. The
// accessed bit is dropped because the CPU sets it whenever the selector is loaded, and a
// comparison would then depend on earlier loads. A selector the CPU refuses gives 0, since
// seg_rights returns 0 for it.
uint8_t access_byte(uint16_t selector)
{
    int ok;
    return uint8_t(seg_rights(selector, &ok) >> lar_access_shift) & uint8_t(~DESC_ACCESSED);
}

// Byte 6 of a descriptor also holds the top four bits of the limit, so the mask keeps just the
// extension bits. As with access_byte(), a refused selector reads as 0.
uint8_t extension_bits(uint16_t selector)
{
    int ok;
    return uint8_t(seg_rights(selector, &ok) >> lar_extension_shift) & DESC_EXT_BITS;
}

// LSL gives the limit in bytes with page granularity already applied, so the result compares
// directly with what set_limit was asked for. DEADBEEFh marks a refused selector: it is above 1 MB
// and does not end in FFFh, so no descriptor can have it as its limit.
uint32_t limit_of(uint16_t selector)
{
    int ok;
    const uint32_t limit = seg_limit(selector, &ok);
    return ok ? limit : 0xDEADBEEF;
}

// Asked of the host instead of assumed, so that the runs of selectors in test_descriptor_life and
// test_dos_memory are also followed correctly on a host with another increment.
uint16_t selector_increment() { return ax(dpmi(request(DPMI_SELECTOR_INCREMENT))); }

// A fresh descriptor, or 0.
uint16_t fresh_selector()
{
    const call_regs r = allocate(1);
    return refused(r) ? 0 : ax(r);
}

// The linear base of the program's data (and code).
uint32_t image_base() { return base_of(get_base(read_ds())); }

// The linear address of one of the program's objects.
uint32_t linear(const void *p) { return image_base() + uint32_t(reinterpret_cast<uintptr_t>(p)); }
// A pointer in this program is an offset into its data segment, which is what EDI, ESI and
// GS-relative reads need. linear() adds the segment's base to it, for peek, poke and the calls
// that take linear addresses; mixing up the two reaches the wrong memory.
uint32_t offset_of(const void *p) { return uint32_t(reinterpret_cast<uintptr_t>(p)); }

constexpr uint8_t client_level = 3;  // the host runs its client at level 3
// Segment 40h times 16 is linear 400h, so the BIOS tick count at offset 6Ch is read at 46Ch.
constexpr uint32_t bda_linear = uint32_t(BDA_SEGMENT) << PARAGRAPH_SHIFT;
constexpr uint32_t tick_count_address = bda_linear + BDA_TICK_COUNT_OFFSET;

// --- the checks ----------------------------------------------------------------

void test_version()
{
    const call_regs r = dpmi(request(DPMI_GET_VERSION));
    if (ours())
        check(!refused(r) && ax(r) == DPMI_VERSION_090, "0400h: version 0.90");
    if (ours())
        check((r.ebx & DPMI_HOST_32BIT) && (r.ebx & DPMI_FLAG_REAL_MODE_REFLECTION),
              "0400h: a 32-bit host reflecting interrupts in real mode");
    // CL is the processor type, with 3 for a 386, the first processor that can run a 32-bit
    // client. This holds on a host of any make, so it is checked under CONTRACT too, as is the
    // comparison with the type the program finds by its own means.
    check(uint8_t(r.ecx) >= 3, "0400h: a 386 or later");
    printf("# processor type %u, 0400h says %u\n", unsigned(processor_type()), unsigned(uint8_t(r.ecx)));
    check(uint8_t(r.ecx) == processor_type(), "0400h: the processor type the client finds itself");
    if (ours())
        check(uint8_t(r.edx >> 8) == PIC1_VECTOR_BASE && uint8_t(r.edx) == PIC2_VECTOR_BASE,
              "0400h: PIC bases 08h and 70h");
    // A selector holds the table index from bit 3 up, and a descriptor is 8 bytes long, so
    // neighbouring entries have selectors 8 apart.
    if (ours())
        check(selector_increment() == DESC_BYTES, "0003h: selector increment 8");
}

void test_alignment()
{
    // DOS code never expects an alignment check (real mode has none): the
    // host keeps CR0.AM clear, so EFLAGS.AC, which the client may set,
    // changes nothing.
    static const uint8_t bytes[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    // Starting at the second byte the read picks up 22 33 44 55, which is 55443322h in
    // little-endian order. Were the alignment check active, the read would raise exception 11h
    // instead of giving a value.
    check(read_with_alignment_check(bytes + 1) == 0x55443322,
          "a misaligned read with EFLAGS.AC set does not fault (CR0.AM is clear)");
}

void test_descriptor_life()
{
    const call_regs r = allocate(3);
    const uint16_t first = ax(r);
    const uint16_t step = selector_increment();
    // A client's descriptors live in the LDT and carry its own level as RPL. If either is wrong
    // the loop below does not start, so no doubtful selector is loaded into GS, where a bad one
    // would fault.
    bool fresh = !refused(r) && (first & SELECTOR_LDT) && (first & SELECTOR_RPL_MASK) == cpl();
    for (uint16_t i = 0; i < 3 && fresh; i++) {
        const uint16_t s = uint16_t(first + i * step);
        fresh = base_of(get_base(s)) == 0 && limit_of(s) == 0 && access_byte(s) == data_rights();
        // Loading is the real proof that the descriptor is usable, since the CPU checks presence,
        // type and level at that moment. GS goes back to null afterwards so that it does not hold
        // a selector the test is about to free.
        load_gs(s);
        fresh = fresh && read_gs() == s;
        load_gs(0);
    }
    check(fresh, "0000h: 3 consecutive LDT selectors, present data, base 0, limit 0, loadable");
    bool freed = true;
    for (uint16_t i = 0; i < 3; i++)
        freed = freed && !refused(free_descriptor(uint16_t(first + i * step)));
    check(freed, "0001h: frees them");
    // The same selector is freed a second time and then asked for its base. Both must be refused,
    // since a freed entry has no owner; an accepted second free could take away somebody else's
    // descriptor after the entry was handed out again.
    check(refused_with(free_descriptor(first), DPMI_ERR_INVALID_SELECTOR) &&
              refused_with(get_base(first), DPMI_ERR_INVALID_SELECTOR),
          "0001h, 0006h: a freed selector is invalid");
    check(refused_with(allocate(0), DPMI_ERR_INVALID_VALUE), "0000h: CX = 0 is refused with 8021h");
    // An LDT has room for at most 8192 descriptors, so 65535 cannot be met on any host.
    check(refused_with(allocate(0xFFFF), DPMI_ERR_NO_DESCRIPTOR), "0000h: 65535 descriptors: 8011h");

    // All that are left, one at a time, then all back.
    static uint16_t taken[8192];
    uint32_t count = 0;
    call_regs more;
    // The bound keeps taken[] from overflowing and is tested before the next call is made. If the
    // host gave 8192 descriptors without a refusal, the last answer would be a success and the
    // check on it below would fail.
    while (count < 8192 && !refused(more = allocate(1)))
        taken[count++] = ax(more);
    bool all_back = refused_with(more, DPMI_ERR_NO_DESCRIPTOR) && count > 0;
    for (uint32_t i = 0; i < count; i++)
        all_back = all_back && !refused(free_descriptor(taken[i]));
    printf("# %u free descriptors\n", unsigned(count));
    check(all_back, "0000h until 8011h, then 0001h of every one");
    // Tests both steps at once: fresh_selector() returns 0 when the allocation fails, and freeing
    // the null selector is refused, so a failure in either one shows.
    check(!refused(free_descriptor(fresh_selector())), "0000h works again afterwards");
}

void test_base()
{
    // The bases differ in their high and low halves, so swapped or lost halves show: 12345678h
    // with its halves exchanged would be read back as 56781234h. FFFFFFF0h lies at the very top of
    // the address space, which a host has no reason to refuse as a base.
    const uint16_t s = fresh_selector();
    static const uint32_t bases[] = {0, 0x12345678, 0xFFFFFFF0, 0x000B8000, 0x00100000};
    bool all = s != 0;
    for (uint32_t base : bases)
        all = all && !refused(set_base(s, base)) && base_of(get_base(s)) == base;
    check(all, "0007h/0006h: bases set are read back");
    free_descriptor(s);
}

void test_limits()
{
    struct row {
        uint32_t limit;
        bool accepted;
    };
    // The limit field of a descriptor has 20 bits. Up to FFFFFh they count bytes; above that they
    // count 4 KB pages, and the low 12 bits of the limit are then ones. So 100FFFh is page limit
    // 100h and is accepted, while 100000h and 00200FFEh do not end in FFFh and cannot be
    // expressed.
    static const row rows[] = {
        {0, true},          {0xFFFF, true},    {0xFFFFF, true},     {0x100FFF, true},
        {0xFFFFFFFF, true}, {0x100000, false}, {0x12345678, false}, {0x00200FFE, false},
    };
    const uint16_t s = fresh_selector();
    bool all = s != 0;
    for (const row &t : rows) {
        // Kept from before the call to show that a refusal changes nothing: the limit must still
        // be the one the preceding row left.
        const uint32_t before = limit_of(s);
        const call_regs r = set_limit(s, t.limit);
        const bool granular = (extension_bits(s) & DESC_GRANULAR) != 0;
        if (t.accepted)
            all = all && !refused(r) && limit_of(s) == t.limit && granular == (t.limit > DESC_BYTE_LIMIT_MAX);
        else
            all = all && refused_with(r, DPMI_ERR_INVALID_VALUE) && limit_of(s) == before;
        // Stops at the first bad row. From then on the flag stays false, and the later rows would
        // print as failures whether they were or not.
        if (!all) {
            printf("#   limit %08X: carry %d ax %04X, LSL %08X\n", unsigned(t.limit), refused(r), ax(r),
                   unsigned(limit_of(s)));
            break;
        }
    }
    check(all, "0008h: byte limits to 1 MB, page limits above, others refused with 8021h");
    free_descriptor(s);
}

void test_rights()
{
    struct row {
        uint8_t access;  // without the privilege bits, unless wrong_dpl
        uint8_t extension;
        bool wrong_dpl;
        bool accepted;
    };
    // None of the accepted rows has the accessed bit set, since access_byte() masks it out and the
    // comparison after the call would fail. The last four rows are refusals, for different
    // reasons: two system types, a wrong level, and an extension bit that has to be 0.
    static const row rows[] = {
        {DESC_PRESENT | DESC_SEGMENT | DESC_WRITABLE, DESC_BIG, false, true},
        {DESC_PRESENT | DESC_SEGMENT | DESC_CODE | DESC_READABLE, DESC_BIG, false, true},
        {DESC_PRESENT | DESC_SEGMENT, 0, false, true},
        {DESC_PRESENT | DESC_SEGMENT | DESC_WRITABLE | DESC_EXPAND_DOWN, 0, false, true},
        {DESC_PRESENT | DESC_SEGMENT | DESC_WRITABLE, DESC_GRANULAR, false, true},
        {DESC_PRESENT | DESC_TYPE_LDT, 0, false, false},
        {DESC_PRESENT | DESC_TYPE_TSS386, 0, false, false},
        {DESC_PRESENT | DESC_SEGMENT | DESC_WRITABLE, 0, true, false},
        {DESC_PRESENT | DESC_SEGMENT | DESC_WRITABLE, DESC_EXT_MUST_BE_ZERO, false, false},
    };
    const uint16_t s = fresh_selector();
    bool all = s != 0;
    for (const row &t : rows) {
        // The next level round, within two bits: a client at level 3 gets (3 + 1) & 3 = 0, which
        // would be a descriptor more privileged than its owner.
        const uint8_t dpl =
            t.wrong_dpl ? uint8_t(((cpl() + 1) & SELECTOR_RPL_MASK) << DESC_DPL_SHIFT) : dpl_bits();
        const uint8_t access = uint8_t(t.access | dpl);
        const uint8_t before_access = access_byte(s);
        const uint8_t before_ext = extension_bits(s);
        const call_regs r = set_rights(s, access, t.extension);
        if (t.accepted)
            all = all && !refused(r) && access_byte(s) == access && extension_bits(s) == t.extension;
        else
            all = all && refused_with(r, DPMI_ERR_INVALID_VALUE) && access_byte(s) == before_access &&
                extension_bits(s) == before_ext;
        if (!all) {
            printf("#   rights %02X %02X: carry %d ax %04X, now %02X %02X\n", access, t.extension, refused(r),
                   ax(r), access_byte(s), extension_bits(s));
            break;
        }
    }
    check(all,
          "0009h: code and data at the client's level set; system types, other levels, CH bit 5 refused");
    // From here on the CPU itself is asked, through VERR and VERW, what the rights allow. A code
    // segment cannot be written through in protected mode whatever its other bits say, which is
    // why programs use a data alias.
    set_rights(s, DESC_PRESENT | dpl_bits() | DESC_SEGMENT | DESC_CODE | DESC_READABLE, 0);
    check(seg_readable(s) && !seg_writable(s), "0009h: a code descriptor is readable, not writable");
    set_rights(s, DESC_PRESENT | dpl_bits() | DESC_SEGMENT, 0);
    check(seg_readable(s) && !seg_writable(s), "0009h: a read-only data descriptor is not writable");
    free_descriptor(s);
}

void test_bad_selectors()
{
    // Allocating and freeing gives a selector that was valid a moment ago, the likeliest kind of
    // stale one. Nothing below succeeds in allocating before the loop ends, so its entry stays
    // free.
    const uint16_t freed = fresh_selector();
    free_descriptor(freed);
    const uint16_t gdt_selector = 0x0008;
    const uint16_t gdt_at_client_level = uint16_t(0x0010 | cpl());
    // FFF8h is table index 8191, the last a selector can name, so with the LDT bit and level 3
    // this is FFFFh. The next one keeps the index of DS but names the GDT, which shows whether the
    // host looks at the table bit.
    const uint16_t past_any_ldt = uint16_t(0xFFF8 | SELECTOR_LDT | cpl());
    const uint16_t ds_in_gdt = uint16_t(read_ds() & ~SELECTOR_LDT);
    const uint16_t bad[] = {0, gdt_selector, gdt_at_client_level, freed, past_any_ldt, ds_in_gdt};
    static const uint16_t functions[] = {DPMI_FREE_DESCRIPTOR, DPMI_GET_BASE,   DPMI_SET_BASE,
                                         DPMI_SET_LIMIT,       DPMI_SET_RIGHTS, DPMI_CREATE_ALIAS,
                                         DPMI_DOS_FREE};
    bool all = true;
    for (uint16_t f : functions) {
        for (uint16_t s : bad) {
            call_regs r = with_selector(f, s);
            r.edx = s;  // 0101h takes it in DX
            // One block suits all seven functions: the selector is in BX and in DX, and CX holds
            // rights that 0009h would accept, so the selector is what is wrong. For 0008h with
            // selector 0, CX:DX reads as limit 00F20000h, itself invalid, so the expected 8022h
            // also says that the selector is judged before the value.
            r.ecx = data_rights();
            r = dpmi(r);
            if (!refused_with(r, DPMI_ERR_INVALID_SELECTOR)) {
                printf("#   function %04X, selector %04X: carry %d ax %04X\n", f, s, refused(r), ax(r));
                all = false;
            }
        }
    }
    check(all, "0001h 0006h-000Ah 0101h: null, GDT, freed and out-of-table selectors refused with 8022h");
    check(refused_with(free_descriptor(read_cs()), DPMI_ERR_INVALID_SELECTOR) &&
              refused_with(free_descriptor(read_ss()), DPMI_ERR_INVALID_SELECTOR),
          "0001h: the client's own CS and SS are not freed");
    const uint8_t code = DESC_SEGMENT | DESC_CODE | DESC_READABLE;
    const uint8_t data = DESC_SEGMENT | DESC_WRITABLE;
    // The present extension bits are passed back unchanged, so that the access byte is the one
    // thing the refusals below can be about. A changed size bit on the running CS or SS would be a
    // different test.
    const uint8_t cs_ext = extension_bits(read_cs());
    const uint8_t ss_ext = extension_bits(read_ss());
    // Four changes, each of which would stop the program at its next instruction or stack access:
    // CS made data, CS marked not present, SS made code, SS made read-only. They are tried for
    // real, so a host that accepted one would end the run here.
    check(
        refused_with(set_rights(read_cs(), uint8_t(DESC_PRESENT | dpl_bits() | data), cs_ext),
                     DPMI_ERR_INVALID_VALUE) &&
            refused_with(set_rights(read_cs(), uint8_t(dpl_bits() | code), cs_ext), DPMI_ERR_INVALID_VALUE) &&
            refused_with(set_rights(read_ss(), uint8_t(DESC_PRESENT | dpl_bits() | code), ss_ext),
                         DPMI_ERR_INVALID_VALUE) &&
            refused_with(set_rights(read_ss(), uint8_t(DESC_PRESENT | dpl_bits() | DESC_SEGMENT), ss_ext),
                         DPMI_ERR_INVALID_VALUE),
        "0009h: the client's CS stays present code, its SS present writable data");
    check(!refused(set_rights(read_cs(), access_byte(read_cs()), cs_ext)) &&
              !refused(set_rights(read_ss(), access_byte(read_ss()), ss_ext)),
          "0009h: CS and SS may be set to what they are");
    static const uint16_t unsupported[] = {0x0004, 0x0504, 0x0700, 0x0A00, 0x0C00, 0x0E00, 0xFFFF};
    bool none = true;
    for (uint16_t f : unsupported)
        none = none && refused_with(dpmi(request(f)), DPMI_ERR_UNSUPPORTED);
    check(none, "functions the host does not serve: 8001h");
}

// Eight different values in a row, so that a read shifted by 16 bytes is recognised: offset 0 then
// gives marker[4], 57924681h, in place of marker[0].
uint32_t marker[8] = {0x13572468, 0x24681357, 0x35792468, 0x46813579,
                      0x57924681, 0x68135792, 0x79246813, 0x81357924};

void test_segment_registers()
{
    const uint16_t s = fresh_selector();
    // The limit has to reach the marker's offset in the program's data; the limit of 0 that a new
    // descriptor has would make the first read through GS fault.
    set_limit(s, 0xFFFFF);
    set_base(s, image_base());
    load_gs(s);
    const bool first = gs_peek32(offset_of(&marker[0])) == marker[0];
    // The base moves 16 bytes up while GS holds the selector: the host
    // reloads GS, so the same offset now reaches 16 bytes further on.
    call_regs r = with_selector(DPMI_SET_BASE, s);
    const uint32_t moved_base = image_base() + 16;
    r.ecx = high_word(moved_base);
    r.edx = low_word(moved_base);
    // The CPU keeps the base in a hidden part of the segment register and reads the table again
    // only on a load. GS therefore has to hold the selector during the call itself, which is why
    // this block is sent directly and not through set_base(), whose request has GS = 0.
    r.gs = s;
    dpmi_int31(&r);
    const bool moved = gs_peek32(offset_of(&marker[0])) == marker[4];
    check(!refused(r) && first && moved && read_gs() == s,
          "0007h reloads a segment register holding the selector");
    // A segment register still holding a freed selector would go on working from the CPU's hidden
    // copy and then fault at some later reload. The host must clear it in the same call.
    r = with_selector(DPMI_FREE_DESCRIPTOR, s);
    r.gs = s;
    dpmi_int31(&r);
    check(!refused(r) && r.gs == 0 && read_gs() == 0,
          "0001h clears a segment register holding the freed selector");

    // Marked not present while FS and GS hold it: the host cannot load it
    // back into them, and gives them 0.
    const uint16_t t = fresh_selector();
    r = with_selector(DPMI_SET_RIGHTS, t);
    // The rights are otherwise those of ordinary data, so the call itself is valid and has to
    // succeed. What is tested is the way back, where loading a descriptor that is not present
    // would fault inside the host.
    r.ecx = data_rights() & ~DESC_PRESENT;
    r.fs = t;
    r.gs = t;
    dpmi_int31(&r);
    check(!refused(r) && r.fs == 0 && r.gs == 0 && !(access_byte(t) & DESC_PRESENT),
          "0009h: segment registers holding a selector it marks not present come back 0");
    free_descriptor(t);
}

void test_alias()
{
    const call_regs r = create_alias(read_cs());
    const uint16_t a = ax(r);
    bool same = !refused(r) && base_of(get_base(a)) == base_of(get_base(read_cs())) &&
        limit_of(a) == limit_of(read_cs()) && seg_writable(a);
    load_gs(a);
    // Reads the first four bytes of this very function through the alias and through an ordinary
    // pointer. That works because the program's code and data share one base, so the same offset
    // means the same byte in both.
    const void *code = reinterpret_cast<const void *>(&test_alias);
    same = same && gs_peek32(offset_of(code)) == *static_cast<const uint32_t *>(code);
    load_gs(0);
    check(same, "000Ah: a writable data alias of CS with its base and limit");
    free_descriptor(a);
}

// Selector 0040h: the BIOS data area, as every host gives it to its
// clients (base 400h, limit FFFFh, writable data at the client's level):
// the same words as the linear addresses, the tick count moving, and a
// byte of the intra-application area written through it.
void test_bios_data_selector()
{
    const uint16_t bda = BDA_SEGMENT;
    check(access_byte(bda) == data_rights() && limit_of(bda) == 0xFFFF && seg_writable(bda),
          "selector 0040h: present writable data at the client's level, limit FFFFh");
    load_gs(bda);
    check(gs_peek32(0) == peek32(bda_linear) &&
              gs_peek32(BDA_MEMORY_SIZE_OFFSET) == peek32(bda_linear + BDA_MEMORY_SIZE_OFFSET),
          "selector 0040h: offset 0 is linear 400h");
    const uint32_t before = gs_peek32(BDA_TICK_COUNT_OFFSET);
    uint32_t spins = 0;
    // Waits on the linear address so that the selector's view is tested against something
    // independent of it. The spin bound ends the wait on a machine whose timer does not reach the
    // BIOS, and the check then fails instead of hanging.
    while (peek32(tick_count_address) == before && ++spins < 100000000) { }
    check(gs_peek32(BDA_TICK_COUNT_OFFSET) != before &&
              gs_peek32(BDA_TICK_COUNT_OFFSET) == peek32(tick_count_address),
          "selector 0040h: the tick count at 006Ch moves");
    constexpr uint32_t communication_area = 0xF0;  // 16 bytes for programs to pass on
    // The area belongs to whatever programs use it, so its content is saved through the linear
    // address and put back before GS is let go.
    const uint32_t kept = peek32(bda_linear + communication_area);
    gs_poke32(communication_area, 0x5AA51234);
    const bool written = peek32(bda_linear + communication_area) == 0x5AA51234;
    gs_poke32(communication_area, kept);
    load_gs(0);
    check(written, "selector 0040h: writes reach linear 4F0h");
}

void test_dos_memory()
{
    // 1001h paragraphs are 10010h bytes. The first descriptor gets limit 1000Fh and covers
    // everything; the second starts 10000h higher and has just the last 16 bytes, with limit Fh.
    const uint16_t paragraphs = 0x1001;  // 64 KB and 16 bytes: two descriptors
    const call_regs r = dos_allocate(paragraphs);
    const uint16_t segment = ax(r);
    const uint16_t first = uint16_t(r.edx);
    const uint16_t second = uint16_t(first + selector_increment());
    const uint32_t base = uint32_t(segment) << PARAGRAPH_SHIFT;
    const uint32_t bytes = uint32_t(paragraphs) << PARAGRAPH_SHIFT;
    check(!refused(r) && base_of(get_base(first)) == base && limit_of(first) == bytes - 1 &&
              base_of(get_base(second)) == base + 0x10000 && limit_of(second) == bytes - 0x10000 - 1,
          "0100h: a block over 64 KB: the first descriptor spans it, the next starts 64 KB on");
    // Writes at offset 0 of the second descriptor and reads at 10000h of the first, then at the
    // linear address. The three agree only if the bases and limits describe the same memory.
    load_gs(second);
    gs_poke32(0, 0x55AA1234);
    load_gs(first);
    const bool through_first = gs_peek32(0x10000) == 0x55AA1234;
    load_gs(0);
    check(through_first && peek32(base + 0x10000) == 0x55AA1234, "0100h: both descriptors reach the block");
    if (ours())
        check(refused_with(free_descriptor(first), DPMI_ERR_INVALID_SELECTOR),
              "0001h: a DOS block's descriptor is freed only by 0101h");
    // One call with the first selector must release the second as well. If it did not, the table
    // would lose an entry each time a large block is freed.
    check(!refused(dos_free(first)) && refused_with(get_base(first), DPMI_ERR_INVALID_SELECTOR) &&
              refused_with(get_base(second), DPMI_ERR_INVALID_SELECTOR),
          "0101h: frees the block and its descriptors");
    check(refused_with(dos_free(first), DPMI_ERR_INVALID_SELECTOR), "0101h: a freed block: 8022h");
    const uint16_t plain = fresh_selector();
    if (ours())
        check(refused_with(dos_free(plain), DPMI_ERR_INVALID_SELECTOR),
              "0101h: a selector from 0000h: 8022h");
    free_descriptor(plain);

    // FFFFh paragraphs are nearly 1 MB, more than DOS can have free, so the request serves as a
    // question: DOS's refusal brings the largest free block in BX. The other DOS memory tests find
    // the size the same way.
    const call_regs too_big = dos_allocate(DOS_ALL_MEMORY);
    const uint16_t largest = uint16_t(too_big.ebx);
    check(refused_with(too_big, DOS_ERR_NO_MEMORY) && largest < DOS_ALL_MEMORY,
          "0100h: too large: DOS error 8 and the largest block in BX");
    // BX is not just smaller than the request but exact: asking for that size must succeed. The
    // block is freed at once, since it holds the largest free stretch of DOS memory.
    const call_regs all = dos_allocate(largest);
    check(!refused(all) && !refused(dos_free(uint16_t(all.edx))), "0100h: the largest block can be had");
    if (ours())
        check(refused_with(dos_allocate(0), DPMI_ERR_INVALID_VALUE), "0100h: 0 paragraphs: 8021h");
}

call_regs dos_resize(uint16_t selector, uint16_t paragraphs)
{
    call_regs r = request(DPMI_DOS_RESIZE);
    r.ebx = paragraphs;
    r.edx = selector;
    return dpmi(r);
}

// The descriptors of a DOS block of `paragraphs` at `segment` from `first`:
// the first spans the block, each further one starts 64 KB on and reaches
// 64 KB or to the end.
bool block_described(uint16_t first, uint16_t segment, uint32_t paragraphs)
{
    const uint32_t base = uint32_t(segment) << PARAGRAPH_SHIFT, bytes = paragraphs << PARAGRAPH_SHIFT;
    // A 64 KB piece is 1000h paragraphs, and the count is rounded up: 2000h paragraphs need 2
    // descriptors, 2001h need 3. The sweep and test_dos_resize use the same formula.
    const uint32_t pieces = (paragraphs + 0xFFF) >> 12;
    bool right = true;
    for (uint32_t i = 0; i < pieces; i++) {
        const uint16_t s = uint16_t(first + i * DESC_BYTES);
        const uint32_t left = bytes - i * 0x10000;
        // For 2001h paragraphs, or 20010h bytes, the three limits are 2001h * 16 - 1 = 2000Fh,
        // then FFFFh, then Fh. The first spans the block so that a 32-bit client needs no other;
        // the further ones are for code that moves in 64 KB steps.
        right = right && base_of(get_base(s)) == base + i * 0x10000 &&
            limit_of(s) ==
                (i == 0               ? bytes
                     : left < 0x10000 ? left
                                      : 0x10000) -
                    1;
    }
    return right;
}

// 0102h: a block at the start of the largest free one, grown in place
// across 64 KB boundaries and shrunk back, its descriptors following;
// too large: DOS's error 8, the largest size in BX, the block as it was;
// growing into an entry in use: 8011h.
void test_dos_resize()
{
    // Taking the largest block first and shrinking it leaves free DOS memory right behind it. The
    // later growth can then happen in place, which a block allocated at its small size could not
    // count on.
    const uint16_t largest = uint16_t(dos_allocate(DOS_ALL_MEMORY).ebx);
    const call_regs r = dos_allocate(largest);
    const uint16_t first = uint16_t(r.edx), segment = ax(r);
    struct resize_case {
        uint16_t paragraphs;
        const char *what;
    };
    static const resize_case steps[] = {
        {0x0800, "0102h: shrinks a block to under 64 KB: one descriptor, the rest freed"},
        {0x2001, "0102h: grows it in place to 128 KB and 16 bytes: three descriptors"},
        {0x2000, "0102h: shrinks it to 128 KB exactly: two descriptors"},
    };
    for (const resize_case &c : steps) {
        const uint32_t pieces = (c.paragraphs + 0xFFFu) >> 12;
        // The last term looks at the entry just past the ones the new size needs and expects it to
        // be free. It catches descriptors left over from the larger size, which block_described()
        // would not see.
        check(!refused(r) && !refused(dos_resize(first, c.paragraphs)) &&
                  block_described(first, segment, c.paragraphs) &&
                  refused(get_base(uint16_t(first + pieces * DESC_BYTES))),
              c.what);
    }
    // Offset FFFCh in the second descriptor is the last dword of its 64 KB, and the same place is
    // 1FFFCh in the first, the last dword of the 128 KB block.
    const uint16_t second = uint16_t(first + DESC_BYTES);
    load_gs(second);
    gs_poke32(0xFFFC, 0x600DF00D);
    load_gs(first);
    const bool through_first = gs_peek32(0x1FFFC) == 0x600DF00D;
    load_gs(0);
    check(through_first, "0102h: the resized block's descriptors reach the same memory");

    // A refused resize must leave the block and its descriptors exactly as they were, so the whole
    // description is checked again at the old size of 2000h paragraphs. The size in BX cannot be
    // less than that, because the block already has it.
    const call_regs too_big = dos_resize(first, DOS_ALL_MEMORY);
    const uint16_t most = uint16_t(too_big.ebx);
    check(refused_with(too_big, DOS_ERR_NO_MEMORY) && most < DOS_ALL_MEMORY && most >= 0x2000 &&
              block_described(first, segment, 0x2000),
          "0102h: too large: DOS error 8, the largest size in BX, the block as it was");
    check(!refused(dos_resize(first, most)) && block_described(first, segment, most),
          "0102h: the largest size can be had");

    // An entry in use right after a one-descriptor block.
    check(!refused(dos_resize(first, 0x1000)), "0102h: back to 64 KB");
    uint16_t taken[32];
    uint32_t count = 0;
    bool next_in_use = false;
    // Takes selectors until one of them is the entry straight after the block. A host hands out
    // entries in an order of its own, so after 32 attempts the test gives up and leaves out the
    // check that depends on it.
    while (count < 32 && !next_in_use) {
        taken[count] = fresh_selector();
        next_in_use = taken[count++] == second;
    }
    if (next_in_use) {
        // At 1000h paragraphs the block needs one descriptor, at 1001h two, and the second would
        // have to be the entry taken above. The base of that entry is read afterwards to show that
        // the host did not write over it before refusing.
        const call_regs blocked = dos_resize(first, 0x1001);
        check(
            refused_with(blocked, DPMI_ERR_NO_DESCRIPTOR) && (!ours() || uint16_t(blocked.ebx) == 0x1000) &&
                block_described(first, segment, 0x1000) && base_of(get_base(second)) == 0,
            "0102h: growing into an entry in use: 8011h, the largest the entries allow in BX, all as it was");
    }
    for (uint32_t i = 0; i < count; i++)
        free_descriptor(taken[i]);
    // The loop above freed the entry after the block, and this allocation may be given that same
    // one. Either way neither selector is the first of a DOS block: one is a plain descriptor, the
    // other free or that same plain descriptor.
    const uint16_t plain = fresh_selector();
    check(refused_with(dos_resize(plain, 0x10), DPMI_ERR_INVALID_SELECTOR) &&
              refused_with(dos_resize(second, 0x10), DPMI_ERR_INVALID_SELECTOR),
          "0102h: a selector not a block's first: 8022h");
    free_descriptor(plain);
    if (ours())
        check(refused_with(dos_resize(first, 0), DPMI_ERR_INVALID_VALUE), "0102h: 0 paragraphs: 8021h");
    // The largest free block must be the same as at the start. Memory or arena headers lost in the
    // resizing would show here as a smaller number.
    check(!refused(dos_free(first)) && uint16_t(dos_allocate(DOS_ALL_MEMORY).ebx) == largest,
          "0102h: the block freed, DOS's largest block is as before");
}

call_regs get_real_vector(uint8_t vector)
{
    call_regs r = request(DPMI_GET_REAL_VECTOR);
    r.ebx = vector;
    return dpmi(r);
}

call_regs set_real_vector(uint8_t vector, uint32_t segment_offset)
{
    call_regs r = request(DPMI_SET_REAL_VECTOR);
    r.ebx = vector;
    r.ecx = high_word(segment_offset);
    r.edx = low_word(segment_offset);
    return dpmi(r);
}

// Joins CX:DX into one value, segment in the high half, the same layout as an entry of the
// interrupt vector table, so the two compare directly.
uint32_t far_address(const call_regs &r) { return uint32_t(low_word(r.ecx)) << 16 | low_word(r.edx); }
// The table starts at linear 0 with 4 bytes for a vector, so vector 21h is read at 84h. It does
// not involve the host and is the independent witness for 0200h and 0201h.
uint32_t ivt_entry(uint8_t vector) { return peek32(vector * IVT_ENTRY_BYTES); }

void test_real_vectors()
{
    static const uint8_t vectors[] = {0x00, PIC1_VECTOR_BASE, INT_DOS, INT_MULTIPLEX, PROBE_VECTOR, 0xFF};
    bool all = true;
    for (uint8_t v : vectors) {
        const call_regs r = get_real_vector(v);
        all = all && !refused(r) && far_address(r) == ivt_entry(v);
    }
    check(all, "0200h: the real-mode vectors as the interrupt vector table holds them");
    const uint32_t old = ivt_entry(PROBE_VECTOR);
    const uint32_t mine = 0x12345678;
    // Checked from both sides: first in the table itself, where a real-mode interrupt would look,
    // then through 0200h. Nothing raises this vector while it holds 12345678h, and the old value
    // goes back before the test returns.
    const bool set = !refused(set_real_vector(PROBE_VECTOR, mine)) && ivt_entry(PROBE_VECTOR) == mine;
    const call_regs back = get_real_vector(PROBE_VECTOR);
    check(set && !refused(back) && far_address(back) == mine,
          "0201h then 0200h: the vector set is read back");
    check(!refused(set_real_vector(PROBE_VECTOR, old)) && ivt_entry(PROBE_VECTOR) == old,
          "0201h: the old vector goes back");
}

// Vectors changed with 0201h and left so: the host puts them back at the
// end (SNAP.COM and the mini DOS compare the vector table), each as it was
// before the first change.
void leave_real_vectors_changed()
{
    // The same vector is changed twice with different values, so a host that remembered the value
    // before the latest change would put back F000:FFF0 and be found out. This vector is also the
    // one test_callbacks changes and restores, so the host has met it before.
    set_real_vector(PROBE_VECTOR - 1, 0xF000FFF0);
    set_real_vector(PROBE_VECTOR - 1, 0xF000FFF1);
    set_real_vector(PROBE_VECTOR, 0x00400000);
}

void test_pages()
{
    // The region is one page at the start of the program, with the address in BX:CX and the size
    // in SI:DI. Both calls use one block, since dpmi() works on a copy and leaves the registers as
    // they were filled.
    call_regs r = request(DPMI_LOCK_REGION);
    r.ebx = high_word(image_base());
    r.ecx = low_word(image_base());
    r.edi = 0x1000;
    const bool locked = !refused(dpmi(r));
    r.eax = DPMI_UNLOCK_REGION;
    check(locked && !refused(dpmi(r)), "0600h, 0601h: locking and unlocking a region succeed");
    r = dpmi(request(DPMI_PAGE_SIZE));
    check(!refused(r) && (uint32_t(low_word(r.ebx)) << 16 | low_word(r.ecx)) == DPMI_PAGE_BYTES,
          "0604h: 4096-byte pages");
}

// --- memory blocks ----------------------------------------------------------------

struct memory_block {
    // error is whatever AX held and has meaning only when ok is false; base and handle have
    // meaning only when it is true. Resizing may move a block and change its handle, so the values
    // from the latest answer replace the earlier ones.
    bool ok;
    uint16_t error;
    uint32_t base;
    uint32_t handle;
};

memory_block block_of(const call_regs &r)
{
    return {!refused(r), ax(r), uint32_t(low_word(r.ebx)) << 16 | low_word(r.ecx),
            uint32_t(low_word(r.esi)) << 16 | low_word(r.edi)};
}

// The size goes out in BX:CX and the handle in SI:DI, and one layout does for the three memory
// functions. Allocation is given a handle of 0 and freeing a size of 0, registers those functions
// do not use.
call_regs with_size(uint16_t function, uint32_t bytes, uint32_t handle)
{
    call_regs r = request(function);
    r.ebx = high_word(bytes);
    r.ecx = low_word(bytes);
    r.esi = high_word(handle);
    r.edi = low_word(handle);
    return dpmi(r);
}

memory_block allocate_memory(uint32_t bytes) { return block_of(with_size(DPMI_ALLOCATE_MEMORY, bytes, 0)); }
memory_block resize_memory(uint32_t handle, uint32_t bytes)
{
    return block_of(with_size(DPMI_RESIZE_MEMORY, bytes, handle));
}
call_regs free_memory(uint32_t handle) { return with_size(DPMI_FREE_MEMORY, 0, handle); }

// The table's entries are named by byte offset in the DPMI constants, so they are divided by 4 to
// index the dwords. The array takes the full size the host writes; a shorter one would let it
// write past the end.
struct memory_info {
    uint32_t field[DPMI_MEMORY_INFO_BYTES / 4];
    uint32_t largest() const { return field[DPMI_INFO_LARGEST_BYTES / 4]; }
    uint32_t free_pages() const { return field[DPMI_INFO_FREE_PAGES / 4]; }
};

// The fields are cleared first so that one the host did not write reads as 0 and not as FFFFFFFFh,
// the mark for an unknown value that test_memory_blocks looks for.
call_regs get_memory_info(memory_info &info)
{
    for (uint32_t &f : info.field)
        f = 0;
    call_regs r = request(DPMI_FREE_MEMORY_INFO);
    r.edi = offset_of(&info);
    return dpmi(r);
}

// A value for each dword of a block, from its offset and a seed.
uint32_t fill_value(uint32_t offset, uint32_t seed) { return (offset * 2654435761u) ^ seed; }

// Writes (or checks) a dword every `step` bytes of [base, base + bytes), and the last one.
bool fill(uint32_t base, uint32_t bytes, uint32_t step, uint32_t seed, bool write)
{
    bool same = true;
    for (uint32_t at = 0;; at += step) {
        // The last step is pulled back to the final whole dword, so the end of the block is tested
        // whatever its size. For 10001h bytes in steps of 256 the offsets run 0, 100h and so on to
        // FF00h, then FFFDh. A block of fewer than 4 bytes would make the subtraction wrap, so
        // callers pass larger ones.
        if (at > bytes - 4)
            at = bytes - 4;
        if (write)
            poke32(base + at, fill_value(at, seed));
        else
            same = same && peek32(base + at) == fill_value(at, seed);
        if (at == bytes - 4)
            return same;
    }
}

constexpr uint32_t megabyte = 0x100000;

void test_memory_blocks()
{
    memory_info before;
    const bool info = !refused(get_memory_info(before));
    bool unknown = true;
    static const uint32_t unknown_fields[] = {DPMI_INFO_LINEAR_PAGES,
                                              DPMI_INFO_UNLOCKED_PAGES,
                                              DPMI_INFO_FREE_LINEAR_PAGES,
                                              DPMI_INFO_PAGING_FILE_PAGES,
                                              0x24,
                                              0x28,
                                              0x2C};
    for (uint32_t at : unknown_fields)
        unknown = unknown && before.field[at / 4] == DPMI_INFO_UNKNOWN;
    printf("# 0500h: largest %u bytes, %u free pages, %X physical pages\n", unsigned(before.largest()),
           unsigned(before.free_pages()), unsigned(before.field[DPMI_INFO_PHYSICAL_PAGES / 4]));
    // The comparison allows for one page more than the free count, as the largest block is given
    // in bytes and need not be a whole number of pages.
    check(info && before.largest() < (before.free_pages() + 1) * DPMI_PAGE_BYTES,
          "0500h: the largest block within the free pages");
    if (ours())  // no paging, 12 MB or more
        check(unknown && before.largest() >= 12 * megabyte &&
                  before.field[DPMI_INFO_MAX_LOCKED_PAGES / 4] == before.largest() / DPMI_PAGE_BYTES,
              "0500h: 12 MB or more, every page lockable, FFFFFFFFh for the unknown");

    // One byte over 64 KB: the size needs both halves of BX:CX, and is neither a multiple of a
    // page nor of a dword, so a host that rounds down would lose the last byte.
    const uint32_t bytes = 0x10001;
    const memory_block a = allocate_memory(bytes);
    const memory_block b = allocate_memory(bytes);
    if (!check(a.ok && b.ok && (!ours() || (a.base >= megabyte && b.base >= megabyte)),
               "0501h: two blocks (above 1 MB on our host)"))
        return;  // nothing to write to
    fill(a.base, bytes, 256, 1, true);
    fill(b.base, bytes, 256, 2, true);
    // The ranges must not overlap, and the contents are compared as well: the two fills use
    // different seeds, so a write to one that landed in the other would show.
    check(b.ok && b.handle != a.handle && (b.base >= a.base + bytes || b.base + bytes <= a.base) &&
              fill(a.base, bytes, 256, 1, false) && fill(b.base, bytes, 256, 2, false),
          "0501h: two blocks apart, each keeping what was written to it");
    // Three times the size with a second block allocated in between, so the host may have to move
    // the data. From here on the test uses grown.handle and grown.base; those of the original
    // answer may no longer be good.
    const memory_block grown = resize_memory(a.handle, 3 * bytes);
    if (!check(grown.ok && fill(grown.base, bytes, 256, 1, false),
               "0503h: grown, the block keeps its contents"))
        return;
    fill(grown.base, 3 * bytes, 256, 3, true);
    check(fill(grown.base, 3 * bytes, 256, 3, false) && fill(b.base, bytes, 256, 2, false),
          "0503h: the grown block reaches its new size, apart from the other");
    // 1004h is picked to suit fill(): its last dword is at 1000h, a multiple of the 256-byte step,
    // so the larger fill with seed 3 wrote that very offset. Another size could ask for a dword
    // that was not written.
    const memory_block shrunk = resize_memory(grown.handle, 0x1004);
    check(shrunk.ok && fill(shrunk.base, 0x1004, 256, 3, false),
          "0503h: shrunk, the block keeps what still fits");
    check(!refused(free_memory(shrunk.handle)) && !refused(free_memory(b.handle)), "0502h: frees them");
    if (ours())
        check(refused_with(free_memory(b.handle), DPMI_ERR_INVALID_HANDLE) &&
                  resize_memory(b.handle, bytes).error == DPMI_ERR_INVALID_HANDLE &&
                  refused_with(free_memory(0x12340001), DPMI_ERR_INVALID_HANDLE),
              "0502h, 0503h: a freed or made-up handle is refused with 8023h");
    const memory_block c = allocate_memory(bytes);
    if (ours())
        check(allocate_memory(0).error == DPMI_ERR_INVALID_VALUE &&
                  resize_memory(c.handle, 0).error == DPMI_ERR_INVALID_VALUE,
              "0501h, 0503h: 0 bytes are refused with 8021h");
    const memory_block huge = allocate_memory(0xFFFFFFFF);
    // The failed resize must leave the block alone, which the free at the end confirms: its old
    // handle is still accepted.
    check(!huge.ok && (!ours() || huge.error == DPMI_ERR_NO_PHYSICAL_MEMORY) &&
              !resize_memory(c.handle, 0xFFFFFFFF).ok && !refused(free_memory(c.handle)),
          "0501h, 0503h: 4 GB are refused (with 8013h on our host)");
    call_regs r = request(DPMI_FREE_MEMORY_INFO);
    r.es = 0;
    if (ours())
        check(refused_with(dpmi(r), DPMI_ERR_INVALID_SELECTOR), "0500h: a null ES: 8022h");

    // Our host's: 12 MB, written and read back end to end; 512 KB more:
    // there is no room for a second copy, so it grows in place.
    if (ours()) {
        const uint32_t big = 12 * megabyte;
        const memory_block m = allocate_memory(big);
        // The comma writes the whole block before the second call compares it. Doing both in one
        // pass would miss an address that repeats lower memory, since each dword would be read
        // back before anything could overwrite it.
        const bool whole = m.ok && (fill(m.base, big, 1024, 4, true), fill(m.base, big, 1024, 4, false));
        check(whole, "0501h: 12 MB, written and read back end to end");
        const memory_block more = resize_memory(m.handle, big + megabyte / 2);
        check(whole && more.ok && fill(more.base, big, 1024, 4, false) && !refused(free_memory(more.handle)),
              "0503h: 12 MB grow by 512 KB in place, keeping their contents");
    }

    // By now all the blocks the test got have been freed, so both numbers must be what they were
    // at the start. A difference means that the host lost memory while growing, shrinking or
    // moving.
    memory_info after;
    get_memory_info(after);
    check(after.largest() == before.largest() && after.free_pages() == before.free_pages(),
          "0500h: as much memory free afterwards as before");
}

// Real-mode code in a DOS block, on an interrupt vector: the probe on
// PROBE_VECTOR, the IRQ 0 hook on vector 08h.
struct probe_block {
    uint16_t segment;
    uint16_t selector;
    uint32_t old_vector;
    const uint8_t *start;
    uint8_t vector;
};

// The labels are addresses in the program's own image, but the code runs in its copy. The distance
// from the start is the same in both, so adding it to the linear address of the DOS block gives
// the label's place in the copy.
uint32_t probe_linear(const probe_block &p, const uint8_t *label)
{
    return (uint32_t(p.segment) << PARAGRAPH_SHIFT) + uint32_t(label - p.start);
}

constexpr uint32_t vector_bytes = 4;
constexpr uint32_t probe_stack_bytes = 256;  // after the code in its block

// Copies the code from `start` to `end` into a DOS block, stores the
// vector's old handler at `chain` (when given) and points the vector at
// `entry`.
probe_block install_real_mode(const uint8_t *start, const uint8_t *end, const uint8_t *entry, uint8_t vector,
                              const uint8_t *chain)
{
    const uint32_t bytes = uint32_t(end - start);
    // Rounds up by adding a paragraph: 100 bytes of code with the 256 of stack are 356, which
    // shifts down to 22 paragraphs, and 23 hold 368 bytes. The stack area behind the code is used
    // by the tests that give the handler a stack of its own.
    const call_regs r = dos_allocate(uint16_t(((bytes + probe_stack_bytes) >> PARAGRAPH_SHIFT) + 1));
    probe_block p = {ax(r), uint16_t(r.edx), 0, start, vector};
    for (uint32_t i = 0; i < bytes; i++)
        poke8((uint32_t(p.segment) << PARAGRAPH_SHIFT) + i, start[i]);
    // The order matters for vector 08h, which fires at any moment: the code is in place first,
    // then the old handler's address is stored for chaining, and the vector is changed last.
    // Changed earlier, a tick could jump into unfinished code or chain to nowhere.
    p.old_vector = peek32(vector * vector_bytes);
    if (chain)
        poke32(probe_linear(p, chain), p.old_vector);
    // One dword store replaces segment and offset together. The offset is counted from the start
    // of the code because the copy begins at offset 0 of its segment.
    poke32(vector * vector_bytes, uint32_t(p.segment) << 16 | uint32_t(entry - start));
    return p;
}

probe_block install_probe()
{
    return install_real_mode(probe_start, probe_end, probe_entry, PROBE_VECTOR, nullptr);
}

void remove_probe(const probe_block &p)
{
    // The vector goes back before the memory is freed, so there is no moment at which an interrupt
    // could enter a block that DOS may already have given away.
    poke32(p.vector * vector_bytes, p.old_vector);
    dos_free(p.selector);
}

void put_regs(uint32_t address, const interrupt_regs &r)
{
    // The DOS block lies at a linear address, not at an offset in the program's data, so an
    // ordinary pointer or memcpy would reach the wrong place. The structure is therefore moved
    // through the linear poke, byte by byte.
    const uint8_t *b = reinterpret_cast<const uint8_t *>(&r);
    for (uint32_t i = 0; i < sizeof r; i++)
        poke8(address + i, b[i]);
}

interrupt_regs get_regs(uint32_t address)
{
    interrupt_regs r;
    uint8_t *b = reinterpret_cast<uint8_t *>(&r);
    for (uint32_t i = 0; i < sizeof r; i++)
        b[i] = peek8(address + i);
    return r;
}

// Leaves out the segment registers, flags, CS:IP and SS:SP, which follow other rules: a call may
// keep them, replace them or hand back just part of them, so the tests compare them one by one.
bool same_general(const interrupt_regs &a, const interrupt_regs &b)
{
    return a.eax == b.eax && a.ebx == b.ebx && a.ecx == b.ecx && a.edx == b.edx && a.esi == b.esi &&
        a.edi == b.edi && a.ebp == b.ebp;
}

bool same_segments(const interrupt_regs &a, const interrupt_regs &b)
{
    return a.ds == b.ds && a.es == b.es && a.fs == b.fs && a.gs == b.gs;
}

bool same_returned_flags(uint16_t a, uint16_t b) { return (a & FLAGS_RETURNED) == (b & FLAGS_RETURNED); }

// Register values in which every byte depends on the seed, so that a lost
// high half or a swapped register shows.
interrupt_regs pattern(uint32_t seed)
{
    // With seed 1 EAX becomes 13131313h, EBX 26262626h and DS 9E9Eh, so the registers differ among
    // themselves as well as from those of another seed. Flags, CS:IP and SS:SP stay 0, which for
    // the stack means that the host supplies one.
    const uint32_t bytes = 0x01010101;
    interrupt_regs r = {};
    r.eax = bytes * (seed * 3 + 0x10);
    r.ebx = bytes * (seed * 5 + 0x21);
    r.ecx = bytes * (seed * 7 + 0x32);
    r.edx = bytes * (seed * 11 + 0x43);
    r.esi = bytes * (seed * 13 + 0x54);
    r.edi = bytes * (seed * 17 + 0x65);
    r.ebp = bytes * (seed * 19 + 0x76);
    r.ds = uint16_t(0x0101 * (seed * 23 + 0x87));
    r.es = uint16_t(0x0101 * (seed * 29 + 0x98));
    r.fs = uint16_t(0x0101 * (seed * 31 + 0xA9));
    r.gs = uint16_t(0x0101 * (seed * 37 + 0xBA));
    return r;
}

// Several tests share it, and the host overwrites it with the handler's answer. Each use therefore
// fills it afresh, and keeps a copy where the values sent are still needed after the call.
interrupt_regs block;  // the call structure, in the program's data

void test_simulate(const probe_block &p)
{
    // The answer is placed in the copy of the probe before the call, with another seed than the
    // block's. Registers that came back unchanged can then not be taken for those the handler set.
    interrupt_regs answer = pattern(7);
    answer.flags = FLAG_CARRY | FLAG_ZERO;
    put_regs(probe_linear(p, probe_answer), answer);

    // The host's stack: SS:SP of 0.
    block = pattern(1);
    block.flags = FLAG_ZERO | FLAGS_RETURNED;
    const interrupt_regs sent = block;
    call_regs r = request(DPMI_SIMULATE_INTERRUPT);
    r.ebx = PROBE_VECTOR;
    // Values for the client's own registers, unlike those in the structure. A host that let
    // real-mode registers leak into the client, or failed to save its own, would change one of
    // them.
    r.edx = 0xCAFEF00D;
    r.esi = 0x5EED5EED;
    r.ebp = 0xB0B0B0B0;
    r.edi = offset_of(&block);
    const call_regs before = r;
    dpmi_int31(&r);
    interrupt_regs seen = get_regs(probe_linear(p, probe_seen));
    check(!refused(r) && same_general(seen, sent) && same_segments(seen, sent),
          "0300h: the handler gets the block's general and segment registers");
    // The probe stores the FLAGS it was entered with in the ip field, so this looks at the flags
    // in force inside the handler, while seen.flags are the ones in its IRET frame. A real
    // interrupt clears IF and TF for the handler but not in the frame.
    check(same_returned_flags(seen.flags, sent.flags) && (seen.ip & (FLAG_INTERRUPT | FLAG_TRAP)) == 0,
          "0300h: the block's flags in the IRET frame, the handler entered with IF and TF clear");
    check(seen.ss != 0, "0300h: SS:SP 0 runs on the host's stack");
    check(same_general(block, answer) && same_segments(block, answer) &&
              same_returned_flags(block.flags, answer.flags),
          "0300h: the block comes back with the handler's registers and flags");
    check(block.ss == 0 && block.sp == 0 && block.cs == 0 && block.ip == 0,
          "0300h: CS:IP and SS:SP unchanged");
    // EAX is left out of the comparison, since it carries the function number in and may carry a
    // result out.
    check(r.edx == before.edx && r.esi == before.esi && r.ebp == before.ebp && r.edi == before.edi &&
              r.ebx == before.ebx && r.ecx == before.ecx,
          "0300h: the client's registers are preserved");

    // A stack of the block's own: the frame lands there.
    block = pattern(2);
    block.ss = p.segment;
    // The stack begins at the top of the 256 bytes behind the probe's code, rounded down to an
    // even address. The handler's frame is three words, IP, CS and FLAGS, so the probe should find
    // SP 6 lower.
    block.sp = uint16_t((probe_end - probe_start + probe_stack_bytes) & ~1u);
    dpmi_int31(&(r = before));
    seen = get_regs(probe_linear(p, probe_seen));
    const uint16_t frame_bytes = 6;
    check(!refused(r) && seen.ss == p.segment && seen.sp == block.sp - frame_bytes,
          "0300h: a given SS:SP holds the handler's IRET frame");

    // Refusals.
    if (ours())
        check(refused_with(simulate(PROBE_VECTOR, 0, 0, 0), DPMI_ERR_INVALID_SELECTOR),
              "0300h: a null ES: 8022h");
    const uint16_t s = fresh_selector();
    static uint8_t area[64];
    // The descriptor covers exactly the 64 bytes of area, so a structure's position can be tested
    // against its limit to the byte.
    set_base(s, linear(area));
    set_limit(s, sizeof area - 1);
    set_rights(s, DESC_PRESENT | dpl_bits() | DESC_SEGMENT, 0);
    if (ours())
        check(refused_with(simulate(PROBE_VECTOR, 0, s, 0), DPMI_ERR_INVALID_SELECTOR),
              "0300h: a read-only ES: 8022h");
    set_rights(s, DESC_PRESENT | dpl_bits() | DESC_SEGMENT | DESC_WRITABLE | DESC_EXPAND_DOWN, 0);
    // In an expand-down segment the valid offsets lie above the limit, so offset 64 is one the CPU
    // would allow here. The host refuses this kind of segment as a whole and need not work out its
    // range.
    if (ours())
        check(refused_with(simulate(PROBE_VECTOR, 0, s, sizeof area), DPMI_ERR_INVALID_VALUE),
              "0300h: an expand-down ES: 8021h");
    set_rights(s, data_rights(), 0);
    // The structure has 50 bytes and the area 64, so offset 14 is the last at which it fits,
    // ending at byte 63, the limit. Offset 15 would put one byte beyond it.
    const uint32_t last_fit = sizeof area - sizeof(interrupt_regs);
    if (ours())
        check(refused_with(simulate(PROBE_VECTOR, 0, s, last_fit + 1), DPMI_ERR_INVALID_VALUE),
              "0300h: a block one byte past ES's limit: 8021h");
    // The accepted call is really carried out, so the area has to be a sensible structure: with
    // zeros, SS:SP is 0 and the probe runs on the host's stack.
    for (uint32_t i = 0; i < sizeof area; i++)
        area[i] = 0;
    check(!refused(simulate(PROBE_VECTOR, 0, s, last_fit)), "0300h: a block ending at ES's limit is taken");
    free_descriptor(s);
}

// 0300h-0302h with CX words: copied from the client's stack to the
// real-mode one, above the return frame (an interrupt's or a far call's),
// the first word lowest, as a far caller's arguments; the block comes back
// with SS:SP as given.  The probe records SS:SP at its entry, and with its
// own stack nothing runs there afterwards; on the host's, interrupts are
// off until the words are read.
void test_stack_words(const probe_block &p)
{
    static const uint16_t words[] = {0x1111, 0x2222, 0x3333};
    constexpr uint32_t count = sizeof words / sizeof words[0];
    // The probe returns with RETF 2: from a far call, that takes the first
    // word off as a procedure popping its arguments would, and the host's
    // way back then uses its place.
    struct stack_case {
        uint16_t function;
        uint16_t frame_bytes;
        bool own_stack;
        uint32_t popped;  // words not looked at afterwards
    };
    static const stack_case cases[] = {
        {DPMI_SIMULATE_INTERRUPT, 6, true, 0},
        {DPMI_SIMULATE_INTERRUPT, 6, false, 0},
        {DPMI_CALL_FAR, 4, true, 1},
        {DPMI_CALL_IRET, 6, true, 0},
    };
    // The same even top of stack as in test_simulate, from which the expected SP is counted down.
    const uint16_t top = uint16_t((probe_end - probe_start + probe_stack_bytes) & ~1u);
    for (const stack_case &c : cases) {
        block = pattern(5);
        // The procedure calls take their target from CS:IP in the structure. 0300h goes through
        // the vector instead, so there the values are just carried along.
        block.cs = p.segment;
        block.ip = uint16_t(probe_entry - probe_start);
        block.ss = c.own_stack ? p.segment : 0;
        block.sp = c.own_stack ? top : 0;
        const interrupt_regs sent = block;
        // Clears six words under the top, room for the three arguments and a three-word frame. The
        // words of the case before would otherwise still lie there and make this one pass.
        for (uint32_t i = 0; i < count + 3; i++)
            poke16(probe_linear(p, probe_start) + top - 2 * (i + 1), 0);
        call_regs r = request(c.function);
        r.ebx = PROBE_VECTOR;
        r.ecx = count;
        r.edi = offset_of(&block);
        interrupts_off();
        dpmi_int31_words(&r, words, count);
        const interrupt_regs seen = get_regs(probe_linear(p, probe_seen));
        // Steps over the return frame to the first argument. With its own stack and an interrupt
        // frame, SP is top - 6 - 6, so the words are read at top - 6, top - 4 and top - 2; with a
        // far call's 4-byte frame SP is two higher and the words are in the same place.
        const uint32_t at = (uint32_t(seen.ss) << PARAGRAPH_SHIFT) + seen.sp + c.frame_bytes;
        bool same = true;
        for (uint32_t i = c.popped; i < count; i++)
            same = same && peek16(at + 2 * i) == words[i];
        interrupts_on();
        printf("# %04Xh, %s stack: SS:SP %04X:%04X at the entry, words %04X %04X %04X\n", c.function,
               c.own_stack ? "its own" : "the host's", seen.ss, seen.sp, peek16(at), peek16(at + 2),
               peek16(at + 4));
        check(!refused(r) && same && (!c.own_stack || seen.sp == top - 2 * count - c.frame_bytes) &&
                  block.ss == sent.ss && block.sp == sent.sp,
              "0300h-0302h: CX words from the client's stack above the real-mode frame, first lowest");
    }
    if (ours()) {
        block = pattern(5);
        block.ss = p.segment;
        // With SP at 4 there are four bytes under it, while one word and an interrupt frame need
        // eight. Taking it anyway would wrap the stack to the top of the segment.
        block.sp = 4;
        const uint32_t host_half = 4096 / 4 + 1;  // words: our host's real-mode stack is 4 KB
        call_regs no_room = request(DPMI_CALL_IRET);
        no_room.ecx = 1;
        no_room.edi = offset_of(&block);
        // The copy is made before the first call, because dpmi_int31_words stores the answer in
        // the block it is given. The stack in the shared structure is then set to 0, so that the
        // second request is about the host's stack.
        call_regs too_many = no_room;
        dpmi_int31_words(&no_room, words, 1);
        block.ss = block.sp = 0;
        too_many.ecx = host_half;
        // 1025 words are 2050 bytes, just over half of 4 KB. The plain call is used, with no words
        // pushed for it, because the count alone must be enough for the refusal.
        dpmi_int31(&too_many);
        check(refused_with(no_room, DPMI_ERR_INVALID_VALUE) && refused_with(too_many, DPMI_ERR_INVALID_VALUE),
              "0300h-0302h: words with no room under the given SP, or past half the host's stack: 8021h");
    }
}

void test_reflection(const probe_block &p)
{
    interrupt_regs answer = pattern(9);
    answer.flags = FLAG_CARRY;
    put_regs(probe_linear(p, probe_answer), answer);
    const interrupt_regs sent = pattern(3);
    // The initialiser follows the order in call_regs: the seven general registers, then ES, GS,
    // flags and FS. All three segment registers get the program's data selector, so the check
    // below can tell whether they were kept.
    call_regs r = {sent.eax, sent.ebx,  sent.ecx,  sent.edx, sent.esi, sent.edi,
                   sent.ebp, read_ds(), read_ds(), 0,        read_ds()};
    soft_int_probe(&r);
    const interrupt_regs seen = get_regs(probe_linear(p, probe_seen));
    check(same_general(seen, sent), "INT 66h from protected mode: the real-mode handler gets the registers");
    check(r.eax == answer.eax && r.ebx == answer.ebx && r.ecx == answer.ecx && r.edx == answer.edx &&
              r.esi == answer.esi && r.edi == answer.edi && r.ebp == answer.ebp && (r.flags & FLAG_CARRY),
          "INT 66h: the handler's registers and carry come back");
    // The probe loaded quite different segment values in real mode. They mean nothing as
    // selectors, so a reflected interrupt hands back general registers and flags but not these.
    check(r.gs == read_ds() && r.fs == read_ds() && read_ds() == read_ss(),
          "INT 66h: the client's segment registers are kept");

    // AX = 0 is the answer that says the caller is in protected mode. It shows that INT 2Fh is
    // answered by the host itself, since a real-mode handler could not know.
    call_regs m = {MPX_DPMI_CPU_MODE, 0, 0, 0, 0, 0, 0, read_ds(), 0, 0, 0};
    soft_int_multiplex(&m);
    check(uint16_t(m.eax) == 0, "INT 2Fh 1686h: protected mode");
    call_regs d = {DOS_GET_VERSION << 8, 0, 0, 0, 0, 0, 0, read_ds(), 0, 0, 0};
    soft_int_dos(&d);
    check(uint8_t(d.eax) >= 2, "INT 21h 30h from protected mode reaches DOS");
}

// --- protected-mode handlers ----------------------------------------------------

struct far_pointer {
    uint16_t selector;
    uint32_t offset;
};

bool operator==(const far_pointer &a, const far_pointer &b)
{
    return a.selector == b.selector && a.offset == b.offset;
}

// The offset comes back in the full EDX, unlike the 16-bit pairs used elsewhere. A refused call
// gives 0:0, which cannot be a handler because selector 0 is null.
far_pointer get_pm_vector(uint8_t vector)
{
    call_regs r = request(DPMI_GET_PM_VECTOR);
    r.ebx = vector;
    r = dpmi(r);
    return refused(r) ? far_pointer{0, 0} : far_pointer{low_word(r.ecx), r.edx};
}

call_regs set_pm_vector(uint8_t vector, far_pointer handler)
{
    call_regs r = request(DPMI_SET_PM_VECTOR);
    r.ebx = vector;
    r.ecx = handler.selector;
    r.edx = handler.offset;
    return dpmi(r);
}

far_pointer code_address(void (*entry)())
{
    return {read_cs(), offset_of(reinterpret_cast<const void *>(entry))};
}

// Installs a handler on `vector`, its chain the vector's default.
far_pointer hook_pm(uint8_t vector, pm_hook &hook, void (*entry)(), bool chains)
{
    // The block is filled completely before the vector is set. For IRQ 0 the handler may run right
    // after that call, and it needs its data selector and the chain address from the first time
    // on. The old handler is returned so that the caller can put it back.
    const far_pointer old = get_pm_vector(vector);
    hook = {};
    hook.ds = read_ds();
    hook.chain_offset = old.offset;
    hook.chain_selector = old.selector;
    hook.chains = chains;
    set_pm_vector(vector, code_address(entry));
    return old;
}

bool entered_at_client_level(const pm_hook &h)
{
    // CS is compared in full, with its privilege bits, so a handler run at another level or
    // through another selector is noticed. The flags are those the handler found at its entry.
    return h.cs == read_cs() && (h.cs & SELECTOR_RPL_MASK) == client_level && !(h.flags & FLAG_INTERRUPT);
}

void test_pm_vectors(const probe_block &p)
{
    static const uint8_t vectors[] = {PIC1_VECTOR_BASE, INT_DOS, PROBE_VECTOR, PIC2_VECTOR_BASE, 0xFF};
    bool defaults = true;
    for (uint8_t v : vectors) {
        const far_pointer d = get_pm_vector(v);
        int ok;
        const uint32_t rights = seg_rights(d.selector, &ok) >> lar_access_shift;
        // Each default is compared with that of the next vector; for FFh the addition wraps to
        // vector 0. Separate defaults let the host tell from the address which interrupt a
        // chaining handler is passing on.
        defaults = defaults && ok && (rights & DESC_CODE) && (d.selector & SELECTOR_RPL_MASK) == cpl() &&
            !(get_pm_vector(uint8_t(v + 1)) == d);
    }
    if (ours())
        check(defaults, "0204h: each vector never set has a default of its own, code at the client's level");

    // A handler that returns by itself: the client's registers in, its own out.
    const far_pointer old = hook_pm(PROBE_VECTOR, soft_hook, soft_hook_entry, false);
    check(get_pm_vector(PROBE_VECTOR) == code_address(soft_hook_entry), "0205h then 0204h: the handler set");
    const interrupt_regs sent = pattern(4);
    call_regs r = {sent.eax, sent.ebx,  sent.ecx,  sent.edx, sent.esi, sent.edi,
                   sent.ebp, read_ds(), read_ds(), 0,        read_ds()};
    soft_int_probe(&r);
    check(soft_hook.count == 1 && soft_hook.eax == sent.eax && soft_hook.ebx == sent.ebx &&
              soft_hook.esi == sent.esi && soft_hook.edi == sent.edi,
          "INT 66h with a handler: it runs once, with the client's registers");
    check(entered_at_client_level(soft_hook),
          "INT 66h: the handler runs at the client's level, interrupts off");
    // The handler inverts EAX and leaves the rest, so ~EAX proves that the caller sees the
    // handler's registers and not a copy saved at the INT.
    check(r.eax == ~sent.eax && r.ebx == sent.ebx && r.esi == sent.esi && r.edi == sent.edi,
          "INT 66h: its IRETD returns to the caller with the handler's registers");

    // Chaining to the default: the real-mode handler runs, and its
    // registers and carry come back to the caller through the handler.
    soft_hook.chains = 1;
    // The counter goes back to 0 so that the next check can again expect exactly one call, now
    // with the chain turned on in the same block.
    soft_hook.count = 0;
    interrupt_regs answer = pattern(6);
    answer.flags = FLAG_CARRY;
    put_regs(probe_linear(p, probe_answer), answer);
    r = {sent.eax, sent.ebx,  sent.ecx,  sent.edx, sent.esi, sent.edi,
         sent.ebp, read_ds(), read_ds(), 0,        read_ds()};
    soft_int_probe(&r);
    const interrupt_regs seen = get_regs(probe_linear(p, probe_seen));
    check(soft_hook.count == 1 && same_general(seen, sent) && r.eax == answer.eax && r.esi == answer.esi &&
              r.ebp == answer.ebp && (r.flags & FLAG_CARRY),
          "INT 66h: the handler chains to the default, which reflects it to real mode and hands back");
    check(!refused(set_pm_vector(PROBE_VECTOR, old)) && get_pm_vector(PROBE_VECTOR) == old,
          "0205h: the default put back");
    // The third call sends the registers left by the second. What counts is that the handler's
    // counter stays at 0 while the probe's answer still arrives, so the default works after having
    // been replaced.
    soft_hook.count = 0;
    answer.flags = 0;
    put_regs(probe_linear(p, probe_answer), answer);
    soft_int_probe(&r);
    check(soft_hook.count == 0 && r.eax == answer.eax, "INT 66h without the handler is reflected again");

    // INT 21h may be hooked; its default is the host's own.
    const far_pointer dos = hook_pm(INT_DOS, soft_hook, soft_hook_entry, true);
    call_regs d = {DOS_GET_VERSION << 8, 0, 0, 0, 0, 0, 0, read_ds(), 0, 0, 0};
    soft_int_dos(&d);
    // The default goes back before check() runs, so nothing the check does while printing its line
    // can pass through the test's handler and alter the count.
    set_pm_vector(INT_DOS, dos);
    check(soft_hook.count == 1 && uint8_t(d.eax) >= 2,
          "INT 21h with a handler chaining to the default reaches DOS");

    // Refusals.
    const far_pointer mine = code_address(soft_hook_entry);
    if (ours())
        check(refused_with(set_pm_vector(INT_DPMI, mine), DPMI_ERR_INVALID_VALUE) &&
                  get_pm_vector(INT_DPMI).selector != read_cs(),
              "0205h: INT 31h stays the host's: 8021h");
    // Right offset, wrong selector, in four ways: not code, null, the right code segment asked for
    // at level 0, and an entry of the GDT. Were one accepted, the next interrupt would load it
    // inside the host.
    const far_pointer bad[] = {{read_ds(), mine.offset},
                               {0, mine.offset},
                               {uint16_t(read_cs() & ~SELECTOR_RPL_MASK), mine.offset},
                               {uint16_t(0x0008 | cpl()), mine.offset}};
    bool all = true;
    for (const far_pointer &b : bad)
        all = all && refused_with(set_pm_vector(PROBE_VECTOR, b), DPMI_ERR_INVALID_SELECTOR);
    if (ours())
        check(all && get_pm_vector(PROBE_VECTOR) == old,
              "0205h: a data, null, level-0 or host selector is refused with 8022h");
}

uint32_t ticks() { return peek32(tick_count_address); }

// Iterations of the polling loop until the tick count changes, at most `limit`.
uint32_t spin_until_tick(uint32_t limit)
{
    // Returns the number of polls made, and exactly limit when the tick count did not change. The
    // callers use the number as a measure of time and the limit as the sign that no tick came.
    const uint32_t start = ticks();
    uint32_t i = 0;
    while (i < limit && ticks() == start)
        i++;
    return i;
}

void test_hardware_interrupts()
{
    const uint32_t limit = 50000000;
    // The first wait ends on a tick at an unknown distance. Only the second one runs from one tick
    // to the next, so its count is a whole period.
    spin_until_tick(limit);
    const uint32_t per_tick = spin_until_tick(limit);
    check(per_tick < limit, "IRQ 0 reaches the BIOS: its tick count advances");
    // A request held off longer than the timer's output stays high is
    // withdrawn (8254 mode 3, as the BIOS leaves it): the next one comes at
    // the next period.
    interrupts_off();
    const uint32_t held = spin_until_tick(3 * per_tick);
    interrupts_on();
    const uint32_t after = spin_until_tick(2 * per_tick);
    printf("# %u polls a tick; with CLI %u polls without one, after STI %u polls to the next\n",
           unsigned(per_tick), unsigned(held), unsigned(after));
    if (ours())
        check(held == 3 * per_tick && after <= per_tick + per_tick / 8,
              "CLI holds IRQ 0 off for three tick periods, after STI it comes again within one");

    // A real-mode IRQ 0 handler that sets the status flags of its IRET
    // frame and changes ESI and EDI: the client it interrupted must not
    // see any of it (only a software interrupt hands registers back).
    const probe_block hook =
        install_real_mode(hook_start, hook_end, hook_entry, PIC1_VECTOR_BASE, hook_chain);
    const interrupt_regs values = pattern(5);
    call_regs r = {};
    // GS:EAX is the address of the arming flag in the copied code, so EAX is its distance from the
    // start and GS the selector of the DOS block. ECX is left at 0, as the spin uses it.
    r.eax = uint32_t(hook_armed - hook_start);
    r.ebx = values.ebx;
    r.edx = values.edx;
    r.esi = values.esi;
    r.edi = values.edi;
    r.ebp = values.ebp;
    r.gs = hook.selector;
    // The spin starts with interrupts on, or the tick it waits for could not come, and with the
    // status flags clear. The hook sets them in its frame, so one that is set afterwards has
    // leaked from real mode.
    r.flags = FLAG_RESERVED_1 | FLAG_INTERRUPT;
    const call_regs before = r;
    spin_until_hook_ran(&r);
    // The hook comes out before anything is checked or printed, so the BIOS has its timer
    // interrupt back directly.
    remove_probe(hook);
    check((r.flags & (FLAGS_RETURNED | FLAG_INTERRUPT)) == FLAG_INTERRUPT && r.esi == before.esi &&
              r.edi == before.edi && r.ebx == before.ebx && r.edx == before.edx && r.ebp == before.ebp,
          "IRQ 0: its real-mode handler's flags and registers do not reach the client it interrupted");
}

// --- exception handlers ------------------------------------------------------------

far_pointer get_exception_handler(uint8_t exception)
{
    call_regs r = request(DPMI_GET_EXCEPTION_HANDLER);
    r.ebx = exception;
    r = dpmi(r);
    return refused(r) ? far_pointer{0, 0} : far_pointer{low_word(r.ecx), r.edx};
}

call_regs set_exception_handler(uint8_t exception, far_pointer handler)
{
    call_regs r = request(DPMI_SET_EXCEPTION_HANDLER);
    r.ebx = exception;
    r.ecx = handler.selector;
    r.edx = handler.offset;
    return dpmi(r);
}

// "0203h for WHAT" and the rest, for a check's name.
const char *named(const char *what, const char *rest)
{
    // The text is built in one static buffer, so the pointer is good until the next call. Each use
    // passes it straight to check(). Longer names are cut at 159 characters.
    static char name[160];
    uint32_t n = 0;
    const char *const parts[] = {"0203h for ", what, rest};
    for (const char *p : parts)
        while (*p && n < sizeof name - 1)
            name[n++] = *p++;
    name[n] = 0;
    return name;
}

constexpr uint8_t divide_error = 0x00;
constexpr uint8_t general_protection = 0x0D;
constexpr uint8_t client_exceptions = 0x20;  // 00h-1Fh

// A handler for `exception` that moves on past the faulting instruction:
// the program goes on with its registers, and the handler saw the fault's
// frame on a stack of the host's.
void test_exception_handler(uint8_t exception, uint32_t (*fault)(uint16_t), uint16_t argument,
                            const uint8_t *at, uint32_t error, const char *what)
{
    // Needs an instruction of exactly FAULT_BYTES at the fault, because the handler resumes by
    // adding that to EIP. The block is cleared and filled before the handler is set, and the old
    // handler is put back at the end whatever was found.
    const far_pointer old = get_exception_handler(exception);
    exception_hook = {};
    exception_hook.ds = read_ds();
    exception_hook.skip = FAULT_BYTES;
    const bool set = !refused(set_exception_handler(exception, code_address(exception_hook_entry))) &&
        get_exception_handler(exception) == code_address(exception_hook_entry);
    // The fault functions return FAULT_PASSED if they got past the fault with ESI and EDI intact,
    // so this one value covers both the return to the right place and the registers.
    const uint32_t passed = fault(argument);
    const exception_hook_block &h = exception_hook;
    printf("# %s: handler called %u times, error %X at %X:%08X, ESP %08X, its SS %X\n", what,
           unsigned(h.count), unsigned(h.error), unsigned(h.cs), unsigned(h.eip), unsigned(h.esp),
           unsigned(h.handler_ss));
    check(set && passed == FAULT_PASSED && h.count == 1,
          named(what,
                ": the handler is called once, and the program goes on past the fault with its registers"));
    check(h.eip == offset_of(at) && uint16_t(h.cs) == read_cs() && h.error == error,
          named(what, ": the frame holds the faulting CS:EIP and the error code"));
    // fault_esp is what the faulting routine noted as its own ESP. The handler's SS must be
    // another one: an exception may come from a bad client stack, so the handler has to run on one
    // of the host's.
    check(h.esp == fault_esp && uint16_t(h.ss) == read_ss() && (h.eflags & FLAG_INTERRUPT) &&
              uint16_t(h.handler_ss) != read_ss(),
          named(what,
                ": the frame holds the client's SS:ESP and EFLAGS; the handler runs on the host's stack"));
    check(!refused(set_exception_handler(exception, old)) && get_exception_handler(exception) == old,
          named(what, ": the default put back"));
}

// Gives the divide fault the signature test_exception_handler() calls; a division needs no
// selector, so the argument is dropped.
uint32_t divide(uint16_t) { return divide_fault(); }

void test_exception_handlers()
{
    bool defaults = true;
    for (uint8_t e = 0; e < client_exceptions; e++) {
        const far_pointer d = get_exception_handler(e);
        int ok;
        const uint32_t rights = seg_rights(d.selector, &ok) >> lar_access_shift;
        // Compares each default with the one before it, which is enough to find neighbours that
        // share an address; exception 0 has none before it. A selector other than the program's CS
        // shows that the default is the host's code.
        defaults = defaults && ok && (rights & DESC_CODE) && d.selector != read_cs() &&
            (e == 0 || !(get_exception_handler(uint8_t(e - 1)) == d));
    }
    if (ours())
        check(defaults, "0202h: each exception has a default of its own");
    // The CPU pushes no error code for a divide error, and the frame is expected to show 0 in its
    // place.
    test_exception_handler(divide_error, divide, 0, divide_fault_at, 0, "divide error");
    const uint16_t past_the_ldt = uint16_t(0xFFF8 | SELECTOR_LDT | cpl());
    // Loading a selector beyond the table raises exception 0Dh with that selector as the error
    // code, its two privilege bits replaced by flags that are 0 here. FFFFh therefore arrives as
    // FFFCh.
    test_exception_handler(general_protection, selector_fault, past_the_ldt, selector_fault_at,
                           past_the_ldt & ~SELECTOR_RPL_MASK, "general protection");

    const far_pointer mine = code_address(exception_hook_entry);
    if (ours())
        check(refused_with(set_exception_handler(client_exceptions, mine), DPMI_ERR_INVALID_VALUE) &&
                  refused_with(dpmi(with_selector(DPMI_GET_EXCEPTION_HANDLER, client_exceptions)),
                               DPMI_ERR_INVALID_VALUE),
              "0202h, 0203h: exception 20h is refused with 8021h");
    const far_pointer old = get_exception_handler(divide_error);
    if (ours())
        check(refused_with(set_exception_handler(divide_error, {read_ds(), mine.offset}),
                           DPMI_ERR_INVALID_SELECTOR) &&
                  refused_with(
                      set_exception_handler(divide_error, {uint16_t(read_cs() & ~SELECTOR_RPL_MASK), 0}),
                      DPMI_ERR_INVALID_SELECTOR) &&
                  get_exception_handler(divide_error) == old,
              "0203h: a data or level-0 selector is refused with 8022h");
}

// A code alias of CS that an interrupt or exception handler is set on
// stays until the handler is reset: freed, the next interrupt would load a
// free descriptor in the host.
void test_handler_selectors_kept()
{
    const uint16_t alias = ax(create_alias(read_cs()));
    // 000Ah makes a data descriptor, which is no use for a handler. Giving it the access and
    // extension bits of CS turns it into a second selector for the same code, one that the program
    // could in principle free.
    set_rights(alias, access_byte(read_cs()), extension_bits(read_cs()));
    const far_pointer handler = {alias, code_address(soft_hook_entry).offset};
    const far_pointer vector = get_pm_vector(PROBE_VECTOR);
    const far_pointer exception = get_exception_handler(general_protection);
    bool kept = !refused(set_pm_vector(PROBE_VECTOR, handler)) &&
        refused_with(free_descriptor(alias), DPMI_ERR_INVALID_SELECTOR);
    set_pm_vector(PROBE_VECTOR, vector);
    // The vector has been put back by now, so the exception handler is the one remaining reason
    // for the refusal. The two uses are tested apart because a host may keep them in separate
    // tables.
    kept = kept && !refused(set_exception_handler(general_protection, handler)) &&
        refused_with(free_descriptor(alias), DPMI_ERR_INVALID_SELECTOR);
    set_exception_handler(general_protection, exception);
    check(kept, "0001h: a selector a 0205h or 0203h handler uses is refused with 8022h");
    check(!refused(free_descriptor(alias)), "0001h: frees it once the handlers are reset");
}

// A protected-mode IRQ 0 handler that counts and chains to the default:
// the BIOS keeps counting too; once removed, it counts no more.
void test_pm_irq0()
{
    const far_pointer old = hook_pm(PIC1_VECTOR_BASE, tick_hook, tick_hook_entry, true);
    const uint32_t limit = 50000000;
    const uint32_t start = ticks();
    for (int i = 0; i < 4; i++)
        spin_until_tick(limit);
    const uint32_t counted = tick_hook.count;
    const uint32_t bios = ticks() - start;
    // The bounds are loose because the hook is set at an arbitrary moment. The handler counts
    // before it chains, so it can be one ahead of the BIOS; the BIOS must have counted the four
    // changes that were waited for.
    check(counted >= 3 && counted <= bios + 1 && bios >= 4,
          "IRQ 0 with a handler: it counts the ticks, and chained "
          "to the default the BIOS counts them too");
    check(entered_at_client_level(tick_hook),
          "IRQ 0: the handler runs at the client's level, interrupts off");
    printf("# IRQ 0 handler: %u ticks, the BIOS %u\n", unsigned(counted), unsigned(bios));
    check(!refused(set_pm_vector(PIC1_VECTOR_BASE, old)), "0205h: the IRQ 0 handler removed");
    // Two waits ensure that at least one complete tick passes after the removal, even if the first
    // one ended straight away.
    spin_until_tick(limit);
    spin_until_tick(limit);
    check(tick_hook.count == counted, "IRQ 0 without the handler: it counts no more");
}

// --- 0002h, 000Bh-000Dh ---------------------------------------------------------------

call_regs segment_descriptor(uint16_t segment)
{
    return dpmi(with_selector(DPMI_SEGMENT_DESCRIPTOR, segment));
}

// Shared by the calls that read and write a raw descriptor: whatever is in it is what 000Ch sets,
// so callers fill it or read a descriptor into it first.
uint8_t descriptor_bytes[DESC_BYTES];

call_regs descriptor_call(uint16_t function, uint16_t selector)
{
    call_regs r = with_selector(function, selector);
    r.edi = offset_of(descriptor_bytes);
    return dpmi(r);
}

constexpr uint32_t specific_entries = 16;
constexpr uint16_t bios_memory_kb_offset = 0x13;  // the BIOS data area's memory size in KB
uint16_t bda_selector, text_selector;             // from 0002h, asked again in the sweep

// 000Dh: the first 16 LDT entries (04h-7Ch), which DPMI keeps for it: each
// free one is taken as a data descriptor of base and limit 0, once, and
// 0000h hands out none of them.  Our host holds none of them itself.
void test_specific_entries()
{
    uint16_t held[specific_entries];
    uint32_t count = 0;
    bool as_data = true, once = true;
    for (uint32_t i = 0; i < specific_entries; i++) {
        // Index, table bit and level put together: at level 3 entry 0 is 07h and entry 1 is 0Fh.
        const uint16_t sel = uint16_t(i << SELECTOR_INDEX_SHIFT | SELECTOR_LDT | cpl());
        // A refusal means that somebody else has the entry, which a host may allow. Those granted
        // are kept until after the allocation below, so that 0000h is tested while they are in
        // use.
        if (refused(dpmi(with_selector(DPMI_ALLOCATE_SPECIFIC, sel))))
            continue;
        held[count++] = sel;
        as_data =
            as_data && access_byte(sel) == data_rights() && base_of(get_base(sel)) == 0 && limit_of(sel) == 0;
        once = once && refused_with(dpmi(with_selector(DPMI_ALLOCATE_SPECIFIC, sel)), DPMI_ERR_NO_DESCRIPTOR);
    }
    printf("# 000Dh: %u of the first 16 entries free\n", unsigned(count));
    check(count > 0 && as_data && once,
          "000Dh: a free entry of the first 16: data, base and limit 0, taken once");
    if (ours())
        check(count == specific_entries, "000Dh: all of the first 16 entries are free for it");
    // Asks for as many descriptors as there are reserved entries, in one run. A host that ignored
    // the reservation would be tempted to start with the low entries, and the index of the first
    // selector shows whether it did.
    const call_regs many = allocate(specific_entries);
    check(!refused(many) && (ax(many) >> SELECTOR_INDEX_SHIFT) >= specific_entries,
          "0000h: hands out none of the first 16 entries");
    for (uint32_t i = 0; i < specific_entries; i++)
        free_descriptor(uint16_t(ax(many) + i * DESC_BYTES));
    bool freed = true;
    for (uint32_t i = 0; i < count; i++)
        freed = freed && !refused(free_descriptor(held[i])) && refused(get_base(held[i]));
    check(freed, "0001h: frees the entries 000Dh took");
    if (ours())
        check(
            refused_with(dpmi(with_selector(
                             DPMI_ALLOCATE_SPECIFIC,
                             uint16_t(specific_entries << SELECTOR_INDEX_SHIFT | SELECTOR_LDT | cpl()))),
                         DPMI_ERR_INVALID_SELECTOR) &&
                refused_with(dpmi(with_selector(DPMI_ALLOCATE_SPECIFIC, read_cs())),
                             DPMI_ERR_INVALID_SELECTOR) &&
                refused_with(dpmi(with_selector(DPMI_ALLOCATE_SPECIFIC, 0x0008)), DPMI_ERR_INVALID_SELECTOR),
            "000Dh: past the first 16 (the client's CS among them) or in the GDT: 8022h");
}

void test_descriptor_functions()
{
    const call_regs bda = segment_descriptor(BDA_SEGMENT);
    // Both selectors are kept for sweep_call(), which asks for the same two segments again and
    // expects the same answers. This test therefore has to run before the sweep, and before its
    // first scan of the table, since the descriptors stay allocated.
    bda_selector = ax(bda);
    text_selector = ax(segment_descriptor(0xB800));
    load_gs(bda_selector);
    const uint32_t kb = gs_peek32(bios_memory_kb_offset) & 0xFFFF;
    load_gs(0);
    check(!refused(bda) && ax(segment_descriptor(BDA_SEGMENT)) == bda_selector &&
              text_selector != bda_selector && base_of(get_base(bda_selector)) == bda_linear &&
              limit_of(bda_selector) == 0xFFFF && kb == peek16(bda_linear + bios_memory_kb_offset),
          "0002h: a 64 KB data selector at segment * 16, the same one for the same segment");
    check(refused_with(free_descriptor(bda_selector), DPMI_ERR_INVALID_SELECTOR),
          "0002h: its selector is not freed");

    const uint16_t s = fresh_selector();
    set_base(s, 0x12345678);
    set_limit(s, 0xABCDE);
    const call_regs got = descriptor_call(DPMI_GET_DESCRIPTOR, s);
    // A descriptor stores its base in bytes 2, 3, 4 and 7, and its limit in bytes 0 and 1 and the
    // low half of byte 6. ABCDEh fits into 20 bits, so it appears there as a plain byte limit.
    const uint32_t base = uint32_t(descriptor_bytes[2]) | uint32_t(descriptor_bytes[3]) << 8 |
        uint32_t(descriptor_bytes[4]) << 16 | uint32_t(descriptor_bytes[7]) << 24;
    const uint32_t limit = uint32_t(descriptor_bytes[0]) | uint32_t(descriptor_bytes[1]) << 8 |
        uint32_t(descriptor_bytes[6] & 0x0F) << 16;
    check(!refused(got) && base == 0x12345678 && limit == 0xABCDE && descriptor_bytes[5] == access_byte(s),
          "000Bh: the descriptor's 8 bytes");
    // Read the same way, these bytes are limit 0FFFh and base 00024000h. The numbers differ from
    // those set before, so an ignored call cannot pass.
    const uint8_t wanted[DESC_BYTES] = {0xFF, 0x0F, 0x00, 0x40, 0x02, data_rights(), DESC_BIG, 0x00};
    for (uint32_t i = 0; i < DESC_BYTES; i++)
        descriptor_bytes[i] = wanted[i];
    const call_regs set = descriptor_call(DPMI_SET_DESCRIPTOR, s);
    check(!refused(set) && base_of(get_base(s)) == 0x24000 && limit_of(s) == 0xFFF &&
              access_byte(s) == data_rights(),
          "000Ch: sets the descriptor's 8 bytes");
    // Just the access byte is changed between the two refusals, and the limit is looked at
    // afterwards to show that neither wrote anything. A program at level 0 would own the second
    // descriptor rightfully, so its refusal is not demanded there.
    descriptor_bytes[5] = uint8_t(DESC_PRESENT | DESC_TYPE_LDT | dpl_bits());
    const call_regs system = descriptor_call(DPMI_SET_DESCRIPTOR, s);
    descriptor_bytes[5] = uint8_t(DESC_PRESENT | DESC_SEGMENT | DESC_WRITABLE);
    const call_regs level0 = descriptor_call(DPMI_SET_DESCRIPTOR, s);
    check(refused_with(system, DPMI_ERR_INVALID_VALUE) &&
              (cpl() == 0 || refused_with(level0, DPMI_ERR_INVALID_VALUE)) && limit_of(s) == 0xFFF,
          "000Ch: a system descriptor or one of another level is refused with 8021h");
    call_regs null_es = with_selector(DPMI_GET_DESCRIPTOR, s);
    null_es.es = 0;
    check(refused_with(dpmi(null_es), DPMI_ERR_INVALID_SELECTOR) &&
              refused_with(descriptor_call(DPMI_GET_DESCRIPTOR, 0), DPMI_ERR_INVALID_SELECTOR),
          "000Bh: a null ES or selector is refused with 8022h");

    free_descriptor(s);
    test_specific_entries();
}

// --- real-mode procedures, callbacks and raw switches -------------------------------

call_regs call_procedure(uint16_t function, interrupt_regs &regs)
{
    // Serves 0301h and 0302h, which take their target from CS:IP in the structure and need no
    // interrupt number. CX stays 0, so no words are copied from the stack.
    call_regs r = request(function);
    r.edi = offset_of(&regs);
    return dpmi(r);
}

// 0302h calls the probe as an interrupt handler (its RETF 2 takes the
// IRET frame's flags off); 0301h's far call is in test_callbacks.
void test_call_procedures(const probe_block &p)
{
    interrupt_regs answer = pattern(11);
    put_regs(probe_linear(p, probe_answer), answer);
    // The structure's seed differs from the answer's, and FLAG_ZERO is set in one and not in the
    // other, so flags passed on the way in and registers on the way out can both be recognised.
    block = pattern(4);
    block.flags = FLAG_ZERO;
    block.cs = p.segment;
    block.ip = uint16_t(probe_entry - probe_start);
    const interrupt_regs sent = block;
    const call_regs r = call_procedure(DPMI_CALL_IRET, block);
    const interrupt_regs seen = get_regs(probe_linear(p, probe_seen));
    check(!refused(r) && same_general(seen, sent) && same_segments(seen, sent) &&
              same_returned_flags(seen.flags, sent.flags),
          "0302h: the procedure gets the block's registers and its flags in an IRET frame");
    check(same_general(block, answer) && same_segments(block, answer) && block.cs == sent.cs &&
              block.ip == sent.ip,
          "0302h: the block comes back with the procedure's registers, CS:IP unchanged");
    if (ours())
        check(refused_with(dpmi([] {
                               call_regs c = request(DPMI_CALL_IRET);
                               c.es = 0;
                               return c;
                           }()),
                           DPMI_ERR_INVALID_SELECTOR),
              "0301h, 0302h: a null ES: 8022h");
}

interrupt_regs callback_block;  // the callback's structure, filled by the host

call_regs allocate_callback(void (*procedure)(), interrupt_regs *regs)
{
    call_regs r = request(DPMI_ALLOCATE_CALLBACK);
    r.esi = offset_of(reinterpret_cast<const void *>(procedure));
    r.edi = offset_of(regs);
    // The function takes the procedure in DS:ESI, so DS has to be the code selector during the
    // call; the special entry sees to that, while ES:EDI is the structure in the program's data.
    // The host writes to that structure at each call, so it must last as long as the callback.
    dpmi_int31_code_ds(&r);
    return r;
}

call_regs free_callback(uint32_t segment_offset)
{
    call_regs r = request(DPMI_FREE_CALLBACK);
    r.ecx = high_word(segment_offset);
    r.edx = low_word(segment_offset);
    return dpmi(r);
}

constexpr uint8_t callback_vector = 0x65;

void test_callbacks()
{
    callback_hook = {};
    callback_hook.ds = read_ds();
    const call_regs a = allocate_callback(callback_entry, &callback_block);
    const uint32_t callback = far_address(a);
    check(!refused(a) && high_word(callback) != 0, "0303h: a callback is a real-mode address");

    // Called far from real mode (0301h), on the host's stack.
    callback_hook.frame_bytes = 4;
    block = pattern(5);
    block.cs = high_word(callback);
    block.ip = low_word(callback);
    const interrupt_regs sent = block;
    call_regs r = call_procedure(DPMI_CALL_FAR, block);
    printf("# callback: called %u times, real-mode stack %X:%X, structure %X:%X, SS %X, EFLAGS %X\n",
           unsigned(callback_hook.count), unsigned(callback_hook.stack_ds), unsigned(callback_hook.stack_sp),
           unsigned(callback_hook.struct_es), unsigned(callback_hook.struct_edi), unsigned(callback_hook.ss),
           unsigned(callback_hook.flags));
    // The procedure puts NOT EBX into the structure's EAX and changes no other register there. So
    // an inverted EBX in EAX, with the rest as sent, shows the path in both directions.
    check(!refused(r) && callback_hook.count == 1 && block.eax == ~sent.ebx && block.ebx == sent.ebx &&
              block.esi == sent.esi && block.ebp == sent.ebp && block.ds == sent.ds && block.es == sent.es,
          "0303h: a far call to the callback runs the procedure with the caller's registers and returns "
          "with the structure's");
    check(uint16_t(callback_hook.struct_es) == read_ds() &&
              callback_hook.struct_edi == offset_of(&callback_block) &&
              !(callback_hook.flags & FLAG_INTERRUPT) && uint16_t(callback_hook.ss) != read_ss() &&
              (callback_hook.ss & SELECTOR_RPL_MASK) == cpl(),
          "0303h: the procedure gets ES:EDI = its structure, interrupts off, a stack of the host's");
    // The procedure has already moved SP in the structure on by 4 when the test looks, so the
    // stack pointer it was entered with is 4 less. DS had the real-mode stack as its segment,
    // whose base is therefore SS times 16.
    check(callback_block.ebx == sent.ebx &&
              base_of(get_base(uint16_t(callback_hook.stack_ds))) ==
                  uint32_t(callback_block.ss) << PARAGRAPH_SHIFT &&
              callback_hook.stack_sp == callback_block.sp - 4u,
          "0303h: DS:ESI is the real-mode SS:SP of the call, the structure the registers");

    // Called as an interrupt: a real-mode vector on the callback, INT from 0300h.
    const uint32_t old_vector = far_address(get_real_vector(callback_vector));
    set_real_vector(callback_vector, callback);
    // Set before the vector is used: this time the frame on the real-mode stack is that of an
    // interrupt. The old vector goes back straight after the call, before the callback is freed.
    callback_hook.frame_bytes = 6;
    block = pattern(6);
    r = request(DPMI_SIMULATE_INTERRUPT);
    r.ebx = callback_vector;
    r.edi = offset_of(&block);
    const uint32_t ebx_sent = block.ebx;
    r = dpmi(r);
    set_real_vector(callback_vector, old_vector);
    check(!refused(r) && callback_hook.count == 2 && block.eax == ~ebx_sent,
          "0303h: a real-mode INT on the callback lands in the procedure and returns");

    check(!refused(free_callback(callback)) &&
              refused_with(free_callback(callback), DPMI_ERR_INVALID_CALLBACK) &&
              refused_with(free_callback(callback + 1), DPMI_ERR_INVALID_CALLBACK) &&
              refused_with(free_callback(0), DPMI_ERR_INVALID_CALLBACK),
          "0304h: frees the callback once; any other address is refused with 8024h");

    // Every callback there is, then 8015h; a data selector for the procedure: 8022h.
    uint32_t taken[DPMI_CALLBACKS + 1];
    uint32_t count = 0;
    call_regs last = {};
    while (count <= DPMI_CALLBACKS && !refused(last = allocate_callback(callback_entry, &callback_block)))
        taken[count++] = far_address(last);
    bool freed = true;
    for (uint32_t i = 0; i < count; i++)
        freed = freed && !refused(free_callback(taken[i]));
    if (ours())
        check(count == DPMI_CALLBACKS && refused_with(last, DPMI_ERR_NO_CALLBACK) && freed,
              "0303h: 16 callbacks, then 8015h; all freed");
    // The same request as allocate_callback() makes, but sent in the ordinary way, with the data
    // selector in DS. That selector is what the refusal is about.
    call_regs bad = request(DPMI_ALLOCATE_CALLBACK);
    bad.edi = offset_of(&callback_block);
    if (ours())
        check(refused_with(dpmi(bad), DPMI_ERR_INVALID_SELECTOR),
              "0303h: a data selector for the procedure: 8022h");
}

void test_raw_switches()
{
    const call_regs save = dpmi(request(DPMI_STATE_SAVE));
    const call_regs raw = dpmi(request(DPMI_RAW_SWITCH));
    check(!refused(save) && !refused(raw), "0305h, 0306h: answered");
    printf("# state save: %u bytes; switches: real mode %04X:%04X, protected mode %04X:%08X\n", ax(save),
           low_word(raw.ebx), low_word(raw.ecx), low_word(raw.esi), unsigned(raw.edi));
    if (ours())
        check(ax(save) == 0, "0305h: the state takes 0 bytes");

    const probe_block p = install_real_mode(raw_start, raw_end, raw_entry, callback_vector, nullptr);
    // Writes the two real-mode addresses into the copy in the DOS block, where the code will call
    // and jump through them. The image itself stays untouched, and both have to be there before
    // raw_trip() starts.
    poke32(probe_linear(p, raw_to_pm), uint32_t(low_word(raw.ebx)) << 16 | low_word(raw.ecx));
    poke32(probe_linear(p, raw_save_rm), uint32_t(low_word(save.ebx)) << 16 | low_word(save.ecx));
    raw_trip_args t = {};
    t.to_real_offset = raw.edi;
    t.to_real_selector = low_word(raw.esi);
    t.save_pm_offset = save.edi;
    t.save_pm_selector = low_word(save.esi);
    t.block_selector = p.selector;
    t.block_segment = p.segment;
    t.stack_top = (uint32_t(raw_end - raw_start) + probe_stack_bytes) & ~1u;
    t.ebp = 0x5AFEB0BE;
    // The trip begins with interrupts on so that the last check has something to find: the flag
    // must still be set in real mode and after the return.
    interrupts_on();
    raw_trip(&t);
    const interrupt_regs seen = get_regs(probe_linear(p, raw_seen));
    // The word comes right after the 50 bytes of the structure the code stored, so both are read
    // before the block is freed.
    const uint16_t kb = peek16(probe_linear(p, raw_seen) + RAW_BIOS_KB_OFFSET);
    remove_probe(p);
    printf("# raw trip: real mode found DS %X ES %X SS:SP %X:%X FS %X GS %X flags %X; BIOS: %u KB\n", seen.ds,
           seen.es, seen.ss, seen.sp, seen.fs, seen.gs, seen.flags, kb);
    // Real mode found the segment values it was given as DS, ES, SS and CS. FS and GS have no
    // register in the switch's interface, so the host clears them in both directions.
    check(seen.cs == p.segment && seen.ds == p.segment && seen.es == p.segment && seen.ss == p.segment &&
              seen.sp == t.stack_top && seen.fs == 0 && seen.gs == 0 && seen.ebp == t.ebp,
          "0306h: down to real mode with the segments, SP and EBP given, FS = GS = 0");
    check(kb == peek16(bda_linear + bios_memory_kb_offset),
          "0306h: a BIOS call in real mode between the switches");
    check(t.ebp_back == t.ebp && t.fs_back == 0 && t.gs_back == 0,
          "0306h: back up with the selectors given, EBP kept, FS = GS = 0");
    check((seen.flags & FLAG_INTERRUPT) && (t.flags_back & FLAG_INTERRUPT),
          "0306h: the interrupt flag kept both ways");
}

call_regs map_physical(uint32_t address, uint32_t bytes)
{
    call_regs r = request(DPMI_MAP_PHYSICAL);
    r.ebx = high_word(address);
    r.ecx = low_word(address);
    r.esi = high_word(bytes);
    r.edi = low_word(bytes);
    return dpmi(r);
}

// The answer uses the same register pair as the request's address. So this also reads the address
// out of a request, which the sweep uses to check that the two are equal.
uint32_t mapped(const call_regs &r) { return uint32_t(low_word(r.ebx)) << 16 | low_word(r.ecx); }

// Our host does not page: a physical region maps to the same linear addresses.
void test_physical_mapping()
{
    constexpr uint32_t vga = 0xA0000, frame_buffer = 0xE0000000;
    const call_regs low = map_physical(vga, 0x10000);
    const call_regs high = map_physical(frame_buffer, 0x400000);
    check(!refused(low) && mapped(low) == vga && !refused(high) && mapped(high) == frame_buffer,
          "0800h: a physical region below and above 1 MB is its own linear address (no paging)");
    // The second region starts 4 KB below 4 GB and is 8 KB long, so its end would wrap round to
    // low memory.
    check(refused_with(map_physical(frame_buffer, 0), DPMI_ERR_INVALID_VALUE) &&
              refused_with(map_physical(0xFFFFF000, 0x2000), DPMI_ERR_INVALID_VALUE),
          "0800h: 0 bytes or a region past 4 GB is refused with 8021h");
    call_regs un = request(DPMI_UNMAP_PHYSICAL);
    un.ebx = high_word(frame_buffer);
    check(!refused(dpmi(un)), "0801h: unmapping succeeds");
}

void test_virtual_interrupts()
{
    interrupts_on();
    const call_regs get_on = dpmi(request(DPMI_GET_VIRTUAL_IF));
    const call_regs off = dpmi(request(DPMI_DISABLE_VIRTUAL_IF));
    const call_regs get_off = dpmi(request(DPMI_GET_VIRTUAL_IF));
    const call_regs on = dpmi(request(DPMI_ENABLE_VIRTUAL_IF));
    const call_regs again = dpmi(request(DPMI_ENABLE_VIRTUAL_IF));
    interrupts_on();
    // AL is the state before the call and AH stays 09h, so the answer 0901h is at the same time
    // the number of the function that would bring that state back.
    check(!refused(get_on) && ax(get_on) == 0x0901 && ax(off) == 0x0901 && !(off.flags & FLAG_INTERRUPT) &&
              (get_on.flags & FLAG_INTERRUPT),
          "0900h: says interrupts were on and turns them off");
    check(ax(get_off) == 0x0900 && !(get_off.flags & FLAG_INTERRUPT),
          "0902h: says they are off, changes nothing");
    // The second enabling call finds interrupts on already and must say so. It tells a host that
    // reports the real earlier state from one that answers with a fixed value.
    check(ax(on) == 0x0900 && (on.flags & FLAG_INTERRUPT) && ax(again) == 0x0901,
          "0901h: says they were off and turns them on");
}

call_regs set_watchpoint(uint32_t address, uint8_t bytes, uint8_t type)
{
    call_regs r = request(DPMI_SET_WATCHPOINT);
    r.ebx = high_word(address);
    r.ecx = low_word(address);
    // The size goes in DL and the type in DH. The address is linear, so objects of the program
    // pass through linear() first.
    r.edx = uint32_t(type) << 8 | bytes;
    return dpmi(r);
}

call_regs with_handle(uint16_t function, uint16_t handle)
{
    call_regs r = request(function);
    r.ebx = handle;
    return dpmi(r);
}

// Volatile so that the reads and writes below really happen, and in the order written; without
// that the compiler could drop an access whose trap is being counted.
volatile uint32_t watched;
constexpr uint8_t debug_exception = EXCEPTION_DEBUG;

// A write to a watched doubleword traps to the client's exception 1
// handler where the machine has debug registers that compare (Bochs); on
// one that only stores them (DOSBox) nothing traps and 0B02h says so.
void test_watchpoints()
{
    const far_pointer old = get_exception_handler(debug_exception);
    exception_hook = {};
    exception_hook.ds = read_ds();
    // Unlike the faulting instructions above, the one that hit a watchpoint has completed when the
    // trap comes, so EIP already points past it and must not be moved.
    exception_hook.skip = 0;  // a data watchpoint traps after the access
    set_exception_handler(debug_exception, code_address(exception_hook_entry));
    const call_regs w = set_watchpoint(linear(const_cast<uint32_t *>(&watched)), 4, DPMI_WATCH_WRITE);
    const uint16_t handle = low_word(w.ebx);
    // The handler changes exception_hook behind the compiler's back.
    const uint32_t read = watched;
    // Makes the compiler read the handler's counter from memory again; it cannot see that an
    // ordinary store to watched may change it.
    asm volatile("" ::: "memory");
    const uint32_t after_read = exception_hook.count;
    watched = read + 1;
    asm volatile("" ::: "memory");
    const uint32_t hits = exception_hook.count;
    const call_regs state = with_handle(DPMI_WATCHPOINT_STATE, handle);
    const call_regs reset = with_handle(DPMI_RESET_WATCHPOINT, handle);
    const call_regs state_reset = with_handle(DPMI_WATCHPOINT_STATE, handle);
    printf("# watchpoint %u: a write trapped %u times (EIP %X), 0B02h said %u, after 0B03h %u\n", handle,
           unsigned(hits), unsigned(exception_hook.eip), ax(state), ax(state_reset));
    // The expected state follows from what was observed: 1 if the write trapped, otherwise 0. The
    // test is therefore valid on machines with and without working debug registers, and the reset
    // must clear the state on both.
    check(!refused(w) && handle < DPMI_WATCHPOINTS && !refused(state) && !refused(reset) &&
              ax(state) == (hits > 0 ? 1 : 0) && ax(state_reset) == 0,
          "0B00h-0B03h: set, its state says whether it was hit, reset clears that");
    check(after_read == 0 && hits <= 1,
          "0B00h: a read does not trap a write watchpoint, a write at most once");
    check(!refused(with_handle(DPMI_CLEAR_WATCHPOINT, handle)) &&
              refused_with(with_handle(DPMI_CLEAR_WATCHPOINT, handle), DPMI_ERR_INVALID_HANDLE) &&
              refused_with(with_handle(DPMI_WATCHPOINT_STATE, handle), DPMI_ERR_INVALID_HANDLE) &&
              refused_with(with_handle(DPMI_RESET_WATCHPOINT, DPMI_WATCHPOINTS), DPMI_ERR_INVALID_HANDLE),
          "0B01h: clears it once; a handle not set is refused with 8023h");
    // This write puts the old value back and is also the probe: it goes to an address that was
    // being watched, and the counter must stay where it was.
    watched = read;
    asm volatile("" ::: "memory");
    check(exception_hook.count == hits, "0B01h: a cleared watchpoint no longer traps");
    set_exception_handler(debug_exception, old);

    uint16_t handles[DPMI_WATCHPOINTS];
    uint32_t count = 0;
    call_regs last = {};
    while (
        count <= DPMI_WATCHPOINTS &&
        !refused(last = set_watchpoint(linear(const_cast<uint32_t *>(&watched)), 1, DPMI_WATCH_READ_WRITE)))
        handles[count++] = low_word(last.ebx);
    bool cleared = true;
    for (uint32_t i = 0; i < count; i++)
        cleared = cleared && !refused(with_handle(DPMI_CLEAR_WATCHPOINT, handles[i]));
    if (ours())
        check(count == DPMI_WATCHPOINTS && refused_with(last, DPMI_ERR_NO_HANDLE) && cleared,
              "0B00h: four watchpoints, then 8016h; all cleared");
    if (ours())
        check(refused_with(set_watchpoint(0, 3, DPMI_WATCH_WRITE), DPMI_ERR_INVALID_VALUE) &&
                  refused_with(set_watchpoint(0, 8, DPMI_WATCH_WRITE), DPMI_ERR_INVALID_VALUE) &&
                  refused_with(set_watchpoint(0, 4, 3), DPMI_ERR_INVALID_VALUE),
              "0B00h: a size but 1, 2 or 4, or a type past 2, is refused with 8021h");
}

void test_no_vendor_api()
{
    check(refused_with(dpmi(request(DPMI_VENDOR_API)), DPMI_ERR_UNSUPPORTED),
          "0A00h: no vendor extensions: carry set, 8001h");
}

// --- the sweep ---------------------------------------------------------------------

constexpr uint32_t ldt_indexes = 8192;
uint32_t sweep_watch_target;
constexpr uint32_t sweep_calls = 4000;
// Keeps the sweep from draining the table. A call that could take it past this number of selectors
// is skipped, so there is still a supply of successful calls near the end of the run.
constexpr uint32_t max_owned = 96;

// A DOS block over 64 KB has several descriptors and they differ in what may be done: the first
// stands for the block and is freed or resized with it, the further ones are refused by those
// calls. Descriptors from 0000h, 000Ah and 000Dh are the client's and are freed singly.
enum kind : uint8_t { owned_none, owned_client, owned_dos_first, owned_dos_more };

// Entries that were there before the sweep are marked so that it does not alter or free them,
// since the running program's own segments are among them. The base is compared only while
// base_known says that the sweep set it or knows where it came from.
struct model_entry {
    bool preexisting;
    kind owned;
    uint8_t dos_count;
    bool base_known;
    uint32_t base;
    uint16_t paragraphs;  // a DOS block's first entry: the block's size
};

model_entry model[ldt_indexes];
uint32_t owned_count;
// A fixed start value, so the generator runs through the same numbers from one run to the next and
// a failure can be met again.
uint32_t seed = 20261222;

uint32_t next_random()
{
    // The multiplication is meant to wrap at 32 bits. The low bits of such a generator repeat
    // after short cycles, so the lowest eight are dropped, which leaves results of 24 bits, at
    // most FFFFFFh.
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
}

uint32_t random_below(uint32_t n) { return next_random() % n; }

uint16_t selector_of(uint32_t index)
{
    // Entry 20 at level 3 becomes A7h: 20 * 8, plus 4 for the LDT, plus 3.
    return uint16_t(index << SELECTOR_INDEX_SHIFT | SELECTOR_LDT | cpl());
}

// The model entry of a selector, or null when it is not an LDT selector.
model_entry *entry_of(uint16_t selector)
{
    // The shift leaves at most 8191 for a 16-bit selector, so the index stays inside the model.
    // The privilege bits are ignored: selectors of one entry with different levels share its
    // record.
    if (!(selector & SELECTOR_LDT))
        return nullptr;
    return &model[selector >> SELECTOR_INDEX_SHIFT];
}

bool allocated(const model_entry *e) { return e && (e->preexisting || e->owned != owned_none); }

void scan_table(bool *present)
{
    // A successful 0006h is taken as the sign that an entry is in use. Comparing such scans before
    // and after finds descriptors that were lost as well as ones left over.
    for (uint32_t i = 0; i < ldt_indexes; i++)
        present[i] = !refused(get_base(selector_of(i)));
}

void take(uint16_t first, uint32_t count, kind k, uint32_t base, bool base_known)
{
    for (uint32_t i = 0; i < count; i++) {
        model_entry *e = entry_of(uint16_t(first + i * DESC_BYTES));
        // For a DOS block the first entry gets the kind passed in and the others owned_dos_more,
        // with bases 10000h apart, as the host lays them out. In a run of the client's own
        // descriptors each gets the same kind and the same base.
        e->owned = i == 0 ? k : (k == owned_dos_first ? owned_dos_more : k);
        e->dos_count = uint8_t(count);
        e->base_known = base_known;
        e->base = base + (k == owned_dos_first ? i * 0x10000 : 0);
        owned_count++;
    }
}

void release(uint16_t first, uint32_t count)
{
    for (uint32_t i = 0; i < count; i++) {
        entry_of(uint16_t(first + i * DESC_BYTES))->owned = owned_none;
        owned_count--;
    }
}

// A selector for the next call: one the sweep owns, one that was there
// before it, or any 16-bit value.
uint16_t pick_selector()
{
    // Half the draws aim at the sweep's own selectors, a fifth at those that were there before,
    // and the rest are any number. With nothing owned, the first group falls through to the
    // second. The searches end because each is entered only when such an entry exists; the
    // program's own segments were there from the start.
    const uint32_t how = random_below(10);
    if (how < 5 && owned_count > 0) {
        for (;;) {
            const uint32_t i = random_below(ldt_indexes);
            if (model[i].owned != owned_none)
                return selector_of(i);
        }
    }
    if (how < 7) {
        for (;;) {
            const uint32_t i = random_below(ldt_indexes);
            if (model[i].preexisting)
                return selector_of(i);
        }
    }
    return uint16_t(next_random());
}

uint32_t pick_value()
{
    // Made for limits: the first kind is a valid byte limit, the second a valid page limit ending
    // in FFFh, the third mostly neither, and the last is small. The same numbers serve as
    // addresses and sizes for 0800h.
    switch (random_below(4)) {
    case 0: return random_below(DESC_BYTE_LIMIT_MAX + 1);
    case 1: return next_random() << 12 | DESC_PAGE_OFFSET_BITS;
    case 2: return next_random() << 8 ^ next_random();
    default: return random_below(0x10000);
    }
}

// The sweep's memory blocks: handle, base, size and the marker in their
// first dword.
struct live_block {
    // The marker is what the sweep wrote into the block's first dword when it got or last resized
    // it. Finding it again after a resize shows that the contents moved with the block.
    uint32_t handle, base, bytes, marker;
};
constexpr uint32_t max_live_blocks = 16;
live_block live_blocks[max_live_blocks];
uint32_t live_count;

live_block *live_of(uint32_t handle)
{
    for (uint32_t i = 0; i < live_count; i++)
        if (live_blocks[i].handle == handle)
            return &live_blocks[i];
    return nullptr;
}

// Moves the last record into the gap, so the list stays dense. A pointer into the list may stand
// for another block afterwards, or for none, and must not be used again.
void forget_block(live_block *b) { *b = live_blocks[--live_count]; }

// A block of `bytes` at `base` overlaps none of the live ones but `except`.
bool apart_from_live(uint32_t base, uint32_t bytes, const live_block *except)
{
    for (uint32_t i = 0; i < live_count; i++) {
        const live_block &l = live_blocks[i];
        // Two ranges overlap when each starts before the other ends. The block being resized is
        // excepted, since it may stay or grow where it is.
        if (&l != except && base < l.base + l.bytes && l.base < base + bytes)
            return false;
    }
    return base >= megabyte;
}

uint32_t pick_block_bytes()
{
    // One draw in eight is 0 and one is FFFFFFFFh, sizes with a known refusal; the others are at
    // most 256 KB, so that sixteen live blocks can exist together.
    switch (random_below(8)) {
    case 0: return 0;
    case 1: return 0xFFFFFFFF;
    default: return 1 + random_below(0x40000);
    }
}

uint32_t pick_handle()
{
    return live_count > 0 && random_below(10) < 6 ? live_blocks[random_below(live_count)].handle
                                                  : next_random();
}

bool served(uint16_t f)
{
    static const uint16_t functions[] = {
        DPMI_DOS_ALLOCATE,    DPMI_DOS_FREE,       DPMI_DOS_RESIZE,         DPMI_GET_REAL_VECTOR,
        DPMI_SET_REAL_VECTOR, DPMI_GET_VERSION,    DPMI_PAGE_CANDIDATE,     DPMI_DISCARD_PAGES,
        DPMI_MAP_PHYSICAL,    DPMI_UNMAP_PHYSICAL, DPMI_DISABLE_VIRTUAL_IF, DPMI_ENABLE_VIRTUAL_IF,
        DPMI_GET_VIRTUAL_IF};
    for (uint16_t g : functions)
        if (f == g)
            return true;
    // Says which numbers the host answers with something other than 8001h. The sweep uses it to
    // draw function numbers until it has one that must be refused, so a function added to the host
    // has to be added here.
    return (f <= DPMI_ALLOCATE_SPECIFIC && f != 0x0004 && f != 0x0005) ||
        (f >= DPMI_SIMULATE_INTERRUPT && f <= DPMI_RAW_SWITCH) ||
        (f >= DPMI_LOCK_REGION && f <= DPMI_PAGE_SIZE) ||
        (f >= DPMI_SET_WATCHPOINT && f <= DPMI_RESET_WATCHPOINT);
}

bool rights_valid(uint8_t access, uint8_t extension)
{
    // The model's copy of the rule test_rights() establishes: code or data, the client's own
    // level, and the reserved extension bit clear. The present bit and the remaining type bits may
    // be anything.
    return (access & DESC_SEGMENT) && (access & DESC_DPL_MASK) == dpl_bits() &&
        !(extension & DESC_EXT_MUST_BE_ZERO);
}

// skip wins over the other two: the call is then not made at all, because it could harm the
// program or its answer cannot be predicted. code counts only when ok is false.
struct outcome {
    bool skip;
    bool ok;        // success expected
    uint16_t code;  // else this error
};

constexpr outcome skip_call = {true, false, 0};
constexpr outcome succeeds = {false, true, 0};
outcome fails(uint16_t code) { return {false, false, code}; }

uint32_t mismatches;
uint32_t refusals;

void mismatch(const call_regs &in, const call_regs &out, const char *why)
{
    // Each one is counted, and just the first ten are printed, so a single wrong rule does not
    // flood the screen. The request shown is the one sent, the carry and AX are from the answer.
    if (mismatches++ < 10)
        printf("#   %04X bx=%04X cx=%04X dx=%04X es=%04X edi=%08X: carry %d ax %04X (%s)\n", uint16_t(in.eax),
               uint16_t(in.ebx), uint16_t(in.ecx), uint16_t(in.edx), in.es, unsigned(in.edi), refused(out),
               ax(out), why);
}

// One random call: its expected answer from the model, the call, the
// comparison, and the model brought up to date.
void sweep_call()
{
    static const uint16_t functions[] = {DPMI_ALLOCATE_DESCRIPTORS,
                                         DPMI_FREE_DESCRIPTOR,
                                         DPMI_SEGMENT_DESCRIPTOR,
                                         DPMI_GET_DESCRIPTOR,
                                         DPMI_SET_DESCRIPTOR,
                                         DPMI_ALLOCATE_SPECIFIC,
                                         DPMI_SELECTOR_INCREMENT,
                                         DPMI_GET_BASE,
                                         DPMI_SET_BASE,
                                         DPMI_SET_LIMIT,
                                         DPMI_SET_RIGHTS,
                                         DPMI_CREATE_ALIAS,
                                         DPMI_DOS_ALLOCATE,
                                         DPMI_DOS_FREE,
                                         DPMI_DOS_RESIZE,
                                         DPMI_GET_REAL_VECTOR,
                                         DPMI_SET_REAL_VECTOR,
                                         DPMI_GET_EXCEPTION_HANDLER,
                                         DPMI_SET_EXCEPTION_HANDLER,
                                         DPMI_GET_PM_VECTOR,
                                         DPMI_SET_PM_VECTOR,
                                         DPMI_SIMULATE_INTERRUPT,
                                         DPMI_GET_VERSION,
                                         DPMI_ALLOCATE_MEMORY,
                                         DPMI_FREE_MEMORY,
                                         DPMI_RESIZE_MEMORY,
                                         DPMI_LOCK_REGION,
                                         DPMI_UNLOCK_REGION,
                                         DPMI_PAGE_SIZE,
                                         DPMI_CALL_FAR,
                                         DPMI_CALL_IRET,
                                         DPMI_ALLOCATE_CALLBACK,
                                         DPMI_FREE_CALLBACK,
                                         DPMI_STATE_SAVE,
                                         DPMI_RAW_SWITCH,
                                         DPMI_MARK_PAGEABLE,
                                         DPMI_RELOCK,
                                         DPMI_PAGE_CANDIDATE,
                                         DPMI_DISCARD_PAGES,
                                         DPMI_MAP_PHYSICAL,
                                         DPMI_UNMAP_PHYSICAL,
                                         DPMI_DISABLE_VIRTUAL_IF,
                                         DPMI_ENABLE_VIRTUAL_IF,
                                         DPMI_GET_VIRTUAL_IF,
                                         DPMI_VENDOR_API,
                                         DPMI_SET_WATCHPOINT,
                                         DPMI_CLEAR_WATCHPOINT,
                                         DPMI_WATCHPOINT_STATE,
                                         DPMI_RESET_WATCHPOINT,
                                         0xFFFF /* any other function */};
    uint16_t f = functions[random_below(sizeof functions / sizeof functions[0])];
    call_regs r = request(f);
    const uint16_t sel = pick_selector();
    model_entry *e = entry_of(sel);
    const bool mine = e && e->owned != owned_none;
    const bool theirs = e && e->preexisting;
    r.ebx = sel;
    // Registers a function does not use hold random values, so a host that looked at one of them
    // by mistake would answer differently from the model. EDI stays 0 and ES is the program's data
    // unless a case changes them.
    r.ecx = next_random();
    r.edx = next_random();
    r.esi = next_random();
    // Starts from the answer for a bad selector. A case that depends on the selector replaces it
    // once the model says the selector is good, and where the conditional below ends in want, this
    // is what remains.
    outcome want = fails(DPMI_ERR_INVALID_SELECTOR);

    switch (f) {
    case DPMI_ALLOCATE_DESCRIPTORS: {
        const uint32_t n = random_below(8) == 0 ? (random_below(2) ? 0 : 0xFFFF) : 1 + random_below(4);
        r.ecx = n;
        want = n == 0 ? fails(DPMI_ERR_INVALID_VALUE) : succeeds;
        if (owned_count + n > max_owned)
            want = skip_call;
        break;
    }
    case DPMI_FREE_DESCRIPTOR:
        // Freeing or changing a selector the program was started with could take away its own
        // code, data or stack, so such calls are left out. Reading their base or making an alias
        // of them does no harm and is allowed.
        if (theirs)
            want = skip_call;
        else if (mine && e->owned == owned_client)
            want = succeeds;
        break;
    case DPMI_GET_BASE:
    case DPMI_CREATE_ALIAS:
        if (allocated(e))
            want = succeeds;
        if (f == DPMI_CREATE_ALIAS && owned_count >= max_owned)
            want = skip_call;
        break;
    case DPMI_SET_BASE: want = theirs ? skip_call : mine ? succeeds : want; break;
    case DPMI_SET_LIMIT: {
        const uint32_t limit = pick_value();
        r.ecx = high_word(limit);
        r.edx = low_word(limit);
        // The rule of test_limits(): up to FFFFFh, or ending in FFFh.
        const bool valid =
            limit <= DESC_BYTE_LIMIT_MAX || (limit & DESC_PAGE_OFFSET_BITS) == DESC_PAGE_OFFSET_BITS;
        want = theirs ? skip_call : mine ? (valid ? succeeds : fails(DPMI_ERR_INVALID_VALUE)) : want;
        break;
    }
    case DPMI_SET_RIGHTS: {
        uint8_t access = uint8_t(next_random());
        // A random access byte is rarely acceptable, having to match in three bits. Half of them
        // are therefore repaired to be code or data at the client's level, so that successes come
        // up as well as refusals.
        if (random_below(2))
            access = uint8_t((access & ~DESC_DPL_MASK) | dpl_bits() | DESC_SEGMENT);
        const uint8_t extension = uint8_t(next_random());
        r.ecx = uint32_t(extension) << 8 | access;
        want = theirs ? skip_call
            : mine    ? (rights_valid(access, extension) ? succeeds : fails(DPMI_ERR_INVALID_VALUE))
                      : want;
        break;
    }
    case DPMI_DOS_ALLOCATE: {
        const uint32_t how = random_below(10);
        // One draw in ten is 0 and one is the impossible size; four are up to 4 KB and the others
        // up to 192 KB, which takes as many as three descriptors. The impossible size counts as a
        // success here, and its refusal is recognised after the call as memory having run out.
        const uint16_t paras = uint16_t(how == 0       ? 0
                                            : how == 1 ? DOS_ALL_MEMORY
                                            : how < 6  ? 1 + random_below(0x100)
                                                       : random_below(0x3000) + 1);
        r.ebx = paras;
        want = paras == 0 ? fails(DPMI_ERR_INVALID_VALUE) : succeeds;
        if (owned_count + 4 > max_owned)
            want = skip_call;
        break;
    }
    case DPMI_DOS_FREE:
        r.edx = sel;
        // Freeing works with the first selector of a block. For one of its further descriptors, or
        // a plain one, the expected answer stays 8022h.
        want = theirs ? skip_call : (mine && e->owned == owned_dos_first) ? succeeds : want;
        break;
    case DPMI_DOS_RESIZE: {  // the program's own blocks are left alone
        const uint32_t how = random_below(8);
        const uint16_t paras = uint16_t(how == 0       ? 0
                                            : how == 1 ? DOS_ALL_MEMORY
                                            : how < 5  ? 1 + random_below(0x100)
                                                       : random_below(0x3000) + 1);
        r.ebx = paras;
        r.edx = sel;
        if (theirs)
            want = skip_call;
        else if (mine && e->owned == owned_dos_first)
            want = paras == 0                 ? fails(DPMI_ERR_INVALID_VALUE)
                : owned_count + 4 > max_owned ? skip_call
                                              : succeeds;
        break;
    }
    case DPMI_SIMULATE_INTERRUPT:
    case DPMI_CALL_FAR:
    case DPMI_CALL_IRET: {
        r.ebx = PROBE_VECTOR;
        r.ecx = random_below(2) ? 0 : 1 + random_below(0xFFFF);
        uint16_t es = random_below(4) == 0 ? 0 : sel;
        // The selector is loaded into ES for the call, and that load happens in the client before
        // the host is asked. One the CPU refuses would fault in the test itself, so it is replaced
        // by null.
        if (es != 0 && !(seg_readable(es) && (access_byte(es) & DESC_PRESENT)))
            es = 0;  // the client could not load it (VERR does not look at the present bit)
        r.es = es;
        r.edi = random_below(2) ? next_random() : random_below(0x100);
        int ok;
        const uint32_t limit = seg_limit(es, &ok);
        const uint32_t rights = seg_rights(es, &ok) >> lar_access_shift;
        if (es == 0 || !seg_writable(es))
            want = fails(DPMI_ERR_INVALID_SELECTOR);
        else if ((rights & DESC_EXPAND_DOWN) || limit < sizeof(interrupt_regs) - 1 ||
                 r.edi > limit - (sizeof(interrupt_regs) - 1))
            want = fails(DPMI_ERR_INVALID_VALUE);
        else
            want = skip_call;  // a real call with whatever the memory holds
        break;
    }
    case DPMI_SET_REAL_VECTOR:
        // To what it holds: recorded for the end like any change, harmless now.
        r.ecx = high_word(ivt_entry(uint8_t(sel)));
        r.edx = low_word(ivt_entry(uint8_t(sel)));
        want = succeeds;
        break;
    case DPMI_ALLOCATE_MEMORY:
    case DPMI_RESIZE_MEMORY:
    case DPMI_FREE_MEMORY: {
        const uint32_t bytes = pick_block_bytes();
        const uint32_t handle = pick_handle();
        r.ebx = high_word(bytes);
        r.ecx = low_word(bytes);
        r.esi = high_word(handle);
        r.edi = low_word(handle);
        // The order is part of the model: an unknown handle is refused before the size is
        // considered. The list being full matters for new blocks alone, as a resized one takes
        // over its old place.
        if (f != DPMI_ALLOCATE_MEMORY && !live_of(handle))
            want = fails(DPMI_ERR_INVALID_HANDLE);
        else if (f == DPMI_FREE_MEMORY)
            want = succeeds;
        else if (f == DPMI_ALLOCATE_MEMORY && live_count == max_live_blocks)
            want = skip_call;
        else
            want = bytes == 0         ? fails(DPMI_ERR_INVALID_VALUE)
                : bytes == 0xFFFFFFFF ? fails(DPMI_ERR_NO_PHYSICAL_MEMORY)
                                      : succeeds;
        break;
    }
    case DPMI_GET_EXCEPTION_HANDLER:
        want = uint8_t(sel) < client_exceptions ? succeeds : fails(DPMI_ERR_INVALID_VALUE);
        break;
    case DPMI_SET_EXCEPTION_HANDLER:
    case DPMI_SET_PM_VECTOR: {
        // To what it holds, or to a random selector: a handler at a random
        // offset is never installed.
        const bool exception = f == DPMI_SET_EXCEPTION_HANDLER;
        const uint8_t vector = uint8_t(sel);
        // Asked afresh, so that setting a handler to what it holds is a real change to nothing.
        // For an exception number out of range this gives 0:0, which does no harm since the number
        // is refused first.
        const far_pointer now = exception ? get_exception_handler(vector) : get_pm_vector(vector);
        const bool same = random_below(2);
        r.ecx = same ? now.selector : pick_selector();
        r.edx = same ? now.offset : next_random();
        int ok;
        const uint8_t rights = uint8_t(seg_rights(uint16_t(r.ecx), &ok) >> lar_access_shift);
        const uint8_t code = uint8_t(DESC_PRESENT | dpl_bits() | DESC_SEGMENT | DESC_CODE);
        const bool valid = ok && (rights & code) == code && (r.ecx & SELECTOR_RPL_MASK) == cpl();
        // The tests stand in the order of the expected refusals: the number first, then the
        // unchanged handler, which succeeds. A random selector that happens to be good code is
        // skipped, because the call would install a handler at an offset where there is none.
        want = (exception ? vector >= client_exceptions : vector == INT_DPMI) ? fails(DPMI_ERR_INVALID_VALUE)
            : same                                                            ? succeeds
            : valid                                                           ? skip_call
                    : fails(DPMI_ERR_INVALID_SELECTOR);
        break;
    }
    case DPMI_SEGMENT_DESCRIPTOR:  // segments mapped before: no new descriptor
        // Both segments were mapped by test_descriptor_functions(), so the call must find the
        // existing descriptors, and the model needs no new entry for them.
        r.ebx = random_below(2) ? BDA_SEGMENT : 0xB800;
        want = succeeds;
        break;
    case DPMI_GET_DESCRIPTOR:
        r.edi = offset_of(descriptor_bytes);
        want = allocated(e) ? succeeds : want;
        break;
    case DPMI_SET_DESCRIPTOR:
        // One of the sweep's own set to what it holds.
        r.edi = offset_of(descriptor_bytes);
        if (theirs)
            want = skip_call;
        else if (mine)
            want = refused(descriptor_call(DPMI_GET_DESCRIPTOR, sel)) ? skip_call : succeeds;
        break;
    case DPMI_ALLOCATE_SPECIFIC:
        // The range is judged before the entry's use: a selector in the GDT or past the first
        // sixteen entries is 8022h, and an entry inside it that is taken gives 8011h.
        if (!(sel & SELECTOR_LDT) || (sel >> SELECTOR_INDEX_SHIFT) >= specific_entries)
            want = fails(DPMI_ERR_INVALID_SELECTOR);
        else if (allocated(e))
            want = fails(DPMI_ERR_NO_DESCRIPTOR);
        else
            want = owned_count >= max_owned ? skip_call : succeeds;
        break;
    // The plain call has the data selector in DS, so the expected answer stays 8022h and no
    // callback is ever allocated. Freeing one can therefore be expected to fail for any address.
    case DPMI_ALLOCATE_CALLBACK:  // DS is the program's data, no procedure
        r.es = read_ds();
        r.edi = offset_of(&callback_block);
        break;
    case DPMI_FREE_CALLBACK: want = fails(DPMI_ERR_INVALID_CALLBACK); break;  // the sweep holds none
    case DPMI_MAP_PHYSICAL: {
        const uint32_t address = pick_value(), bytes = random_below(4) == 0 ? 0 : pick_value();
        r.ebx = high_word(address);
        r.ecx = low_word(address);
        r.esi = high_word(bytes);
        r.edi = low_word(bytes);
        // A region that passes 4 GB is found by the wrap: FFFFF000h + 1FFFh comes out as FFFh,
        // less than the start. Subtracting 1 first lets a region end exactly at 4 GB.
        want = bytes == 0 || address + (bytes - 1) < address ? fails(DPMI_ERR_INVALID_VALUE) : succeeds;
        break;
    }
    case DPMI_SET_WATCHPOINT: {
        // Sizes and types at random, on a doubleword nothing touches.
        const uint8_t bytes = uint8_t(random_below(6)), type = uint8_t(random_below(4));
        r.ebx = high_word(linear(&sweep_watch_target));
        r.ecx = low_word(linear(&sweep_watch_target));
        r.edx = uint32_t(type) << 8 | bytes;
        want = (bytes == 1 || bytes == 2 || bytes == 4) && type <= DPMI_WATCH_READ_WRITE
            ? succeeds
            : fails(DPMI_ERR_INVALID_VALUE);
        break;
    }
    case DPMI_CLEAR_WATCHPOINT:
    case DPMI_WATCHPOINT_STATE:
    case DPMI_RESET_WATCHPOINT:  // the sweep holds none
        // Handles from 0 to one past the last, or a random selector value. None is in use, because
        // a watchpoint the sweep manages to set is cleared right after the call.
        r.ebx = random_below(2) ? random_below(DPMI_WATCHPOINTS + 1) : sel;
        want = fails(DPMI_ERR_INVALID_HANDLE);
        break;
    case DPMI_VENDOR_API: want = fails(DPMI_ERR_UNSUPPORTED); break;
    case DPMI_STATE_SAVE:
    case DPMI_RAW_SWITCH:
    case DPMI_MARK_PAGEABLE:
    case DPMI_RELOCK:
    case DPMI_PAGE_CANDIDATE:
    case DPMI_DISCARD_PAGES:
    case DPMI_UNMAP_PHYSICAL:
    case DPMI_DISABLE_VIRTUAL_IF:
    case DPMI_ENABLE_VIRTUAL_IF:
    case DPMI_GET_VIRTUAL_IF:
    case DPMI_GET_PM_VECTOR:
    case DPMI_SELECTOR_INCREMENT:
    case DPMI_GET_REAL_VECTOR:
    case DPMI_GET_VERSION:
    case DPMI_LOCK_REGION:
    case DPMI_UNLOCK_REGION:
    case DPMI_PAGE_SIZE: want = succeeds; break;
    default:
        // Draws again until the number is one the host does not have, and puts it into EAX in
        // place of the table's marker. f changes too, so the comparisons after the call go by the
        // number really sent.
        do
            f = uint16_t(next_random());
        while (served(f));
        r.eax = f;
        want = fails(DPMI_ERR_UNSUPPORTED);
        break;
    }
    if (want.skip)
        return;

    // The answer overwrites r, and updating the model needs the request: the count, the limit, the
    // handle or the size that was sent.
    const call_regs in = r;
    dpmi_int31(&r);
    if (refused(r))
        refusals++;
    // Done whether or not the answer was right, so that the next call again starts with interrupts
    // on, as the check of the virtual interrupt functions assumes.
    if (f == DPMI_DISABLE_VIRTUAL_IF)
        interrupts_on();
    // A machine has few debug registers, so the watchpoint is given back at once. The next attempt
    // can then not fail for want of one.
    if (f == DPMI_SET_WATCHPOINT && !refused(r))
        dpmi(with_handle(DPMI_CLEAR_WATCHPOINT, low_word(r.ebx)));
    // Allocations may run out: that is an answer, not a mismatch.  So may a
    // paging host's page tables for 0800h (ours under VCPI).
    const bool ran_out = refused(r) && want.ok &&
        (((f == DPMI_ALLOCATE_DESCRIPTORS || f == DPMI_CREATE_ALIAS || f == DPMI_DOS_ALLOCATE) &&
          (ax(r) == DPMI_ERR_NO_DESCRIPTOR || (f == DPMI_DOS_ALLOCATE && ax(r) == DOS_ERR_NO_MEMORY))) ||
         (f == DPMI_DOS_RESIZE && (ax(r) == DPMI_ERR_NO_DESCRIPTOR || ax(r) == DOS_ERR_NO_MEMORY)) ||
         ((f == DPMI_ALLOCATE_MEMORY || f == DPMI_RESIZE_MEMORY) &&
          (ax(r) == DPMI_ERR_NO_PHYSICAL_MEMORY || ax(r) == DPMI_ERR_NO_HANDLE)) ||
         (f == DPMI_MAP_PHYSICAL && ax(r) == DPMI_ERR_NO_LINEAR_MEMORY));
    if (ran_out) {
        // On this kind of refusal BX is the largest size that could be had, so it must be less
        // than the one asked for; otherwise the request should have been met.
        if ((f == DPMI_DOS_ALLOCATE || f == DPMI_DOS_RESIZE) && uint16_t(r.ebx) >= uint16_t(in.ebx))
            mismatch(in, r, "largest block not smaller than asked");
        // A resize that failed must leave the block as the model knows it, with the same base,
        // size and descriptors. The model is not touched on this path.
        if (f == DPMI_DOS_RESIZE &&
            !block_described(sel, uint16_t(e->base >> PARAGRAPH_SHIFT), e->paragraphs))
            mismatch(in, r, "a block refused its resizing is not as it was");
        return;
    }
    // The two flags have opposite senses, so equality means that the answer went the wrong way. A
    // refusal that was expected must carry the expected code as well.
    if (want.ok == refused(r) || (!want.ok && ax(r) != want.code)) {
        mismatch(in, r, want.ok ? "expected success" : "expected another error");
        return;
    }
    // A refused call is taken to have changed nothing, so the model stays as it is. Later calls
    // would reveal a host that did change something.
    if (!want.ok)
        return;

    switch (f) {
    case DPMI_ALLOCATE_DESCRIPTORS:
    case DPMI_CREATE_ALIAS: {
        const uint32_t n = f == DPMI_CREATE_ALIAS ? 1 : in.ecx;
        // The new selectors are looked up before they are entered in the model; afterwards they
        // would all count as in use.
        for (uint32_t i = 0; i < n; i++)
            if (allocated(entry_of(uint16_t(ax(r) + i * DESC_BYTES))))
                mismatch(in, r, "handed out a selector in use");
        if (f == DPMI_CREATE_ALIAS && access_byte(ax(r)) != data_rights())
            mismatch(in, r, "alias is not writable data");
        // An alias takes over the base of its source. That is known to the model only if the
        // source is one of the sweep's own; for the others the entry is marked so that its base is
        // not compared later.
        take(ax(r), n, owned_client, f == DPMI_CREATE_ALIAS ? e->base : 0,
             f == DPMI_ALLOCATE_DESCRIPTORS || (e->owned != owned_none && e->base_known));
        break;
    }
    case DPMI_FREE_DESCRIPTOR: release(sel, 1); break;
    case DPMI_ALLOCATE_SPECIFIC: take(uint16_t(sel & ~SELECTOR_RPL_MASK), 1, owned_client, 0, true); break;
    case DPMI_SEGMENT_DESCRIPTOR:
        if (ax(r) != (uint16_t(in.ebx) == BDA_SEGMENT ? bda_selector : text_selector))
            mismatch(in, r, "another selector for the segment");
        break;
    case DPMI_GET_BASE:
        if (mine && e->base_known && base_of(r) != e->base)
            mismatch(in, r, "base differs from the one set");
        break;
    case DPMI_SET_BASE:
        e->base_known = true;
        e->base = uint32_t(uint16_t(in.ecx)) << 16 | uint16_t(in.edx);
        break;
    case DPMI_SET_LIMIT: {
        const uint32_t limit = uint32_t(uint16_t(in.ecx)) << 16 | uint16_t(in.edx);
        if (limit_of(sel) != limit)
            mismatch(in, r, "LSL differs from the limit set");
        break;
    }
    case DPMI_SET_RIGHTS:
        if (access_byte(sel) != (uint8_t(in.ecx) & ~DESC_ACCESSED) ||
            extension_bits(sel) != (uint8_t(in.ecx >> 8) & DESC_EXT_BITS))
            mismatch(in, r, "LAR differs from the rights set");
        break;
    case DPMI_DOS_ALLOCATE: {
        const uint32_t n = (uint16_t(in.ebx) + 0xFFFu) >> 12;
        const uint16_t first = uint16_t(r.edx);
        for (uint32_t i = 0; i < n; i++)
            if (allocated(entry_of(uint16_t(first + i * DESC_BYTES))))
                mismatch(in, r, "handed out a selector in use");
        if (base_of(get_base(first)) != uint32_t(ax(r)) << PARAGRAPH_SHIFT)
            mismatch(in, r, "block's base is not its segment");
        take(first, n, owned_dos_first, uint32_t(ax(r)) << PARAGRAPH_SHIFT, true);
        entry_of(first)->paragraphs = uint16_t(in.ebx);
        break;
    }
    case DPMI_DOS_FREE: release(sel, e->dos_count); break;
    case DPMI_DOS_RESIZE: {
        const uint32_t paras = uint16_t(in.ebx), n = (paras + 0xFFFu) >> 12, base = e->base;
        // Looks just at the entries the block gains, from its old number of descriptors to the new
        // one. When it shrinks the loop does not run.
        for (uint32_t i = e->dos_count; i < n; i++)
            if (allocated(entry_of(uint16_t(sel + i * DESC_BYTES))))
                mismatch(in, r, "grew over a selector in use");
        if (!block_described(sel, uint16_t(base >> PARAGRAPH_SHIFT), paras))
            mismatch(in, r, "descriptors do not follow the new size");
        // The old entries are released by the count stored in the first one, before take()
        // overwrites that count with the new. This handles growing and shrinking alike and keeps
        // owned_count right.
        release(sel, e->dos_count);
        take(sel, n, owned_dos_first, base, true);
        e->paragraphs = uint16_t(paras);
        break;
    }
    case DPMI_SELECTOR_INCREMENT:
        if (ax(r) != DESC_BYTES)
            mismatch(in, r, "increment");
        break;
    case DPMI_GET_VERSION:
        if (ax(r) != DPMI_VERSION_090)
            mismatch(in, r, "version");
        break;
    case DPMI_GET_REAL_VECTOR:
    case DPMI_SET_REAL_VECTOR:
        // Both calls leave CX:DX holding the address that should now be in the table: 0200h
        // returns it, 0201h keeps it as it was sent.
        if (far_address(r) != ivt_entry(uint8_t(in.ebx)) ||
            (f == DPMI_SET_REAL_VECTOR && far_address(r) != far_address(in)))
            mismatch(in, r, "vector differs from the table");
        break;
    case DPMI_GET_EXCEPTION_HANDLER:
    case DPMI_SET_EXCEPTION_HANDLER:
    case DPMI_GET_PM_VECTOR:
    case DPMI_SET_PM_VECTOR: {
        int ok;
        const bool exception = f == DPMI_GET_EXCEPTION_HANDLER || f == DPMI_SET_EXCEPTION_HANDLER;
        const far_pointer now =
            exception ? get_exception_handler(uint8_t(in.ebx)) : get_pm_vector(uint8_t(in.ebx));
        const bool get = f == DPMI_GET_EXCEPTION_HANDLER || f == DPMI_GET_PM_VECTOR;
        seg_rights(now.selector, &ok);
        // The handler is asked for again after the call. A get must have returned the same
        // address, a set must have stored the one sent, and in both cases the CPU must still
        // accept the selector.
        if (!ok || (get && !(now == far_pointer{low_word(r.ecx), r.edx})) ||
            (!get && !(now == far_pointer{low_word(in.ecx), in.edx})))
            mismatch(in, r, "handler's address");
        break;
    }
    case DPMI_ALLOCATE_MEMORY:
    case DPMI_RESIZE_MEMORY: {
        const memory_block m = block_of(r);
        const uint32_t bytes = uint32_t(uint16_t(in.ebx)) << 16 | uint16_t(in.ecx);
        live_block *old =
            f == DPMI_RESIZE_MEMORY ? live_of(uint32_t(uint16_t(in.esi)) << 16 | uint16_t(in.edi)) : nullptr;
        // Tested in turn so that the memory is read only when the block lies where it should. The
        // marker needs 4 bytes in both the old and the new size, or it was not written or did not
        // survive.
        if (!apart_from_live(m.base, bytes, old))
            mismatch(in, r, "block overlaps another");
        else if (old && bytes >= 4 && old->bytes >= 4 && peek32(m.base) != old->marker)
            mismatch(in, r, "resized block lost its contents");
        // The old record goes first and the new one is added after it, so a resize does not need a
        // seventeenth place. old is not used after this, since its slot may have been refilled.
        if (old)
            forget_block(old);
        live_block &l = live_blocks[live_count++];
        l = {m.handle, m.base, bytes, next_random()};
        if (bytes >= 4)
            poke32(l.base, l.marker);
        break;
    }
    case DPMI_FREE_MEMORY: forget_block(live_of(uint32_t(uint16_t(in.esi)) << 16 | uint16_t(in.edi))); break;
    case DPMI_PAGE_SIZE:
        if ((uint32_t(low_word(r.ebx)) << 16 | low_word(r.ecx)) != DPMI_PAGE_BYTES)
            mismatch(in, r, "page size");
        break;
    case DPMI_MAP_PHYSICAL:
        if (mapped(r) != mapped(in))
            mismatch(in, r, "not the identity");
        break;
    case DPMI_SET_WATCHPOINT:
        if (low_word(r.ebx) >= DPMI_WATCHPOINTS)
            mismatch(in, r, "watchpoint handle");
        break;
    case DPMI_DISABLE_VIRTUAL_IF:
    case DPMI_ENABLE_VIRTUAL_IF:
    case DPMI_GET_VIRTUAL_IF: {
        // Interrupts are on for every call of the sweep.
        const bool on = (r.flags & FLAG_INTERRUPT) != 0;
        // Interrupts were on before the call, so AX is 0901h for all three functions. The flag as
        // it came back is off after 0900h and on after the other two.
        if (ax(r) != (uint16_t(in.eax & 0xFF00) | 1) || on != (f != DPMI_DISABLE_VIRTUAL_IF))
            mismatch(in, r, "virtual interrupt state");
        break;
    }
    case DPMI_STATE_SAVE:
    case DPMI_RAW_SWITCH: {
        static call_regs first[2];
        static bool seen[2];
        // Index 0 is for 0305h and 1 for 0306h. The first answer is kept and later ones must
        // repeat it, because a client asks once and goes on using the addresses.
        call_regs &was = first[f - DPMI_STATE_SAVE];
        if (!seen[f - DPMI_STATE_SAVE]) {
            seen[f - DPMI_STATE_SAVE] = true;
            was = r;
        } else if (low_word(r.ebx) != low_word(was.ebx) || low_word(r.ecx) != low_word(was.ecx) ||
                   low_word(r.esi) != low_word(was.esi) || r.edi != was.edi ||
                   (f == DPMI_STATE_SAVE && ax(r) != 0))
            mismatch(in, r, "addresses changed");
        break;
    }
    }
}

void test_sweep()
{
    static bool before[ldt_indexes];
    static bool after[ldt_indexes];
    scan_table(before);
    // Entries in use at this point become the ones the sweep leaves alone. The handler, callback
    // and memory tests have given back what they took, so the rest are the program's and the
    // host's own.
    for (uint32_t i = 0; i < ldt_indexes; i++)
        model[i] = {before[i], owned_none, 0, false, 0, 0};
    const uint16_t largest_before = uint16_t(dos_allocate(DOS_ALL_MEMORY).ebx);
    memory_info memory_before;
    get_memory_info(memory_before);

    for (uint32_t i = 0; i < sweep_calls; i++)
        sweep_call();
    printf("# %u calls, %u refused\n", unsigned(sweep_calls), unsigned(refusals));
    check(mismatches == 0, "sweep: random and invalid INT 31h calls answered as the model predicts");

    bool all_freed = true;
    for (uint32_t i = 0; i < ldt_indexes; i++) {
        // Goes through the model and not a list of answers, so what is freed is exactly what the
        // model believes the sweep owns. Further descriptors of a DOS block are passed over, as
        // they go with the first.
        if (model[i].owned == owned_client)
            all_freed = all_freed && !refused(free_descriptor(selector_of(i)));
        else if (model[i].owned == owned_dos_first)
            all_freed = all_freed && !refused(dos_free(selector_of(i)));
    }
    while (live_count > 0) {
        all_freed = all_freed && !refused(free_memory(live_blocks[0].handle));
        // Taken off the list even if the free was refused, so the loop comes to an end; the
        // refusal is kept in the flag.
        forget_block(&live_blocks[0]);
    }
    check(all_freed, "sweep: every descriptor and block it got is freed");
    memory_info memory_after;
    get_memory_info(memory_after);
    check(memory_after.largest() == memory_before.largest() &&
              memory_after.free_pages() == memory_before.free_pages(),
          "sweep: as much memory free above 1 MB as before");
    // The final scan is independent of the model: it would find a descriptor handed out or lost
    // without the model having noticed.
    scan_table(after);
    bool same = true;
    for (uint32_t i = 0; i < ldt_indexes; i++)
        same = same && before[i] == after[i];
    check(same, "sweep: the descriptor table is as before");
    check(uint16_t(dos_allocate(DOS_ALL_MEMORY).ebx) == largest_before,
          "sweep: the largest DOS block is as before");
}

uint32_t a20_probe = 0x0BADCAFE;

void test_a20()
{
    // With the line off, linear a and a + 1 MB are the same memory: for
    // the program's own variable, and for the word at 0000:0500h (DOSBox
    // wraps only the first 64 KB above 1 MB), put back afterwards.
    constexpr uint32_t megabyte = 0x100000;
    const uint32_t high = linear(&a20_probe) + megabyte;
    bool apart = true;
    for (int i = 0; i < 2; i++) {
        // Changes the variable in each round and compares it with the dword 1 MB higher. With the
        // line off that is the same memory and follows each change.
        a20_probe = ~a20_probe;
        apart = apart && peek32(high) != a20_probe;
    }
    // The two places are borrowed from whoever uses them, so no interrupt handler may run until
    // they are restored. The second write is what tests the line: if both addresses were one, it
    // would replace the 5A5AA5A5h read back after it.
    interrupts_off();
    const uint32_t low = A20_PROBE_OFFSET;
    const uint32_t saved_low = peek32(low);
    const uint32_t saved_high = peek32(low + megabyte);
    poke32(low, 0x5A5AA5A5);
    poke32(low + megabyte, 0xA5A55A5A);
    apart = apart && peek32(low) == 0x5A5AA5A5;
    poke32(low + megabyte, saved_high);
    poke32(low, saved_low);
    interrupts_on();
    check(apart, "A20 is on while the client runs");
}

// The host puts the masks back at the end; SNAP.COM after this program
// shows whether it did.
void change_a_pic_mask()
{
    constexpr uint8_t irq15 = 0x80;
    // Inverts the bit for IRQ 15 in the second controller's mask, so the mask is different
    // afterwards whatever it was. A fixed value might by chance have been the one already there.
    port_out8(PIC2_DATA, uint8_t(port_in8(PIC2_DATA) ^ irq15));
}

}  // namespace

int main(int argc, char **argv)
{
    // Comes before anything else, since ours() decides which tests run and how strictly refusals
    // are judged.
    contract_only = argc > 1 && strcmp(argv[1], "CONTRACT") == 0;
    if (contract_only)
        printf("# DPMI 0.9's contract only: our host's own checks left out\n");
    // Ours: the image + 1 MB read linearly (unmapped on a paging host), and
    // CR0.AM clear.
    if (ours()) {
        test_a20();
        test_alignment();
    }
    test_version();
    test_descriptor_life();
    // Has to come before the sweep, which relies on the two selectors stored here, and is run
    // under CONTRACT as well.
    test_descriptor_functions();
    test_base();
    test_limits();
    test_rights();
    // Ours: which selectors a host takes for bad ones, and that it reloads
    // or clears segment registers holding one it changes or frees; 0040h,
    // the BIOS data area, a convention of DOS extenders, not DPMI 0.9's.
    if (ours()) {
        test_bad_selectors();
        test_segment_registers();
    }
    test_alias();
    if (ours())
        test_bios_data_selector();
    test_dos_memory();
    test_dos_resize();
    test_real_vectors();
    test_pages();
    test_memory_blocks();
    // One copy of the probe serves the five tests that follow; each puts its own answer or stack
    // contents in place before it calls. It is removed again before the callback and raw switch
    // tests, which allocate what they need themselves.
    const probe_block probe = install_probe();
    test_simulate(probe);
    test_stack_words(probe);
    test_reflection(probe);
    test_pm_vectors(probe);
    test_call_procedures(probe);
    remove_probe(probe);
    test_callbacks();
    test_raw_switches();
    if (ours())  // no paging: physical addresses are linear ones
        test_physical_mapping();
    test_virtual_interrupts();
    test_watchpoints();
    test_no_vendor_api();
    test_hardware_interrupts();
    test_pm_irq0();
    test_exception_handlers();
    // Ours: selectors in use by handlers kept, the sweep against a model of
    // our host's table, and what our host puts back at the client's end.
    if (ours()) {
        test_handler_selectors_kept();
        // Follows the individual tests, because its model takes for granted the rules they check;
        // if one of them fails, mismatches here are likely to have the same cause.
        test_sweep();
        // These last steps leave the machine changed on purpose, so nothing that needs a known
        // state may come after them. Whether the host cleaned up shows after the program has
        // ended.
        change_a_pic_mask();
        leave_real_vectors_changed();
        allocate_memory(megabyte);  // held at the end: the host frees it
    }
    return checks_done();
}
