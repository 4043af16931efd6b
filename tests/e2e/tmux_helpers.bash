# Shared by the end-to-end scripts: a private tmux server with one 80x24
# pane running a plain shell, and polling helpers that wait for text
# instead of sleeping a fixed time.
# Arguments of every script: larder larder-lite larder-file data-build-dir source-dir
set -euo pipefail
export LC_ALL=C.UTF-8  # the frame characters are matched as characters

LARDER=$1
LARDER_LITE=$2
LARDER_FILE=$3
DATA_DIR=$4
SOURCE_DIR=$5

WORK=$(mktemp -d "${TMPDIR:-/tmp}/larder-e2e.XXXXXX")
SOCKET=larder-e2e-$$
PANE=e2e

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }

cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- pane ---" >&2
  tm capture-pane -p -t "$PANE" >&2 2>/dev/null || true
  exit 1
}

# The recipe disk: the bundled sample when it has been built, otherwise a
# recipe file with no recipes made here.
recipe_disk() {
  if [[ -f $DATA_DIR/disk/KITCHEN.RNA ]]; then
    echo "$DATA_DIR/disk"
    return
  fi
  local d=$WORK/disk
  mkdir -p "$d"
  printf 'Sample Kitchen,N,Y, 50 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n\r\n\r\n\r\n\r\n' >"$d/KITCHEN.RNA"
  head -c 1304 /dev/zero >"$d/KITCHEN.RPO"
  : >"$d/KITCHEN.R"
  : >"$d/KITCHEN.RA"
  : >"$d/KITCHEN.RAV"
  echo "$d"
}

start_shell() {
  tm new-session -d -x 80 -y 24 -s "$PANE" -c "$WORK" \
    "env PS1='e2e\$ ' LANG=C.UTF-8 LC_ALL=C.UTF-8 bash --norc --noprofile"
  wait_for_text 'e2e\$'
}

pane() { tm capture-pane -p -t "$PANE"; }
row() { pane | sed -n "$1p"; }

send_text() { tm send-keys -t "$PANE" -l "$1"; }
send_keys() { tm send-keys -t "$PANE" "$@"; }

# wait_for_row ROW REGEX [SECONDS]: row ROW of the pane matches REGEX.
wait_for_row() {
  local r=$1 re=$2 limit=${3:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    if row "$r" | grep -Eq -- "$re"; then return 0; fi
    sleep 0.05
  done
  fail "row $r never matched /$re/ (it is: '$(row "$r")')"
}

# wait_for_text REGEX [SECONDS]: some row of the pane matches REGEX.
wait_for_text() {
  local re=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    if pane | grep -Eq -- "$re"; then return 0; fi
    sleep 0.05
  done
  fail "the pane never showed /$re/"
}

# The number of the first row matching REGEX, or fail.
row_of() {
  local n
  n=$(pane | grep -nE -- "$1" | head -n1 | cut -d: -f1)
  [[ -n $n ]] || fail "no row matches /$1/"
  echo "$n"
}

# From the colour question to a recipe file of drive B opened: answers N,
# B and the name given.
open_recipe_file() {
  wait_for_row 3 'Are you using a color monitor'
  send_text n
  wait_for_row 13 '\(or <ESC> to cancel\):'
  send_text b
  wait_for_text '^ {35}\*{8} \.RNA'
  send_text "$1"
  send_keys Enter
}

# search_by_name NAME COUNT: from the main menu of a file of COUNT records,
# a search by that Name criterion and no additional ingredients, up to the
# form's command line of the first recipe found.
search_by_name() {
  send_text 1
  wait_for_row 21 "Recipes are numbered from 1 to  $2 \\.  Type recipe number,"
  send_keys Enter
  send_text "$1"
  send_keys Escape
  wait_for_row 22 'Enter the number of the line to change,'
  send_keys Enter
  wait_for_row 23 'Search by additional ingredients\? \(Y/N\):'
  send_text n
  wait_for_row 22 '\(E\)dit, \(D\)elete, \(P\)rint, \(B\)ack, \(F\)orward, Inde\(x\),'
}

# From the main menu: Exit, and no other recipe file; the program ends.
exit_from_main_menu() {
  send_text 7
  wait_for_row 17 'LARDERWISE recipe file\? \(Y/N\):'
  send_text n
}

# Starts PROGRAM ARGS... from the shell, noting its exit status and the
# terminal modes before and after in $WORK.
launch() {
  local cmd="stty -g >before.modes; $*; echo EXIT=\$?; stty -g >after.modes"
  send_text "$cmd"
  send_keys Enter
}

# After the program ended: the shell is back, its modes are those from
# before the program, and line editing and echo are on.
expect_shell_restored() {
  local status=$1
  wait_for_text "^EXIT=$status\$"
  wait_for_text '^e2e\$$'
  cmp -s "$WORK/before.modes" "$WORK/after.modes" || fail "terminal modes changed"
  send_text "clear; stty -a | tr -s ' ;' '\n\n' | grep -xE -- '-?(icanon|echo|icrnl)' | paste -sd' ' | sed 's/^/MODES: /'"
  send_keys Enter
  wait_for_text '^MODES: '
  pane | grep -Eq '^MODES: icrnl icanon echo$' || fail "modes not restored"
}
