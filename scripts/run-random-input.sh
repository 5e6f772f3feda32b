#!/usr/bin/env bash
# Runs the random-input driver as test.sh does, beside the fuzzers:
#
#   scripts/run-random-input.sh <random_input program> <output folder>
#
# Every window kind, one after the other, gets RANDOM_INPUT_EVENTS random events (2000 by
# default) from the seed RANDOM_INPUT_SEED (a fixed one by default, so that a run repeats;
# set another to explore). Each kind prints one summary line with its events a second; a
# failure prints the seed, the shortest event list that still fails and the end of its log,
# keeps the driver's whole output in the output folder, and the script ends non-zero once
# every kind has run.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <random_input program> <output folder>" >&2
  exit 2
fi
driver=$1 out=$2
events=${RANDOM_INPUT_EVENTS:-2000}
seed=${RANDOM_INPUT_SEED:-4401}
mkdir -p "$out"

status=0
for kind in threaded doubleface twill twist brocade lettered font browser dialogs; do
  log="$out/random_input_$kind.log"
  if "$driver" --kind "$kind" --seed "$seed" --events "$events" > "$log" 2>&1; then
    cat "$log"
  else
    cat "$log" >&2
    echo "RANDOM INPUT FAILURE ($kind): see $log" >&2
    status=1
  fi
done
exit "$status"
