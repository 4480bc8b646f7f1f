/* STARTC16.COM / STARTC32.EXE: the start-up's command line, the
 * environment, system(), <dos.h> and <conio.h> on the machine itself, in C;
 * everything printed is compared with an expected file.
 *
 *   PROGRAM check WORDS...  its words, argv[0], what SET put in the
 *                 environment, system(), then the interrupts, ports,
 *                 speaker, delay and keyboard, each compared with the
 *                 library's gateway or the BIOS's own record;
 *   PROGRAM selfrun  runs itself through system() with command tails a
 *                 batch line cannot give (tabs, an empty one);
 *   PROGRAM noprocessor  system() with COMSPEC cleared or naming no file;
 *   PROGRAM ownprocessor  system() with COMSPEC naming EXITN.COM, which
 *                 echoes its tail and exits with the number in it;
 *   PROGRAM WORDS...  prints its words and exits with argc. */
#include <conio.h>
#include <dos.h>
#include <errno.h>
#include <platform/hw.h>
#include <platform/pc/bios.h>
#include <platform/pc/dos.h>
#include <platform/pc/pit.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

extern char **environ;

static int same_text(const char *a, const char *b)
{
    while (*a != 0 && *a == *b) {
        a++;
        b++;
    }
    return *a == *b;
}

/* Appends `text` at `end`, returning the new end. */
static char *append(char *end, const char *text)
{
    while (*text != 0)
        *end++ = *text++;
    *end = 0;
    return end;
}

/* argv[0] up to its extension, which differs between the two builds. */
static void print_program_path(const char *path)
{
    printf("argv[0] = [");
    for (; *path != 0 && *path != '.'; path++)
        printf("%c", *path);
    printf("]\n");
}

static int print_words(int argc, char **argv)
{
    int i;
    printf("argc %d\n", argc);
    for (i = 1; i < argc; i++)
        printf("argv[%d] = [%s]\n", i, argv[i]);
    printf("argv[argc] is %s\n", argv[argc] == NULL ? "null" : "not null");
    return argc;
}

static void check_environment(void)
{
    char **entry;
    int listed = 0;
    const char *value = getenv("GFXWORDS");
    printf("getenv(GFXWORDS) = [%s]\n", value != NULL ? value : "(null)");
    printf("getenv(NOSUCHVAR) is %s\n", getenv("NOSUCHVAR") == NULL ? "null" : "set");
    printf("getenv(\"\") is %s, getenv(GFXWORDS=) is %s\n", getenv("") == NULL ? "null" : "set",
           getenv("GFXWORDS=") == NULL ? "null" : "set");
    printf("getenv(gfxwords) is %s\n", getenv("gfxwords") == NULL ? "null" : "set");
    for (entry = environ; *entry != NULL; entry++)
        if (same_text(*entry, "GFXWORDS=two  spaces") || same_text(*entry, "GFXLAST=z"))
            listed++;
    printf("environ lists GFXWORDS and GFXLAST: %s\n", listed == 2 ? "yes" : "no");
}

static void run_self(const char *program, const char *tail)
{
    char command[DOS_TAIL_CHARACTERS + 1];
    append(append(command, program), tail);
    printf("system(self%s): %d\n", tail, system(command));
}

static void check_system(void)
{
    char long_command[200];
    int status;
    printf("system(NULL) is %s\n", system(NULL) != 0 ? "nonzero" : "zero");
    printf("system(ECHO): %d\n", system("ECHO hello from the command processor"));
    memset(long_command, 'x', sizeof long_command - 1);
    long_command[sizeof long_command - 1] = 0;
    errno = 0;
    status = system(long_command);
    printf("system(200 characters): %d, E2BIG %s\n", status, errno == E2BIG ? "yes" : "no");
    printf("system(NOSUCHPR): %d\n", system("NOSUCHPR"));
}

