# The options of a session on the mini DOS (tools/dos/minidos), as
# tools/bochsrun and tools/qemurun take them (source it after
# runner_common.sh): their defaults, their help, and the session they
# ask for, checked: the files on the floppy and the steps to run.

readonly MINIDOS_VALUE_OPTIONS="--stdout --stderr --status --report --log --frame --dac --timeout \
--file --before --after --take --out --floppy --serial-tcp"
readonly MINIDOS_FLAG_OPTIONS="--keep --a20-off --dirty-registers --cr0-am-ne --v86 --v86-no-vcpi"

out_stdout=""
out_stderr=""
out_status=""
out_report=""
out_log=""
out_frame=""
out_dac=""
timeout_s=60
serial_tcp=""
keep=0
a20_off=0
dirty_registers=0
cr0_am_ne=0
v86=0
v86_no_vcpi=0
extra_files=()
take_names=()
out_dir=.
out_floppy=""
before_cmds=()
after_cmds=()

# For the runner's set_option: 1 when OPT is none of these.
set_minidos_option() {   # set_minidos_option OPT VALUE
    case $1 in
        --stdout)  out_stdout=$2 ;;
        --stderr)  out_stderr=$2 ;;
        --status)  out_status=$2 ;;
        --report)  out_report=$2 ;;
        --log)     out_log=$2 ;;
        --frame)   out_frame=$2 ;;
        --dac)     out_dac=$2 ;;
        --timeout) timeout_s=$2 ;;
        --file)    extra_files+=("$2") ;;
        --before)  before_cmds+=("$2") ;;
        --after)   after_cmds+=("$2") ;;
        --take)    take_names+=("$2") ;;
        --out)     out_dir=$2 ;;
        --floppy)  out_floppy=$2 ;;
        --serial-tcp) serial_tcp=$2 ;;
        --keep)    keep=1 ;;
        --a20-off) a20_off=1 ;;
        --dirty-registers) dirty_registers=1 ;;
        --cr0-am-ne) cr0_am_ne=1 ;;
        --v86) v86=1 ;;
        --v86-no-vcpi) v86=1 v86_no_vcpi=1 ;;
        *) return 1 ;;
    esac
}

