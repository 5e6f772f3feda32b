#!/usr/bin/env bash
# Runs the random-input driver as test.sh does, beside the fuzzers:
#
#   scripts/run-random-input.sh <random_input program> <output folder>
#
# Every window kind gets RANDOM_INPUT_EVENTS random events (2000 by default) from the seed
# RANDOM_INPUT_SEED (a fixed one by default, so that a run repeats; set another to explore).
# The kinds run RANDOM_INPUT_JOBS at a time (3 by default: beside the fuzzers, more would only
# share their processors), each driver being single-threaded. Each kind prints one summary
# line with its events a second, in the kinds' order whatever order they end in; a failure
# prints the seed, the shortest event list that still fails and the end of its log, keeps the
# driver's whole output in the output folder, and the script ends non-zero once every kind has
# run.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <random_input program> <output folder>" >&2
  exit 2
fi
driver=$1 out=$2
events=${RANDOM_INPUT_EVENTS:-2000}
seed=${RANDOM_INPUT_SEED:-4401}
mkdir -p "$out"

jobs=${RANDOM_INPUT_JOBS:-3}
kinds=(threaded doubleface twill twist brocade lettered font browser dialogs)

# Each kind's driver leaves its exit status beside its log, so that the results can be read
# in order once all have ended.
drive() {
  local kind=$1
  local log="$out/random_input_$kind.log"
  local code=0
  "$driver" --kind "$kind" --seed "$seed" --events "$events" > "$log" 2>&1 || code=$?
  echo "$code" > "$log.status"
}

running=0
for kind in "${kinds[@]}"; do
  rm -f "$out/random_input_$kind.log.status"
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  drive "$kind" &
  running=$((running + 1))
done
wait

status=0
for kind in "${kinds[@]}"; do
  log="$out/random_input_$kind.log"
  if [ "$(cat "$log.status" 2>/dev/null)" = 0 ]; then
    cat "$log"
  else
    cat "$log" >&2
    echo "RANDOM INPUT FAILURE ($kind): see $log" >&2
    status=1
  fi
done
exit "$status"
