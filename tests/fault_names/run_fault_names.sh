#!/usr/bin/env bash
# One session of FNAMES16.COM or FNAMES32.EXE (fault_cases.c), one run per
# case, on DOSBox or Bochs:
#   run_fault_names.sh dosbox|bochs PROGRAM CASE...
# Each case's report is its usual first line, then "  at NAME+0x..." (or
# "  from" for abort and assert, whose place is a call) naming the function
# the fault was planted in, then its caller (main, or the recursion itself
# for a stack overflow); the address of the "at" line is the first line's
# CS:EIP.  tools/symbolize PROGRAM.elf maps the divide error's report to
# the divide's line of fault_cases.c.  On DOSBox, whose console takes
# standard error, the program sends it to the end of FNERR.TXT, typed last.
set -u
machine=$1 program=$2
shift 2
cases=("$@")
required_tools=(addr2line python3)
[[ $machine == bochs ]] && required_tools+=(bochs perl) || required_tools+=(dosbox)
checks_name=fault-names
source "$(dirname "$0")/../dos/checks.sh"
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$program")
name=${name%.*}

# What each case's report holds: its first line (an extended regular
# expression; NAME is the program's), the function it names first, then
# the next one.
declare -A first named next
hex='[0-9A-F]'
if [[ $name == *16 ]]; then
    at="at ${hex}{4}:${hex}{4}"
    first[divide]="^NAME: CPU exception 00h \(divide error\) $at\$"
    first[invalid]="^NAME: CPU exception 06h \(invalid opcode\) $at\$"
    first[stack]='^NAME: stack overflow$'
else
    at="at ${hex}{4}:${hex}{8}"
    first[null]="^CPU exception 0Dh \(general protection\) $at, error code 0000\$"
    first[selector]="^CPU exception 0Dh \(general protection\) $at, error code FFF8\$"
    first[divide]="^CPU exception 00h \(divide error\) $at, error code 0000\$"
    first[invalid]="^CPU exception 06h \(invalid opcode\) $at, error code 0000\$"
    first[stack]="^stack overflow: CPU exception 0[CD]h \([a-z ]+\) $at\$"
fi
first[abort]='^NAME: abnormal program termination$'
first[assert]="^NAME: .*fault_cases\\.c:[0-9]+: check_the_sum: Assertion \`one \\+ 1 == 1' failed\\.\$"
first[handler]=${first[divide]}
first[member]=${first[invalid]}
named=([null]="at write_through_null" [selector]="at load_a_bad_selector" [divide]="at divide_by_zero"
       [handler]="at divide_after_a_handler" [member]="at shapes::square::scaled"
       [invalid]="at run_an_invalid_opcode" [stack]="recurse_for_ever" [abort]="from give_up"
       [assert]="from check_the_sum")
next=([null]=main [selector]=main [divide]=main [handler]=main [invalid]=main [member]=run_a_member_function [stack]=recurse_for_ever [abort]=main
      [assert]=main)

steps=()
for case in "${cases[@]:1}"; do
    if [[ $machine == bochs ]]; then
        steps+=(--after "$name.${program##*.} $case")
    else
        steps+=(--after "$name $case FNERR.TXT")
    fi
done
if [[ $machine == bochs ]]; then
    runner=$bochsrun
    session --stderr "$work/reports" "${steps[@]}" "$program" "${cases[0]}"
else
    session "${steps[@]}" --after "type FNERR.TXT" "$program" "${cases[0]}" FNERR.TXT
    grep -v '^case ' "$work/out" >"$work/reports"
fi
tr -d '\r' <"$work/reports" >"$work/lines"

# The report of a case: its first line and the indented lines under it (a
# failed assert's first two lines, the second abort's), the first such
# block that names the case's function.
report_of() {
    FIRST=${first[$1]//NAME/$name} NAMED="${named[$1]}+0x" awk '
        function flush() {
            if (!done && head ~ ENVIRON["FIRST"] && index(block, ENVIRON["NAMED"])) { printf "%s", block; done = 1 }
        }
        /^ / { block = block $0 "\n"; next }
        / abnormal program termination$/ && head ~ /Assertion/ && block !~ /\n./ { block = block $0 "\n"; next }
        { flush(); head = $0; block = $0 "\n" }
        END { flush() }' "$work/lines"
}
names_in_order() {  # CASE: the named function's line, then the next one's
    local report=$1 lines
    mapfile -t lines < <(tail -n +2 "$report")
    ((${#lines[@]} >= 2)) || return 1
    local i
    for ((i = 0; i + 1 < ${#lines[@]}; i++)); do
        [[ ${lines[i]} == *"${named[$2]}+0x"* ]] || continue
        [[ ${lines[i + 1]} == "  from ${next[$2]}+0x"* ]] && return 0
    done
    return 1
}
at_the_fault() {  # the "at" line's address is the first line's EIP
    local eip
    eip=$(sed -n '1s/.* at [0-9A-F]\{4\}:\([0-9A-F]*\).*/\1/p' "$1")
    [[ -n $eip ]] && sed -n 2p "$1" | grep -q " \[$eip\]\$"
}

for case in "${cases[@]}"; do
    report_of "$case" >"$work/$case.txt"
    check "$case: the report's first line, naming ${named[$case]#* }" test -s "$work/$case.txt"
    check "$case: ${named[$case]#* } then ${next[$case]}" names_in_order "$work/$case.txt" "$case"
    [[ ${named[$case]} == at* && $case != stack ]] &&
        check "$case: the name's address is the faulting CS:EIP's" at_the_fault "$work/$case.txt"
done
if [[ " ${cases[*]} " == *" divide "* ]]; then
    divide_line=$(grep -n 'return dividend / zero;' "$here/fault_cases.c" | cut -d: -f1)
    "$dos_tests_root/tools/symbolize" "$program.elf" "$work/divide.txt" >"$work/symbolized"
    check "symbolize: the divide error at fault_cases.c:$divide_line" \
        bash -c 'sed -n 2p "$1" | grep -q "fault_cases\.c:$2\$"' _ "$work/symbolized" "$divide_line"
    check "symbolize: main's call of it in fault_cases.c" \
        bash -c 'sed -n 3p "$1" | grep -q "from main+.*fault_cases\.c:[0-9]*\$"' _ "$work/symbolized"
fi
check "$name: nothing went on past a fault" bash -c '! grep -q "no fault" "$1"' _ "$work/out"
finish
