#!/usr/bin/env bash
# Runs TIMES once for each zone of time_zones.txt: directly, with TZ in
# the environment, on the simulated PC; in one DOSBox session, each run
# after a SET TZ=, in the DOS builds.  Its standard output, CR LF read as
# LF, goes to standard output.
#   time_zones.sh ZONES PROGRAM [DOSRUN]
set -u
zones=$1 program=$2 dosrun=${3:-}
mapfile -t list <"$zones"
if [[ -z $dosrun ]]; then
    for zone in "${list[@]}"; do
        if [[ $zone == unset ]]; then
            env -u TZ TZ=UTC0 "$program"
        else
            TZ=$zone "$program"
        fi
    done
    exit
fi
name=$(basename "$program")
steps=()
for zone in "${list[@]:1}"; do steps+=(--after "SET TZ=$zone" --after "$name"); done
"$dosrun" --timeout 60 "${steps[@]}" "$program" | tr -d '\r'
