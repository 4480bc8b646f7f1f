# A session on the mini DOS from the emulator's start on, as tools/bochsrun
# and tools/qemurun run and read it (source it after minidos_options.sh;
# the runner defines EMULATOR, its emulator's name, and show_log, which
# prints the tail of that emulator's own messages): the emulator under
# --timeout, the mini DOS's stream split into its channels, the session's
# status, and the outputs asked for.

readonly FRAME_BYTES=64000
readonly DAC_BYTES=768

# run_emulator NAME COMMAND...: COMMAND in $tmp under --timeout (killed
# 5 s after it was asked to stop), TZ=UTC, its exit status written to
# $tmp/NAME.status for read_emulator_status NAME, which sets rc from it.
# Redirections of the call are COMMAND's.
run_emulator() {
    local name=$1
    shift
    (
        cd "$tmp" || exit 1
        TZ=UTC timeout -k 5 "$timeout_s" "$@"
        echo $? >"$tmp/$name.status"
    )
}
read_emulator_status() {
    rc=$(cat "$tmp/$1.status" 2>/dev/null) || rc=1
}

# show_tail FILE WHAT: the last lines of the emulator's messages, indented,
# for show_log.
show_tail() {
    printf '%s: last lines of %s:\n' "$PROG_NAME" "$2" >&2
    tail -n 8 -- "$1" | sed 's/^/  /' >&2
}

# split_stream STREAM: the channels of the stream the mini DOS wrote
# (minidos.inc: 10h and a letter switch channels, 10h 10h is one 10h
# byte), from its start marker to its end, each to its file in $tmp
# (stdout.bin, stderr.bin, log.txt, report.txt, frame.bin, dac.bin;
# empty when absent).  Whatever the emulator printed around the stream is
# dropped.  Sets parsed: 0 the stream ended, 3 it never started, 4 it
# stopped short, 2 a file could not be written.
split_stream() {
    local f
    perl -e '
        my ($in, $dir) = @ARGV;
        open my $f, "<:raw", $in or exit 3;
        local $/;
        my $s = <$f>;
        my $at = index($s, "\x10S");
        exit 3 if $at < 0;
        my %file = (O => "stdout.bin", E => "stderr.bin", L => "log.txt", R => "report.txt",
                    F => "frame.bin", D => "dac.bin");
        my %out = map { $_ => "" } keys %file;
        my ($channel, $ended) = ("S", 0);
        for my $part (split /(\x10.)/s, substr($s, $at + 2)) {
            if ($part =~ /^\x10(.)$/s) {
                my $c = $1;
                if ($c eq "\x10") { $out{$channel} .= $c }
                elsif ($c eq "Z") { $ended = 1; last }
                else { $channel = $c }
            } elsif (exists $file{$channel}) {
                $out{$channel} .= $part;
            }
        }
        for my $c (keys %file) {
            open my $o, ">:raw", "$dir/$file{$c}" or exit 2;
            print $o $out{$c};
        }
        exit($ended ? 0 : 4);
    ' "$1" "$tmp"
    parsed=$?
    for f in stdout.bin stderr.bin log.txt report.txt frame.bin dac.bin; do
        [[ -f $tmp/$f ]] || : >"$tmp/$f"
    done
}

