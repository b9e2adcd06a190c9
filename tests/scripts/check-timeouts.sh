#!/usr/bin/env bash
# Every ctest test of the given presets has a time-out, so that a hang fails in minutes instead of
# holding CI until its own limit. Run after the build: the GoogleTest cases are found then.
#
# usage: check-timeouts.sh PRESET...
set -euo pipefail
cd "$(dirname "$0")/../.."

for preset in "$@"; do
  ctest --preset "$preset" --show-only=json-v1 | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
bare = [t["name"] for t in tests
        if not any(p["name"] == "TIMEOUT" and float(p["value"]) > 0 for p in t.get("properties", []))]
for name in bare:
    why = " (its program is not built)" if name.endswith("_NOT_BUILT") else ""
    print(f"check-timeouts: {sys.argv[1]}: {name} has no time-out{why}", file=sys.stderr)
if not tests or bare:
    sys.exit(1 if bare else f"check-timeouts: {sys.argv[1]}: no tests found")
print(f"check-timeouts: {sys.argv[1]}: all {len(tests)} tests have a time-out")
' "$preset"
done
