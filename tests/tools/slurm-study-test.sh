#!/usr/bin/env bash
# A payout study on a real one-node Slurm cluster, brought up in a fresh folder of its own:
# munged with its own key and socket, slurmctld and slurmd from a generated slurm.conf on the
# loopback address with ports of their own. submit-study --wait plays 6 runs in 3 tasks, then a
# small sweep; each merged report must be byte for byte the one-process study's. The daemons are
# stopped by their process ids, whatever happens.
#   slurm-study-test.sh BINGO-SIM SUBMIT-STUDY
# Exit 77 (skipped) when not root or without Slurm and munge: the daemons need root here.
set -euo pipefail
sim=$(realpath "$1")
submit=$(realpath "$2")

if [ "$(id -u)" -ne 0 ]; then
  echo "slurm-study-test: skipped: the one-node cluster needs root (run as root, as CI does)"
  exit 77
fi
for p in munged mungekey slurmctld slurmd sbatch scontrol; do
  if ! command -v "$p" >/dev/null; then
    echo "slurm-study-test: skipped: no $p (scripts/install-deps installs slurm-wlm and munge)"
    exit 77
  fi
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/bingo-slurm-XXXXXX")
pids=()
stop() {
  local status=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ "$status" -ne 0 ]; then
    for log in "$dir"/*.log "$dir"/study*/*.log; do
      [ -f "$log" ] && { echo "--- $log"; tail -20 "$log"; }
    done
  fi
  rm -rf "$dir"
  exit "$status"
}
trap stop EXIT
trap 'exit 1' INT TERM

# Two free ports on the loopback address, from the kernel itself.
read -r ctld_port slurmd_port < <(python3 -c '
import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*(x.getsockname()[1] for x in s))')

mkdir -p "$dir/state" "$dir/spool" "$dir/munge"
chmod 755 "$dir" "$dir/munge"  # munged wants its socket's folders open to all for reaching it
mungekey --create --keyfile="$dir/munge/munge.key"
socket="$dir/munge/munge.socket"
munged --foreground --force --socket="$socket" --key-file="$dir/munge/munge.key" \
  --pid-file="$dir/munge/munged.pid" --seed-file="$dir/munge/munged.seed" >"$dir/munged.log" 2>&1 &
pids+=($!)

cpus=$(nproc)
[ "$cpus" -gt 4 ] && cpus=4
cat >"$dir/slurm.conf" <<EOF
ClusterName=bingo-test
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SwitchType=switch/none
MpiDefault=none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SlurmdParameters=config_overrides
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
ReturnToService=2
MinJobAge=300
NodeName=bingo-node NodeAddr=127.0.0.1 NodeHostname=localhost CPUs=$cpus State=UNKNOWN
PartitionName=test Nodes=bingo-node Default=YES MaxTime=INFINITE State=UP
EOF
export SLURM_CONF="$dir/slurm.conf"

for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
slurmctld -D -i -f "$SLURM_CONF" >>"$dir/slurmctld.log" 2>&1 &
pids+=($!)
slurmd -D -N bingo-node -f "$SLURM_CONF" >>"$dir/slurmd.log" 2>&1 &
pids+=($!)
up=0
for _ in $(seq 150); do
  if sinfo -h -n bingo-node -o %t 2>/dev/null | grep -qx 'idle'; then up=1; break; fi
  sleep 0.2
done
[ "$up" -eq 1 ] || { echo "slurm-study-test: the node did not come up"; sinfo || true; exit 1; }
echo "slurm-study-test: cluster up, slurmctld on port $ctld_port, slurmd on port $slurmd_port"

# The one study, in 3 tasks over 6 runs; the report as one process makes it.
opts=(--seed 17 --runs 6 --hands 4000 --pick-bonus)
"$submit" --out "$dir/study" --tasks 3 --wait --sim "$sim" -- "${opts[@]}"
"$sim" "${opts[@]}" --report --json "$dir/one.json" --plot "$dir/one.svg" >"$dir/one.txt"
cmp "$dir/one.txt" "$dir/study/report.txt"
cmp "$dir/one.json" "$dir/study/study.json"
cmp "$dir/one.svg" "$dir/study/study.svg"
shards=("$dir/study"/shard-*.json)
[ ${#shards[@]} -eq 3 ]
echo "slurm-study-test: 3 tasks over 6 runs merged to the one-process report"

# A task submitted again alone gives the identical shard.
cp "$dir/study/shard-c0-t1.json" "$dir/t1.json"
rm "$dir/study/shard-c0-t1.json"
if (cd "$dir/study" && "$sim" merge shard-*.json --runs 6 --report >/dev/null 2>"$dir/missing.err"); then
  echo "slurm-study-test: a merge with a shard missing was not refused"; exit 1
fi
grep -q 'lacks runs 2 to 3' "$dir/missing.err"
sbatch --wait --quiet --array=1 --output="$dir/study/again.log" "$dir/study/task.sh"
cmp "$dir/t1.json" "$dir/study/shard-c0-t1.json"
echo "slurm-study-test: task 1 again alone gave the identical shard"

# A task that fails: the merge never runs, and --wait comes back with a failing status.
printf '#!/bin/sh\ncase " $* " in *" --first-run 2 "*) exit 3 ;; esac\nexec %q "$@"\n' "$sim" >"$dir/failing-sim"
chmod +x "$dir/failing-sim"
if "$submit" --out "$dir/failed" --tasks 3 --wait --sim "$dir/failing-sim" -- "${opts[@]}" 2>"$dir/failed.err"; then
  echo "slurm-study-test: a study with a failed task was reported as done"; exit 1
fi
grep -q 'the merge did not end well' "$dir/failed.err"
[ ! -e "$dir/failed/report.txt" ]
echo "slurm-study-test: a failed task left the merge undone and --wait said so"

# A small sweep: each configuration's report is its own one-process study's.
sweep='auto-extra=33,45 bet=1,3'
"$submit" --out "$dir/sweep" --tasks 2 --sweep "$sweep" --wait --sim "$sim" -- --seed 5 --runs 4 --hands 1500
expected=""
for extra in 33 45; do
  for bet in 1 3; do
    [ -n "$expected" ] && expected+=$'\n'
    expected+=$("$sim" --seed 5 --runs 4 --hands 1500 --auto-extra $extra --bet $bet --report)$'\n'
  done
done
cmp <(printf %s "$expected") "$dir/sweep/report.txt"
[ "$(wc -l <"$dir/sweep/table.csv")" -eq 5 ]
grep -q '^<svg ' "$dir/sweep/study.svg"
python3 -c 'import json, sys; assert len(json.load(open(sys.argv[1]))) == 4' "$dir/sweep/study.json"
echo "slurm-study-test: the sweep's 4 configurations merged, each to its one-process report"
