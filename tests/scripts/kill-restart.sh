#!/usr/bin/env bash
# The saved game survives kill -9 at any moment. Runs the game headless under the monkey (hands,
# extra balls and bonus picks come fast, and every one of them saves) on a data folder of its
# own, kills it with SIGKILL after a random time, KILLS times, and after each kill:
#   - the store passes SQLite's integrity check and holds exactly the three values of one save
#     and the kept records as that save left them:
#     the last one the killed run logged, or the one before it when the kill came between the
#     log line and the commit (with a single line, what the store held before the run; with
#     none, that alone) - never a mix of two saves, never a value of no save;
#   - the game, started again on it, reads the same credit and jackpot.
# Every save is logged (--log-saves) before it commits. Every other kill comes at a random moment;
# the others come the moment a chosen save's line is logged, in the middle of that save. The last
# line counts the kills that fell in the middle of a save (a hot journal left behind, or the last
# logged save not yet committed).
#
# usage: kill-restart.sh PROGRAM STORE_CHECK KILL_AT_SAVE [KILLS [SEED]]
set -euo pipefail

program=$1
check=$2
killAtSave=$3
kills=${4:-100}
seed=${5:-$(( (RANDOM << 15) | RANDOM ))}
RANDOM=$seed

work=$(mktemp -d "${TMPDIR:-/tmp}/bc-kill-XXXXXX")
keep=no
trap '[ "$keep" = yes ] || rm -rf "$work"' EXIT
data=$work/data
saves=$work/saves.txt
: >"$saves"
export XDG_DATA_HOME=$work/never-used  # the player's own save stays out of reach

fail() {
  echo "kill-restart: seed $seed, kill $i: $*" >&2
  echo "kill-restart: the last saves logged:" >&2
  tail -n 3 "$saves" >&2
  echo "kill-restart: what the game said, and everything else, are kept in $work" >&2
  keep=yes
  exit 1
}

midSave=0
committed=none  # what the store holds between runs
for ((i = 1; i <= kills; i++)); do
  mark=$(wc -l <"$saves")
  # Started from a subshell that waits for it, so that the shell has no word of the kill to say.
  rm -f "$work/pid"
  (
    "$program" --headless --monkey 1000000000 --seed $((seed + i)) --data-dir "$data" \
      --log-saves "$saves" >/dev/null 2>"$work/run.err" &
    echo $! >"$work/pid"
    wait $!
  ) 2>/dev/null &
  runner=$!
  until [ -s "$work/pid" ]; do sleep 0.001; done
  pid=$(cat "$work/pid")
  if ((i % 2 == 0)); then
    # The moment the line of one of its first saves is logged.
    "$killAtSave" "$pid" "$saves" $((1 + RANDOM % 40)) ||
      kill -9 "$pid" 2>/dev/null || fail "the game ended by itself: $(tail -n 2 "$work/run.err")"
  else
    # From 10 ms (still starting) to two seconds (many saves in).
    sleep "$(printf '%d.%03d' $((RANDOM % 2)) $((RANDOM % 1000)))" || true
    sleep 0.01
    kill -9 "$pid" 2>/dev/null || fail "the game ended by itself: $(tail -n 2 "$work/run.err")"
  fi
  wait "$runner" || true

  hot=no
  [ -s "$data/prefs.sqlite3-journal" ] && hot=yes
  stored=$("$check" "$data/prefs.sqlite3") || fail "the store: $stored"
  # The lines this run logged: each one's save had ended (committed, or failed and told) before
  # the next was logged, so only the last can have been cut off.
  new=$(($(wc -l <"$saves") - mark))
  last=$(tail -n 1 "$saves")
  before=$(tail -n 2 "$saves" | head -n 1)
  ((new >= 1)) || last=$committed
  ((new >= 2)) || before=$committed
  if [ "$stored" = "$last" ]; then
    [ "$hot" = yes ] && midSave=$((midSave + 1))
  elif [ "$stored" = "$before" ]; then
    midSave=$((midSave + 1))  # killed after the line was logged, before the commit
  else
    fail "the store holds \"$stored\", which is neither the last save this run logged" \
      "($new lines) nor the one before it (\"$before\")"
  fi
  committed=$stored

  if [ "$stored" != none ]; then
    # Logged too: a start may save (a free-credit wait brought back within twelve hours, as
    # the monkey's fast clock leaves the next start's clock behind).
    dump=$("$program" --headless --frames 2 --data-dir "$data" --log-saves "$saves" \
      --dump-state 2>"$work/check.err") ||
      fail "the game did not start again on the store: $(tail -n 2 "$work/check.err")"
    credit=${stored#PCREDIT=}
    credit=${credit%% *}
    jackpot=${stored##*PJACKPOT1=}
    jackpot=${jackpot%% *}
    case "$dump" in
      "credit=$credit jackpot1=$jackpot "*) ;;
      *) fail "started again, the game reads \"$dump\" from a store holding \"$stored\"" ;;
    esac
    if grep -q "damaged\|not a store of ours\|cannot" "$work/check.err"; then
      fail "started again, the game says: $(grep "damaged\|not a store of ours\|cannot" "$work/check.err")"
    fi
    committed=$("$check" "$data/prefs.sqlite3") || fail "the store after a start: $committed"
  fi
done
echo "kill-restart: seed $seed: $kills kills, $(wc -l <"$saves") saves logged, every store whole" \
  "and one save's values; $midSave kills in the middle of a save"
