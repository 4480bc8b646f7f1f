# What the runners (tools/dosrun, tools/bochsrun, tools/qemurun) share
# (source it after setting PROG_NAME and EXIT_FAILURE): their one-line
# errors, the parsing and checks of their arguments, their cache and
# session directories.

die() {
    printf '%s: %s\n' "$PROG_NAME" "$*" >&2
    exit "$EXIT_FAILURE"
}

usage_error() {
    printf '%s: %s\n' "$PROG_NAME" "$*" >&2
    printf "Try '%s --help'.\n" "$PROG_NAME" >&2
    exit "$EXIT_FAILURE"
}

is_uint() { [[ $1 =~ ^[0-9]+$ ]]; }

# An 8.3 DOS file name: 1-8 name characters, optionally a dot and 1-3 more.
# Only characters that need no quoting on a DOS command line are accepted,
# and DOS device names are refused because they would open the device.
is_dos_name() {
    local name=${1^^}
    local c='[A-Z0-9_~!#$&()@^{}-]'
    [[ $name =~ ^${c}{1,8}(\.${c}{1,3})?$ ]] || return 1
    [[ ${name%%.*} =~ ^(CON|NUL|AUX|PRN|CLOCK\$|COM[1-9]|LPT[1-9])$ ]] && return 1
    return 0
}

# parse_options "VALUE_OPTIONS" "FLAG_OPTIONS" ARGS...: the options first
# (--opt VALUE or --opt=VALUE for the value options, words separated by
# spaces), each handed to the runner's set_option OPT VALUE, -h/--help to
# its usage; "--" or the first word that is no option ends them.  Sets
# program, the word after them, and program_args, the rest.
parse_options() {
    local value_options=" $1 " flag_options=" $2 -h --help " opt val has_inline
    shift 2
    while (($#)); do
        opt=$1
        val=""
        has_inline=0
        if [[ $opt == --*=* ]]; then
            val=${opt#*=}
            opt=${opt%%=*}
            has_inline=1
        fi
        case $opt in
            --)
                shift
                break
                ;;
            -*) ;;
            *) break ;;
        esac
        # A word with a space in it must not match two names at once.
        if [[ $opt != *' '* && $value_options == *" $opt "* ]]; then
            if ((!has_inline)); then
                (($# >= 2)) || usage_error "option $opt needs a value"
                val=$2
                shift
            fi
        elif [[ $opt != *' '* && $flag_options == *" $opt "* ]]; then
            ((has_inline)) && usage_error "option $opt takes no value"
        else
            usage_error "unknown option: $opt"
        fi
        case $opt in
            -h|--help) usage; exit 0 ;;
            *) set_option "$opt" "$val" ;;
        esac
        shift
    done
    (($# >= 1)) || usage_error "no program given"
    program=$1
    shift
    program_args=("$@")
}

check_timeout() {   # check_timeout SECONDS
    [[ $1 =~ ^[0-9]+(\.[0-9]+)?$ && ! $1 =~ ^0+(\.0+)?$ ]] ||
        usage_error "--timeout needs a positive number of seconds, not '$1'"
}

# check_program PATH: the program must be there, with an 8.3 name ending
# in .COM or .EXE; sets prog_dos, that name upper-cased.
check_program() {
    [[ -f $1 ]] || die "program not found: $1"
    prog_dos=$(basename -- "$1")
    if ! is_dos_name "$prog_dos" || [[ ! ${prog_dos^^} =~ \.(COM|EXE)$ ]]; then
        die "program name must be an 8.3 DOS name ending in .COM or .EXE: $prog_dos"
    fi
    prog_dos=${prog_dos^^}
}

# check_file PATH: a further file for the emulated PC must be there, with an
# 8.3 name; sets dos_name, that name upper-cased.
check_file() {
    [[ -f $1 ]] || die "file not found: $1"
    dos_name=$(basename -- "$1")
    is_dos_name "$dos_name" || die "file name is not an 8.3 DOS name: $dos_name"
    dos_name=${dos_name^^}
}

# The runner's cache, kept across runs, its own user's only: sets cache_dir.
use_cache_directory() {
    cache_dir="${TMPDIR:-/tmp}/$PROG_NAME-cache-$(id -u)"
    [[ -d $cache_dir ]] || mkdir -m 700 -- "$cache_dir" 2>/dev/null
    [[ -d $cache_dir && -O $cache_dir ]] || die "cannot use cache directory $cache_dir"
}

# The run's own directory: sets tmp, removed at the exit unless keep is 1
# (then its path is printed); an interrupt still exits through the removal.
make_session_directory() {
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/$PROG_NAME.XXXXXXXX") || die "cannot create a temporary directory"
    trap remove_session_directory EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}
remove_session_directory() {
    if ((keep)); then
        printf '%s: kept %s\n' "$PROG_NAME" "$tmp" >&2
    else
        rm -rf -- "$tmp"
    fi
}
