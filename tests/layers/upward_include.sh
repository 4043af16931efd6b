#!/usr/bin/env bash
# The layer check must refuse a platform source that includes a feature's
# header, and a circle of link lines.
set -euo pipefail
check=$1
layers=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/platform" "$tree/search"
printf '#include "search/search.h"\n' >"$tree/platform/console.cpp"
printf '#include "platform/console.h"\n' >"$tree/search/walk.cpp"
if bash "$check" "$tree" "$layers" 2>"$tree/err"; then
  echo "an upward include passed the check" >&2
  exit 1
fi
grep -q 'platform/console.cpp: includes search/search.h, but platform does not link search' "$tree/err"

rm "$tree/platform/console.cpp"
bash "$check" "$tree" "$layers" >/dev/null

printf 'platform: search\nsearch: platform\n' >"$tree/circle.txt"
if bash "$check" "$tree" "$tree/circle.txt" 2>/dev/null; then
  echo "a circle of link lines passed the check" >&2
  exit 1
fi
echo "the layer check refuses upward includes and circles"
