#!/usr/bin/env bash
# Runs every fuzz target for a fixed time from seeds made of the project's
# fixtures, and prints the executions each ran.
#   fuzz/run.sh BUILD_DIR SECONDS
# A crash, hang, leak or sanitizer report fails the run; its input is kept
# in BUILD_DIR/fuzz-out/crashes for the regression tests.
set -euo pipefail
build=$1
seconds=$2
src=$(cd "$(dirname "$0")/.." && pwd)
out=$build/fuzz-out
seeds=$out/seeds
rm -rf "$seeds"
mkdir -p "$seeds" "$out/crashes" "$out/logs"
tool=$build/tools/larder-file
sep='|@@|'

# Every fixture source packed, next to the sample disk the build packed.
sets=()
for txt in "$src"/tests/fixtures/*.txt; do
  name=$(basename "$txt" .txt)
  [ "$name" = CMakeLists ] && continue
  upper=${name^^}
  mkdir -p "$seeds/packed/$name"
  "$tool" pack "$txt" "$seeds/packed/$name/$upper" 2>/dev/null
  sets+=("$seeds/packed/$name/$upper")
done
for rna in "$build"/data/disk/*.RNA; do sets+=("${rna%.RNA}"); done

mkdir -p "$seeds"/{header,file_set,check_reindex,round_trip,source,text_reader,keys,quantity,viewers,journal,import_mealmaster,import_cooklang,import_json,fit,find,menu,export_round_trip}
for set in "${sets[@]}"; do
  base=$(basename "$set")
  cp "$set.RNA" "$seeds/header/$base"
  cp "$set.RNA" "$seeds/text_reader/$base.RNA"
  for target in file_set check_reindex round_trip; do
    {
      cat "$set.RNA"; printf '%s' "$sep"; cat "$set.R"; printf '%s' "$sep"
      [ -f "$set.RA" ] && cat "$set.RA"; printf '%s' "$sep"
      cat "$set.RPO"; printf '%s' "$sep"; cat "$set.RAV"
    } >"$seeds/$target/$base"
  done
  # Find: words of the recipes' own text, a phrase and a case, then the set.
  printf 'soup\nOLIVE oil\ne\n%s' "$sep" | cat - "$seeds/file_set/$base" >"$seeds/find/$base"
done
for txt in "$src"/tests/fixtures/*.txt "$src"/data/disk/*.txt; do
  [ "$(basename "$txt")" = CMakeLists.txt ] || cp "$txt" "$seeds/source/"
done
for f in "$src"/data/program/TU1.R* "$src"/data/disk/*.R[0-9]*; do cp "$f" "$seeds/text_reader/"; done
# Viewers: keys (the first byte picks the viewer), then the menu and
# subject files of the program disk or the sample disk.
for kind in program disk; do
  if [ $kind = program ]; then dir=$src/data/program; base=TU1; pick='0'; else dir=$src/data/disk; base=KITCHEN; pick='1'; fi
  for keys in '1FFPFM2FM' '2PPFFFFM9' '3M1M4'; do
    {
      printf '%s%s\r' "$pick" "$keys"; printf '%s' "$sep"; cat "$dir/$base.R0"
      for k in 1 2 3; do printf '%s' "$sep"; [ -f "$dir/$base.R$k" ] && cat "$dir/$base.R$k"; done
    } >"$seeds/viewers/$kind-$keys"
  done
done
# Keys: a pause byte, then what a terminal sends.
printf '\x01abc\x41\x1b[A\x41\x1bOP\x05\x1b\x02\xc3\xa9' >"$seeds/keys/mixed"
printf '\x40\x1b[1;5C\x40\x1b[3~\x40\x1b[24~' >"$seeds/keys/csi"
# Quantities: old and new servings (4 and 8, as floats), then a fixture's line.
k=0
grep -h '^ingredient: ' "$src"/tests/fixtures/[a-z]*.txt | cut -c13- | sort -u | head -200 | while IFS= read -r line; do
  k=$((k + 1))
  { printf '\x00\x00\x80\x40\x00\x00\x00\x41'; printf '%s' "$line"; } >"$seeds/quantity/$k"
done

# Journals: the kept cases (a whole save's journal and a replacement's
# before a packed set), and a void one before every packed set, each after
# the target's mode byte.
cp "$src"/tests/fuzz_cases/journal/* "$seeds/journal/"
for set in "${sets[@]}"; do
  {
    printf '\1\0\0\0\0\0\0\0\0'; printf '%s' "$sep"
    cat "$set.RNA"; printf '%s' "$sep"; cat "$set.R"; printf '%s' "$sep"
    [ -f "$set.RA" ] && cat "$set.RA"; printf '%s' "$sep"
    cat "$set.RPO"; printf '%s' "$sep"; cat "$set.RAV"
  } >"$seeds/journal/void-$(basename "$set")"
done

# Imports: the fixture collections, each behind an
# encoding byte (0 auto, 1 UTF-8, 2 CP437, 3 Latin-1, 4 Windows-1252), and
# the kept cases.
for f in "$src"/tests/fixtures/import/*; do
  [ -f "$f" ] || continue
  case "$f" in
    *.cook) target=import_cooklang ;;
    *.json|*.html) target=import_json ;;
    *) target=import_mealmaster ;;
  esac
  for e in 0 2 4; do { printf "\\x0$e"; cat "$f"; } >"$seeds/$target/$e-$(basename "$f")"; done
done
for target in import_mealmaster import_cooklang import_json fit; do
  [ -d "$src/tests/fuzz_cases/$target" ] && cp "$src/tests/fuzz_cases/$target"/* "$seeds/$target/"
done
printf 'Chicken \xc5\x93 Pie\x1eMain dish,Dinner\x1eItalian\x1e4 pies\x1eAda\nBo\x1eDATE: 1994\x1e3=FRIED\n13=x\x1e1 1/2\x1flb\x1fChicken thighs, boned and cut into pieces\n\x1f\x1fFor the pastry\x1fh\x1eSimmer.\n\nBake.\x1e90' >"$seeds/fit/pie"

# Import, export, import: a byte for the format (0 MealMaster, 1 Cooklang,
# 2 JSON; 4 more for the short layout), then the text: the import
# fixtures, and each packed set exported in every format.
for f in "$src"/tests/fixtures/import/*; do
  case $f in *.cook) pick='\x01' ;; *.json | *.html) pick='\x02' ;; *) pick='\x00' ;; esac
  { printf "$pick"; cat "$f"; } >"$seeds/export_round_trip/$(basename "$f")"
  { printf '\x04'; cat "$f"; } >"$seeds/export_round_trip/short-$(basename "$f")"
done
for set in "${sets[@]}"; do
  base=$(basename "$set")
  { printf '\x00'; "$tool" export --to mealmaster "$set" 2>/dev/null; } >"$seeds/export_round_trip/$base.mmf"
  { printf '\x02'; "$tool" export --to json "$set" 2>/dev/null; } >"$seeds/export_round_trip/$base.json"
  "$tool" export --to cooklang "$set" "$out/cook-$base" >/dev/null 2>&1
  for cook in "$out/cook-$base"/*.cook; do
    [ -f "$cook" ] && { printf '\x01'; cat "$cook"; } >"$seeds/export_round_trip/$base-$(basename "$cook")"
  done
  rm -rf "$out/cook-$base"
done

status=0
# Menus: the examples of the manual page and the README.
printf '# a week\n2027-01-04 BREAKFAST "Buttermilk pancakes" 2\n2027-01-04 DINNER 14 6 # two\n2027-01-05 LUNCH "MISO SOUP"\n2027-01-07 DINNER 8\n2027-01-10 SUPPER 53 8\n' >"$seeds/menu/week"
printf '2027-02-30 DINNER 1\n2027-01-04 LUNCH "corn muffins"\n2027-01-04 X 99999\n' >"$seeds/menu/bad"

printf '%-18s %14s  %s\n' target executions result
for target in header file_set check_reindex round_trip source text_reader keys quantity viewers journal \
    import_mealmaster import_cooklang import_json fit find menu export_round_trip; do
  corpus=$out/corpus/$target
  mkdir -p "$corpus"
  log=$out/logs/$target.log
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      -print_final_stats=1 -artifact_prefix="$out/crashes/$target-" "$corpus" "$seeds/$target" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (see $log)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  printf '%-18s %14s  %s\n' "$target" "${runs:-?}" "$result"
done
exit $status