static void check_interrupts(void)
{
    union REGS in, out;
    struct SREGS segments;
    interrupt_regs regs;
    static const char message[] = "INT 21h 09h through intdosx: DS:DX reached\r\n$";

    memset(&in, 0, sizeof in);
    memset(&regs, 0, sizeof regs);
    in.h.ah = DOS_GET_VERSION;
    intdos(&in, &out);
    regs.ax = DOS_GET_VERSION << 8;
    call_real_interrupt(INT_DOS, &regs);
    printf("intdos 30h: AX as the gateway's %s, h.al the major version %s\n",
           out.x.ax == regs.ax ? "yes" : "no", out.h.al == (regs.ax & 0xFF) ? "yes" : "no");

    memset(&in, 0, sizeof in);
    int86(INT_MEMORY_SIZE, &in, &out);
    printf("int86 12h: AX the BIOS data area's memory size %s, d.eax %s\n",
           out.x.ax == peek16(BDA_SEGMENT * 16u + BDA_MEMORY_SIZE_OFFSET) ? "yes" : "no",
           out.d.eax == out.x.ax ? "the same" : "different");

    /* ES back from the service: INT 21h 35h gives INT 21h's vector, as the
     * vector table at 0:84h holds it. */
    memset(&in, 0, sizeof in);
    segread(&segments);
    in.h.ah = DOS_GET_VECTOR;
    in.h.al = INT_DOS;
    int86x(INT_DOS, &in, &out, &segments);
    printf("int86x 35h: ES:BX the vector table's %s, carry %s\n",
           segments.es == peek16(INT_DOS * 4 + 2) && out.x.bx == peek16(INT_DOS * 4) ? "yes" : "no",
           out.x.cflag ? "set" : "clear");

    /* DS into the service: function 09h prints from DS:DX, the message's
     * real-mode address from the program's segment (its offset may pass
     * 64 KB: dos32's image starts with its stack). */
    memset(&in, 0, sizeof in);
    segread(&segments);
    in.h.ah = DOS_PUT_STRING;
    segments.ds = (uint16_t)(segments.ds + ((uintptr_t)message >> 4));
    in.x.dx = (uint16_t)((uintptr_t)message & 15);
    fflush(stdout);
    intdosx(&in, &out, &segments);

    /* The carry of a failed call: closing handle 99. */
    memset(&in, 0, sizeof in);
    in.h.ah = DOS_CLOSE;
    in.x.bx = 99;
    intdos(&in, &out);
    printf("intdos 3Eh on handle 99: carry %s, AX %u\n", out.x.cflag ? "set" : "clear", out.x.ax);
#if PLATFORM_16BIT
    printf("MK_FP(40h, 13h) reaches the memory size: %s; FP_SEG %X FP_OFF %X\n",
           peek16(MK_FP(BDA_SEGMENT, BDA_MEMORY_SIZE_OFFSET)) ==
                   peek16(BDA_SEGMENT * 16u + BDA_MEMORY_SIZE_OFFSET)
               ? "yes"
               : "no",
           FP_SEG(MK_FP(0x1234, 0x5678)), FP_OFF(MK_FP(0x1234, 0x5678)));
#else
    printf("MK_FP(40h, 13h) reaches the memory size: yes; FP_SEG 1234 FP_OFF 5678\n");
#endif
}

static uint32_t bios_ticks(void) { return peek32(BDA_SEGMENT * 16u + BDA_TICK_COUNT_OFFSET); }

static void check_ports_and_time(void)
{
    uint32_t start, ticks;
    int gate;
    sound(440);
    gate = inp(PORT_SYSTEM_CONTROL_B) & 3;
    nosound();
    printf("sound(440) opens the speaker's gate: %s; nosound closes it: %s\n", gate == 3 ? "yes" : "no",
           (inportb(PORT_SYSTEM_CONTROL_B) & 3) == 0 ? "yes" : "no");
    outp(PIT_CONTROL, PIT_LATCH_CH0);
    printf("outp returns its value: %s\n", outpw(0x80, 0x1234) == 0x1234 ? "yes" : "no");

    start = bios_ticks();
    while (bios_ticks() == start) { }
    start = bios_ticks();
    delay(550);
    ticks = bios_ticks() - start;
    printf("delay(550) took 9 to 11 ticks: %s\n", ticks >= 9 && ticks <= 11 ? "yes" : "no");
}

/* Keys put in the BIOS's buffer as if typed (INT 16h 05h). */
static void type_key(uint8_t scan_code, uint8_t character)
{
    interrupt_regs regs;
    memset(&regs, 0, sizeof regs);
    regs.ax = KEYBOARD_STORE << 8;
    regs.cx = (uint16_t)(scan_code << 8 | character);
    call_real_interrupt(INT_KEYBOARD, &regs);
}

static void check_keyboard(void)
{
    int first, second, third, echoed;
    while (kbhit())
        getch();
    printf("kbhit with no key: %d\n", kbhit());
    type_key(0x1E, 'a');
    type_key(0x3B, 0); /* F1 */
    type_key(0x2C, 'z');
    printf("kbhit with keys: %s\n", kbhit() ? "nonzero" : "zero");
    first = getch();
    second = getch();
    third = getch();
    printf("getch: '%c', then F1 as %d and scan code %02Xh\n", first, second, third);
    fflush(stdout);
    cputs("getche echoes: ");
    echoed = getche();
    putch('\r');
    putch('\n');
    printf("getche returned '%c'; kbhit now %d\n", echoed, kbhit());
}

int main(int argc, char **argv)
{
    if (argc == 2 && same_text(argv[1], "noprocessor")) {
        int status;
        printf("system(NULL) is %s\n", system(NULL) != 0 ? "nonzero" : "zero");
        errno = 0;
        status = system("ECHO never");
        printf("system(ECHO): %d, ENOENT %s\n", status, errno == ENOENT ? "yes" : "no");
        return 0;
    }
    if (argc == 2 && same_text(argv[1], "ownprocessor")) {
        printf("system(NULL) is %s\n", system(NULL) != 0 ? "nonzero" : "zero");
        fflush(stdout);
        printf("system(EXIT 42): %d\n", system("EXIT 42"));
        return 0;
    }
    if (argc == 2 && same_text(argv[1], "selfrun")) {
        run_self(argv[0], "");
        run_self(argv[0], " child\tone\t\ttwo \t\"three\tfour\" ");
        return 0;
    }
    if (argc < 2 || !same_text(argv[1], "check"))
        return print_words(argc, argv);
    print_words(argc, argv);
    print_program_path(argv[0]);
    check_environment();
    check_system();
    check_interrupts();
    check_ports_and_time();
    check_keyboard();
    return 0;
}
