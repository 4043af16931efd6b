#!/usr/bin/env bash
# The layer check must refuse a platform source that includes a feature's
# header, larder-file's set commands reaching into its import (a folder
# inside another), and a circle of link lines.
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

mkdir -p "$tree/tools/set" "$tree/tools/import"
printf '#include "tools/set/file_set.h"\n' >"$tree/tools/import/imported.cpp"
bash "$check" "$tree" "$layers" >/dev/null
printf '#include "tools/import/imported.h"\n' >"$tree/tools/set/pack.cpp"
if bash "$check" "$tree" "$layers" 2>"$tree/err"; then
  echo "the set commands including an import passed the check" >&2
  exit 1
fi
grep -q 'tools/set/pack.cpp: includes tools/import/imported.h, but tools/set does not link tools/import' "$tree/err"
rm "$tree/tools/set/pack.cpp"

printf 'platform: search\nsearch: platform\n' >"$tree/circle.txt"
if bash "$check" "$tree" "$tree/circle.txt" 2>/dev/null; then
  echo "a circle of link lines passed the check" >&2
  exit 1
fi
echo "the layer check refuses upward includes and circles"
