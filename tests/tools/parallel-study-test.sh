#!/usr/bin/env bash
# A payout study without a cluster: GNU parallel plays its shards, four at a time, as the README
# shows for several machines (there with --sshlogin), and bingo-sim merge pools them into the
# one-process study's report, JSON and plot, byte for byte.
#   parallel-study-test.sh BINGO-SIM
# Exit 77 (skipped) without GNU parallel.
set -euo pipefail
sim=$(realpath "$1")
if ! command -v parallel >/dev/null; then
  echo "parallel-study-test: skipped: no GNU parallel (scripts/install-deps installs it)"
  exit 77
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/bingo-parallel-XXXXXX")
trap 'rm -rf "$dir"' EXIT

opts=(--seed 9 --hands 2500 --auto-extra 39)
# Eight shards of one run and one of two: runs 0 to 9.
{ seq 0 7; } | parallel --will-cite -j4 "$sim" "${opts[@]}" --first-run {} --runs 1 \
  --json "$dir/shard-{}.json" ">/dev/null"
"$sim" "${opts[@]}" --first-run 8 --runs 2 --json "$dir/shard-8.json" >/dev/null
"$sim" merge "$dir"/shard-*.json --report --json "$dir/merged.json" --plot "$dir/merged.svg" \
  >"$dir/merged.txt"
"$sim" "${opts[@]}" --runs 10 --report --json "$dir/one.json" --plot "$dir/one.svg" >"$dir/one.txt"
cmp "$dir/one.txt" "$dir/merged.txt"
cmp "$dir/one.json" "$dir/merged.json"
cmp "$dir/one.svg" "$dir/merged.svg"
echo "parallel-study-test: 9 shards played by parallel -j4 merged to the one-process study"