# The help's lines for the options before the runner's own (DAC_KEEPER:
# what keeps the DAC components in 8 bits) and after them (EMULATOR: the
# emulator's name).
minidos_output_options_usage() {   # minidos_output_options_usage DAC_KEEPER
    cat <<EOF_USAGE
  --stdout FILE   write the program's standard output to FILE (default: stdout)
  --stderr FILE   write its standard error to FILE (default: stderr)
  --status FILE   write the exit status to FILE as a decimal number
  --report FILE   write the mini DOS's report after the exit: status, how the
                  program ended, video mode, PIC masks and A20 at the start
                  and the end, vectors changed, blocks left allocated (one
                  such report per program, then the session's)
  --file F        put F on the floppy as well: a program's input, or a
                  program for --before and --after (repeatable, 8.3 names)
  --before CMD    run CMD (NAME [ARGS], NAME the program's or a --file's
                  name) before the program (repeatable)
  --after CMD     run CMD after the program (repeatable)
  --take NAME     after the session, copy A:\NAME, as the programs left it,
                  to the --out directory (repeatable, 8.3 names); a NAME
                  the session did not leave is an error
  --out DIR       where --take puts its files (default: the current directory)
  --floppy FILE   write the floppy's image (FAT12, 1.44 MB) as the session
                  left it
  --log FILE      write the mini DOS's log (calls it refused, load errors) to
                  FILE (default: stderr)
  --frame FILE    write the 64,000 bytes at A000:0000 as the program left them
  --dac FILE      write the 768 DAC components as the program left them
                  (8 bits each, as $1 keeps them)
EOF_USAGE
}
minidos_machine_options_usage() {   # minidos_machine_options_usage EMULATOR
    cat <<EOF_USAGE
  --a20-off       start the program with A20 off (the mini DOS turns it off
                  through the BIOS), as many BIOSes leave it
  --dirty-registers  start it with the upper 16 bits of EAX-EDX, ESI, EDI,
                  EBP and ESP nonzero, as an earlier 32-bit program may
                  leave them
  --cr0-am-ne     start it with CR0.AM and CR0.NE set, as a BIOS or an
                  earlier program may leave them
  --v86           run the session in virtual-8086 mode under the mini DOS's
                  VCPI server, as on a PC with an EMM386-type memory manager
  --v86-no-vcpi   the same without the VCPI server (nor an EMM driver), as
                  under a memory manager that offers none
  --serial-tcp PORT  connect COM1 to a TCP server the emulator opens on
                  localhost:PORT (a gdb stub's line: docs/debugging.md);
                  without it the machine has no serial port
  --timeout S     seconds $1 may run (default 60)
  --keep          keep the temporary directory and print its path on stderr
  -h, --help      show this help
EOF_USAGE
}

# plan_session: checks what the options and the program ask for (after
# parse_options) and sets
#   file_names, file_of     the files on the floppy, by DOS name (the
#                           program's first), and the path of each;
#   step_names, step_tails, step_flags, steps   the programs to run in
#                           order: name, command tail, header flags.
# It removes an earlier run's --status and --report files, which must not
# pass for this run's.
plan_session() {
    local f c a i cmd_tail flags
    check_timeout "$timeout_s"
    if [[ -n $serial_tcp ]] && { ! is_uint "$serial_tcp" || ((10#$serial_tcp < 1 || 10#$serial_tcp > 65535)); }; then
        usage_error "--serial-tcp needs a TCP port from 1 to 65535, not '$serial_tcp'"
    fi
    check_program "$program"
    declare -gA file_of=([$prog_dos]=$program)
    file_names=("$prog_dos")
    for f in "${extra_files[@]}"; do
        check_file "$f"
        [[ -z ${file_of[$dos_name]:-} ]] || die "two files would be A:\\$dos_name"
        file_of[$dos_name]=$f
        file_names+=("$dos_name")
    done

    # The main program's header flags (HDR_DUMP, HDR_A20_OFF,
    # HDR_DIRTY_HIGH_HALVES, HDR_CR0_AM_NE).
    flags=0
    [[ -n $out_frame || -n $out_dac ]] && flags=$((flags | 1))
    ((a20_off)) && flags=$((flags | 2))
    ((dirty_registers)) && flags=$((flags | 4))
    ((cr0_am_ne)) && flags=$((flags | 8))

    step_names=() step_tails=() step_flags=()
    for c in "${before_cmds[@]}"; do add_command "$c"; done
    cmd_tail=""
    for a in "${program_args[@]}"; do cmd_tail+=" $a"; done
    add_step "$prog_dos" "$cmd_tail" "$flags"
    for c in "${after_cmds[@]}"; do add_command "$c"; done
    steps=${#step_names[@]}
    # V86 mode is the session's (HDR_V86, HDR_NO_VCPI): every step's
    # header says so.
    if ((v86)); then
        for ((i = 0; i < steps; i++)); do
            step_flags[i]=$((step_flags[i] | 16 | (v86_no_vcpi ? 32 : 0)))
        done
    fi
    ((steps <= 255)) || die "more than 255 programs in one session"

    for f in "${take_names[@]}"; do
        is_dos_name "$f" || die "--take needs an 8.3 DOS name, not '$f'"
    done
    ((${#take_names[@]} == 0)) || [[ -d $out_dir ]] || die "--out directory not found: $out_dir"

    for f in "$out_status" "$out_report"; do
        [[ -n $f ]] && rm -f -- "$f"
    done
}

# A step: a file's name and its command tail, as DOS gives a program: a
# space before each argument, at most 126 characters.
add_step() {   # add_step NAME TAIL FLAGS
    [[ $2 =~ ^[\ -~]*$ ]] || die "argument is not printable ASCII: $2"
    ((${#2} <= 126)) || die "arguments are longer than the 126 characters DOS allows"
    step_names+=("$1") step_tails+=("$2") step_flags+=("$3")
}
# A --before or --after command line: NAME [ARGS], NAME on the floppy.
add_command() {
    local name rest
    read -r name rest <<<"$1"
    [[ -n $name ]] || die "empty --before/--after command line"
    name=${name^^}
    [[ -n ${file_of[$name]:-} ]] || die "--before/--after names no program on the floppy: $1"
    [[ $name =~ \.(COM|EXE)$ ]] || die "--before/--after names no .COM or .EXE: $1"
    add_step "$name" "${rest:+ $rest}" 0
}
