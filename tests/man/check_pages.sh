# The manual pages format without a single warning, say what the programs
# say, and the complete example of the text source packs.
#   check_pages.sh MAN_DIR LARDER LARDER_FILE
set -euo pipefail
MAN_DIR=$1
LARDER=$2
LARDER_FILE=$3
WORK=$(mktemp -d "${TMPDIR:-/tmp}/larder-man.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for page in larder.1 larder-lite.1 larder-file.1 larder-recipes.5 larder-kitchen.5; do
  [[ -f $MAN_DIR/$page ]] || fail "$page is missing"
  groff -ww -z -b -man -Tutf8 "$MAN_DIR/$page" 2>"$WORK/warnings" || fail "groff failed on $page"
  [[ ! -s $WORK/warnings ]] || fail "$page: $(cat "$WORK/warnings")"
  # The formatter man runs is set up the same way; its warnings count too.
  MANWIDTH=80 man --warnings -l "$MAN_DIR/$page" >"$WORK/$page.txt" 2>"$WORK/warnings" </dev/null ||
    fail "man -l failed on $page"
  [[ ! -s $WORK/warnings ]] || fail "man -l $page: $(cat "$WORK/warnings")"
  if grep -n '.\{81\}' "$WORK/$page.txt" >"$WORK/long"; then fail "$page has lines over 80 columns: $(cat "$WORK/long")"; fi
done

# Every option of the usage is in the page.
for option in --drive --program-disk --printer --help --version; do
  "$LARDER" --help | grep -q -- "$option" || fail "larder --help lacks $option"
  grep -q -- "${option//-/\\\\-}" "$MAN_DIR/larder.1" || fail "larder.1 lacks $option"
done
for command in pack unpack check reindex shop show; do
  grep -q "^\.BI\? $command\b\|^\.B larder\\\\-file $command" "$MAN_DIR/larder-file.1" ||
    fail "larder-file.1 lacks $command"
done

# The example, taken from the formatted page, is a source that packs.
groff -man -Tascii "$MAN_DIR/larder-recipes.5" 2>/dev/null | col -bx |
  sed -n '/^EXAMPLE/,/^SEE ALSO/p' | sed '1,3d;$d' >"$WORK/example.indented"
indent=$(grep -m1 -o '^ *#' "$WORK/example.indented" | tr -d '#' | wc -c)
cut -c "$indent"- "$WORK/example.indented" | sed 's/ *$//' |
  awk '{ line[NR] = $0 } NF { last = NR } END { for (i = 1; i <= last; i++) print line[i] }' >"$WORK/example.txt"
grep -q '^recipe: 1$' "$WORK/example.txt" || fail "no example found: $(cat "$WORK/example.txt")"
mkdir "$WORK/B"
"$LARDER_FILE" pack "$WORK/example.txt" "$WORK/B/SUPPERS" || fail "the example does not pack"
[[ $("$LARDER_FILE" check "$WORK/B/SUPPERS") == "OK: 1 recipes" ]] || fail "the example does not check"
"$LARDER_FILE" unpack "$WORK/B/SUPPERS" | diff - <(grep -v '^#' "$WORK/example.txt" | sed '/./,$!d') >/dev/null ||
  fail "the example is not in the canonical form"
echo ok
