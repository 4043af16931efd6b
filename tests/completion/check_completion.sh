#!/usr/bin/env bash
# The bash completion of larder-file: it offers every option each command
# takes (as its usage and --help say) and no other, the values of the
# options that take words, and recipe files from the drive folders.
#   check_completion.sh COMPLETION LARDER_FILE
set -euo pipefail
COMPLETION=$1
LARDER_FILE=$2
WORK=$(mktemp -d "${TMPDIR:-/tmp}/larder-completion.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# What the completion offers for a command line whose last word is being
# typed, one word a line, sorted.
offered() {
  (
    cd "$WORK/here"
    # shellcheck source=/dev/null
    source "$COMPLETION"
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _larder_file
    printf '%s\n' "${COMPREPLY[@]}" | sort
  )
}
expect() {
  local want
  want=$(sort <<<"$1")
  shift
  local got
  got=$(offered "$@")
  [[ $got == "$want" ]] || fail "larder-file ${*:2}: offered [${got//$'\n'/ }], not [${want//$'\n'/ }]"
}

mkdir -p "$WORK/here/B" "$WORK/here/notes" "$WORK/drives/C" "$WORK/data/larder/D"
touch "$WORK/here/B/KITCHEN.RNA" "$WORK/here/B/quick.rna" "$WORK/here/B/KITCHEN.R" "$WORK/here/week.menu"
touch "$WORK/drives/C/SOUPS.RNA" "$WORK/data/larder/D/CAKES.RNA"
export HOME=$WORK/home XDG_DATA_HOME=$WORK/data
unset LARDER_DRIVES

# The commands, and each command's options against what it says it takes.
usage=$("$LARDER_FILE" --help)
commands=$(grep -o '^ *\(usage: \)\?larder-file [a-z]\+' <<<"$usage" | awk '{print $NF}' | sort -u)
offered_commands=$(offered larder-file "" | grep -v -- '^--' || true)
[[ $commands == "$offered_commands" ]] ||
  fail "the commands offered are [${offered_commands//$'\n'/ }], the usage says [${commands//$'\n'/ }]"
for command in $commands; do
  # The usage lines of the command, and its own --help where it has one.
  said=$(awk -v c="larder-file $command" '/larder-file /{on = index($0, c " ") > 0} on' <<<"$usage")
  if "$LARDER_FILE" "$command" --help >"$WORK/help" 2>/dev/null; then said+=$(cat "$WORK/help"); fi
  [[ $command == pack || $command == reindex ]] && said+=" --wait"
  takes=$(grep -o -- '--[a-z][a-z-]*' <<<"$said" | grep -vx -- '--help\|--version' | sort -u || true)
  gives=$(offered larder-file "$command" "--" | grep -vx -- '--help' || true)
  [[ $takes == "$gives" ]] || fail "$command: the completion offers [${gives//$'\n'/ }], the command takes [${takes//$'\n'/ }]"
done

# Values of options.
expect $'json\ntext' larder-file find --to ""
expect $'cooklang\njson\nmealmaster' larder-file export --to ""
expect $'raw\ntext' larder-file menu --printer-mode ""
expect $'name,fields\nname,ingredients\nname,instructions' larder-file find --in name,
expect $'auto\ncp437\nlatin-1\nutf-8\nwindows-1252' larder-file import --encoding ""
expect $'key-ingredient=\nkey-word=' larder-file shop --where key
expect $'as-written\nboth\nmetric\nus' larder-file pantry --units ""

# Recipe files: on the drives in the order the programs look (./B, then
# $XDG_DATA_HOME/larder/D), named as the tool takes them, and the folders
# here to go into; a file, not a recipe file, for the menu.
expect $'B/\nB/KITCHEN \nB/QUICK \n'"$WORK/data/larder/D/CAKES "$'\nnotes/' larder-file find ""
expect $'B/KITCHEN \nB/QUICK ' larder-file check B/
expect 'B/KITCHEN ' larder-file unpack B/K
expect 'week.menu' larder-file menu we
expect $'B/\nB/KITCHEN \nB/QUICK \n'"$WORK/data/larder/D/CAKES "$'\nnotes/' larder-file menu week.menu ""
# Options and their values are not operands: the set comes after them.
expect $'B/KITCHEN \nB/QUICK ' larder-file find --in name --any B/
export LARDER_DRIVES=$WORK/drives
expect "$WORK/drives/C/SOUPS "$'\nB/\nB/KITCHEN \nB/QUICK \n'"$WORK/data/larder/D/CAKES "$'\nnotes/' larder-file check ""
echo ok
