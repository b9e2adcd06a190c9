#!/usr/bin/env bash
# clang-tidy 14 (the checks of .clang-tidy) over every source file of src/, each with the compile
# command of the first build given that compiles it, the game's headers with them; the browser
# build's files with emscripten's own flags besides. All cores at once. Fails on any finding, and
# on a source file that no build given compiles, since it would go unchecked.
#
# usage: tidy.sh BUILD...   (build folders with a compile_commands.json; `cmake --preset` is enough)
set -euo pipefail
cd "$(dirname "$0")/../.."

export TIDY=${CLANG_TIDY:-clang-tidy-14}
jobs=${JOBS:-$(nproc)}
work=$(mktemp -d "${TMPDIR:-/tmp}/bc-tidy-XXXXXX")
trap 'rm -rf "$work"' EXIT
export WORK=$work

# One line a source file: its build, whether that build is emscripten's, the file.
git ls-files -- 'src/*.cpp' | python3 -c '
import json, os, sys
sources = sys.stdin.read().split()
builds = []
for build in sys.argv[1:]:
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    files = {os.path.relpath(e["file"]): e.get("command", " ".join(e.get("arguments", [])))
             for e in entries}
    builds.append((build, files))
missing = []
for source in sources:
    for build, files in builds:
        if source in files:
            web = os.path.basename(files[source].split()[0]).startswith("em")
            print(build, "web" if web else "host", source)
            break
    else:
        missing.append(source)
if missing:
    sys.exit("tidy: no build given compiles " + ", ".join(missing))
' "$@" >"$work/plan"

# Emscripten's target, sysroot and defines, which its compiler adds to every command.
webArgs=()
if grep -q ' web ' "$work/plan"; then
  for flag in $(em++ --cflags); do webArgs+=("--extra-arg-before=$flag"); done
fi
export WEB_ARGS="${webArgs[*]}"

tidyOne() {
  local build=$1 kind=$2 source=$3 extra=()
  [ "$kind" = web ] && read -ra extra <<<"$WEB_ARGS"
  "$TIDY" -p "$build" --quiet "${extra[@]}" "$source" >"$WORK/${source//\//_}.out" 2>&1 ||
    echo "$source" >>"$WORK/failed"
}
export -f tidyOne

echo "tidy: $(wc -l <"$work/plan") files, $jobs at a time"
xargs -P "$jobs" -L 1 bash -c 'tidyOne "$@"' _ <"$work/plan"

if [ -s "$work/failed" ]; then
  # A header's finding comes with every file that includes it: each finding once.
  sort "$work/failed" | while read -r source; do cat "$work/${source//\//_}.out"; done |
    grep -E ': (warning|error): ' | sed "s|^$PWD/||" | sort -u
  echo "tidy: findings in $(wc -l <"$work/failed") files" >&2
  exit 1
fi
echo "tidy: no findings"
