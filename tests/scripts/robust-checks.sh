#!/usr/bin/env bash
# The long robustness runs, beyond what every test run does:
#   - the monkey for STEPS steps of the program built with AddressSanitizer and
#     UndefinedBehaviorSanitizer, as two runs of half as many steps side by side (one a core),
#     each from a seed of its own, told first so that a failure can be played again;
#   - KILLS kill -9 restarts of the optimised program (tests/scripts/kill-restart.sh), of the
#     release build or the ci one.
#
# usage: robust-checks.sh SANITIZED_BUILD OPTIMISED_BUILD STEPS KILLS
set -euo pipefail

sanitized=$1
optimised=$2
steps=$3
kills=$4
here=$(dirname "$0")

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
program=$sanitized/src/app/bingo-cascade
half=$((steps / 2))
log=$(mktemp -d "${TMPDIR:-/tmp}/bc-monkey-XXXXXX")
trap 'rm -rf "$log"' EXIT
pids=()
for run in 1 2; do
  seed=$(( (RANDOM << 30) | (RANDOM << 15) | RANDOM ))
  echo "robust-checks: monkey $run: $half steps, seed $seed"
  XDG_DATA_HOME=$log/data "$program" --headless --monkey "$half" --seed "$seed" \
    >"$log/$run.out" 2>"$log/$run.err" &
  pids+=($!)
done
failed=0
for run in 1 2; do
  if wait "${pids[$((run - 1))]}"; then
    grep '^monkey: ' "$log/$run.err"
  else
    echo "robust-checks: monkey $run failed:" >&2
    grep -E '^monkey: |ERROR|runtime error|SUMMARY' "$log/$run.err" >&2 || tail -n 20 "$log/$run.err" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1

"$here/kill-restart.sh" "$optimised/src/app/bingo-cascade" "$optimised/tests/robust/store-check" \
  "$optimised/tests/robust/kill-at-save" "$kills"