# Each step's report starts with its status: the first that is not 0 is
# the session's, else 0; sets status, empty unless every step's is known.
read_session_status() {
    local statuses s
    statuses=($(sed -n 's/^status \([0-9]\{1,3\}\)$/\1/p' "$tmp/report.txt"))
    status=""
    if ((${#statuses[@]} == steps)); then
        status=0
        for s in "${statuses[@]}"; do
            ((s != 0)) && { status=$s; break; }
        done
    fi
}

emit() {   # emit FILE DESTINATION_OPTION FD
    if [[ -n $2 ]]; then
        cp -- "$tmp/$1" "$2" || die "cannot write $2"
    else
        cat -- "$tmp/$1" >&"$3"
    fi
}
# What the programs wrote, handed back however the session ends: their
# output, and the files --take names from the floppy (fat12.pl), each
# that is not there said in one line (take_failed=1).
take_failed=0
emit_program_output() {
    local name
    emit stdout.bin "$out_stdout" 1
    emit stderr.bin "$out_stderr" 2
    emit log.txt "$out_log" 2
    if [[ -n $out_floppy ]]; then
        cp -- "$tmp/floppy.img" "$out_floppy" || die "cannot write $out_floppy"
    fi
    for name in "${take_names[@]}"; do
        perl "$MINIDOS_TREE_DIR/tools/dos/fat12.pl" take "$tmp/floppy.img" "$name" "$out_dir/${name^^}"
        case $? in
            0) ;;
            2) printf '%s: the session left no A:\%s to take\n' "$PROG_NAME" "${name^^}" >&2
               take_failed=1 ;;
            *) die "cannot take A:\\${name^^} from the floppy" ;;
        esac
    done
}

# exit_if_timed_out RC: RC, the status of run_emulator's timeout, says
# whether the emulator was stopped (124) or killed (137).
exit_if_timed_out() {
    (($1 == 124 || $1 == 137)) || return 0
    emit_program_output
    printf '%s: %s did not finish within %s s\n' "$PROG_NAME" "$EMULATOR" "$timeout_s" >&2
    show_log
    exit "$EXIT_TIMEOUT"
}

# exit_if_stopped_short RC REASON SHUT_DOWN: unless the stream ended with
# every program's status (and SHUT_DOWN, 1 when the emulator ended the way
# the mini DOS ends it), says in one line how far the session got and why
# it stopped: REASON, the emulator's own (a panic, a triple fault), when
# there is one, else the mini DOS's log when it refused to run a program,
# else the emulator's exit status RC.
exit_if_stopped_short() {
    local rc=$1 reason=$2 shut_down=$3 when="before the program exited"
    ((parsed == 0 && shut_down)) && [[ -n $status ]] && return 0
    emit_program_output
    ((parsed == 3)) && when="before the mini DOS started"
    if [[ -n $reason ]]; then
        printf '%s: %s stopped %s: %s\n' "$PROG_NAME" "$EMULATOR" "$when" "$reason" >&2
    elif ((parsed == 0 && shut_down)); then
        printf '%s: the mini DOS could not run the program: %s\n' "$PROG_NAME" \
            "$(tail -n 1 "$tmp/log.txt")" >&2
        exit "$EXIT_FAILURE"
    else
        printf '%s: %s stopped %s (exit status %d)\n' "$PROG_NAME" "$EMULATOR" "$when" "$rc" >&2
    fi
    show_log
    exit "$EXIT_FAILURE"
}

# The frame and the DAC, when asked for, checked for their sizes.
hand_back_dumps() {
    if [[ -n $out_frame ]]; then
        [[ $(stat -c %s -- "$tmp/frame.bin") == "$FRAME_BYTES" ]] || die "the frame dump has the wrong size"
        cp -- "$tmp/frame.bin" "$out_frame" || die "cannot write $out_frame"
    fi
    if [[ -n $out_dac ]]; then
        [[ $(stat -c %s -- "$tmp/dac.bin") == "$DAC_BYTES" ]] || die "the DAC dump has the wrong size"
        cp -- "$tmp/dac.bin" "$out_dac" || die "cannot write $out_dac"
    fi
}

# The report, the programs' output and the status: the session's last
# word, exiting with its status.
hand_back_results() {
    if [[ -n $out_report ]]; then
        cp -- "$tmp/report.txt" "$out_report" || die "cannot write $out_report"
    fi
    emit_program_output
    if [[ -n $out_status ]]; then
        printf '%d\n' "$status" >"$out_status" || die "cannot write $out_status"
    fi
    ((take_failed)) && exit "$EXIT_FAILURE"
    exit "$status"
}
