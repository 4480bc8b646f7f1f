# What tools/dosrun and tools/bochsrun share (source it after setting
# PROG_NAME and EXIT_FAILURE): their one-line errors and the checks of
# their arguments.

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
