#!/usr/bin/env bash
# Every ctest entry must carry a TIMEOUT, so no test can hang a run.
#   scripts/check_timeouts.sh BUILD_DIR
set -euo pipefail
cd "$1"
missing=$(ctest --show-only=json-v1 | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
for t in tests:
    if not any(p["name"] == "TIMEOUT" for p in t.get("properties", [])):
        print(t["name"])
')
if [ -n "$missing" ]; then
  echo "ctest entries without a TIMEOUT:" >&2
  echo "$missing" >&2
  exit 1
fi
echo "every ctest entry has a TIMEOUT"
