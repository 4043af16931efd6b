# A bad option is reported on stderr with the usage and exit status 2,
# without a terminal (none is opened); --help and --version answer on
# stdout.
set -uo pipefail
LARDER=$1
LARDER_LITE=$2
WORK=$(mktemp -d "${TMPDIR:-/tmp}/larder-e2e.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

expect_bad() {
  local program=$1 reason=$2
  shift 2
  "$program" "$@" </dev/null >"$WORK/out" 2>"$WORK/err"
  local status=$?
  [[ $status -eq 2 ]] || fail "$* exited $status, not 2"
  [[ ! -s $WORK/out ]] || fail "$* wrote to stdout"
  local name
  name=$(basename "$program")
  [[ $(sed -n 1p "$WORK/err") == "$name: $reason" ]] || fail "$*: reason was '$(sed -n 1p "$WORK/err")'"
  [[ $(sed -n 2p "$WORK/err") == "usage: $name [--drive X=DIR]... [--program-disk DIR] [--printer DEST]" ]] ||
    fail "$*: no usage line"
}

expect_bad "$LARDER" "unknown option '--bogus'" --bogus
expect_bad "$LARDER" "--drive wants X=DIR with a drive letter A-Z, not '1=disk'" --drive 1=disk
expect_bad "$LARDER" "--drive needs X=DIR" --drive
expect_bad "$LARDER" "--drive B= names no directory" --drive B=
expect_bad "$LARDER_LITE" "unexpected argument 'KITCHEN'" KITCHEN

"$LARDER" --help </dev/null >"$WORK/out" 2>"$WORK/err" || fail "--help failed"
grep -q '^usage: larder ' "$WORK/out" || fail "--help shows no usage"
grep -q 'printer.txt' "$WORK/out" || fail "--help shows no printer default"
"$LARDER" --version </dev/null >"$WORK/out" || fail "--version failed"
grep -Eq '^larder [0-9]+\.[0-9]+\.[0-9]+$' "$WORK/out" || fail "--version printed '$(cat "$WORK/out")'"
echo "ok"
