# Printing from the browse in a real terminal: a printer command gets one
# job per print, each complete while the program goes on; a command that
# fails shows the printer's screen and the recipe comes back; the default
# printer.txt is plain text.
source "$(dirname "$0")/tmux_helpers.bash"

[[ -f $DATA_DIR/disk/KITCHEN.RNA ]] || { echo "skipped: no sample disk"; exit 0; }
mkdir -p "$WORK/disk"
cp "$DATA_DIR"/disk/KITCHEN.* "$WORK/disk/"

# Records when each job starts and ends, and what it was given.
cat >"$WORK/spool.sh" <<'SH'
echo "start $(date +%s.%N)" >>jobs
cat >>printed
echo "end $(date +%s.%N)" >>jobs
SH
cat >"$WORK/broken.sh" <<'SH'
cat >/dev/null
echo "no such queue" >&2
exit 4
SH

# From the shell to PAD THAI on the browse command line.
open_pad_thai() {
  launch "'$LARDER' --drive B='$WORK/disk' $1"
  open_recipe_file kitchen
  wait_for_row 4 'MAIN MENU'
  search_by_name p 58
  wait_for_row 3 '1\. Name: +PAD THAI'
}

leave() {
  send_text m
  wait_for_row 4 'MAIN MENU'
  exit_from_main_menu
  expect_shell_restored 0
}

# wait_for_lines FILE REGEX COUNT: the file has COUNT lines matching.
wait_for_lines() {
  local i
  for ((i = 0; i < 200; i++)); do
    [[ -f $1 && $(grep -c -- "$2" "$1") -ge $3 ]] && return 0
    sleep 0.05
  done
  fail "$1 never had $3 lines matching /$2/"
}

start_shell

# Two prints, two jobs: the first has ended before the second is asked for.
open_pad_thai "--printer '|sh spool.sh'"
send_text p
wait_for_row 23 '\(L\)ist of Ingredients, \(A\)ll, \(N\)one:'
send_text r
wait_for_lines "$WORK/jobs" '^end ' 1
grep -q 'PAD THAI -- Serves' "$WORK/printed" || fail "the first job printed no recipe"
send_text x
wait_for_lines "$WORK/jobs" '^end ' 2
send_text n
wait_for_row 22 '\(E\)dit, \(D\)elete, \(P\)rint'
[[ $(cut -d' ' -f1 "$WORK/jobs" | paste -sd' ') == "start end start end" ]] || fail "jobs: $(cat "$WORK/jobs")"
awk 'NR == 2 { first_end = $2 } NR == 3 && $2 < first_end { exit 1 }' "$WORK/jobs" || fail "the jobs overlap"
grep -q 'Key Ingred:' "$WORK/printed" || fail "the second job printed no card"
leave

# A command that fails: the printer's screen, then the recipe again.
open_pad_thai "--printer '|sh broken.sh'"
send_text p
wait_for_row 23 '\(L\)ist of Ingredients, \(A\)ll, \(N\)one:'
send_text r
wait_for_row 1 '^ +The printer is not turned on\.$'
wait_for_row 14 'Press any key to continue:'
pane | grep -q 'Insert the' && fail "a printer fault asked for a disk"
send_text ' '
wait_for_row 3 '1\. Name: +PAD THAI'
wait_for_row 22 '\(E\)dit, \(D\)elete, \(P\)rint'
grep -q '^no such queue$' "$WORK/printer-errors.log" || fail "the command's errors were not kept"
grep -q 'exit status 4' "$WORK/printer-errors.log" || fail "the failure was not logged"
leave

# The default printer.txt: UTF-8 text, one line feed per line.
open_pad_thai ""
send_text p
wait_for_row 23 '\(L\)ist of Ingredients, \(A\)ll, \(N\)one:'
send_text r
wait_for_row 23 '\(L\)ist of Ingredients, \(A\)ll, \(N\)one:'
send_text n
wait_for_row 22 '\(E\)dit, \(D\)elete, \(P\)rint'
leave
out=$WORK/printer.txt
grep -q 'PAD THAI -- Serves' "$out" || fail "printer.txt holds no recipe"
grep -q $'\r' "$out" && fail "printer.txt holds carriage returns"
iconv -f UTF-8 -t UTF-8 "$out" >/dev/null || fail "printer.txt is not UTF-8"
(($(wc -l <"$out") > 5)) || fail "printer.txt is not in lines"
echo "ok"
