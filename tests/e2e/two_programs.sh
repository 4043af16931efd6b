# Two programs and the tool on one recipe file, each in a terminal of its
# own: the second program is told the file is in use and reads it only,
# the tool refuses to rewrite it until the first has closed it, and
# nothing the first saved is lost.
source "$(dirname "$0")/tmux_helpers.bash"

[[ -f $DATA_DIR/disk/KITCHEN.RNA ]] || { echo "skipped: no sample disk"; exit 0; }
mkdir -p "$WORK/disk"
cp "$DATA_DIR"/disk/KITCHEN.* "$WORK/disk/"
SET=$WORK/disk/KITCHEN

open_kitchen() {
  send_text "'$LARDER' --drive B='$WORK/disk' --printer '$WORK/$PANE.prn'; echo EXIT=\$?"
  send_keys Enter
  open_recipe_file kitchen
}

PANE=first
start_shell
open_kitchen
wait_for_row 4 'MAIN MENU'

PANE=second
start_shell
open_kitchen
wait_for_text '^KITCHEN on B: is in use by another program\.'
wait_for_text '^ {14}Open it \(R\)ead-only, or choose \(A\)nother file:'
send_text r
wait_for_row 4 'MAIN MENU'
send_text 3
wait_for_text 'Select a number between 1 and 5:'
send_text 1
wait_for_row 23 'Recipe Name order\.'
[[ $(row 3) =~ ^\ 1\ +APPLE\ CRISP ]] || fail "recipe 1 is not second in the NAME index: '$(row 3)'"
send_text m
wait_for_text 'Select a number between 1 and 5:'
send_keys Escape
wait_for_row 4 'MAIN MENU'
send_text 1
wait_for_row 21 'Recipes are numbered from 1 to'
send_text 1
send_keys Enter
wait_for_row 22 '\(E\)dit, \(D\)elete,'
send_text e
wait_for_row 22 '^ {9}This recipe file is open read-only;'
wait_for_row 23 '^ {9}nothing was changed\.  Press any key:'
send_text x
wait_for_row 22 '\(E\)dit, \(D\)elete,'

# The tool, while the first program holds the file.
status=0
"$LARDER_FILE" reindex "$SET" >"$WORK/tool.out" 2>&1 || status=$?
[[ $status == 1 ]] || fail "reindex exited $status while the file was open"
grep -qx 'larder-file: KITCHEN is in use by another program' "$WORK/tool.out" || fail "reindex: $(cat "$WORK/tool.out")"
status=0
"$LARDER_FILE" pack "$SOURCE_DIR/data/disk/kitchen.txt" "$SET" >"$WORK/tool.out" 2>&1 || status=$?
[[ $status == 1 ]] || fail "pack exited $status while the file was open"
"$LARDER_FILE" check "$SET" >"$WORK/check.out" 2>"$WORK/check.err" || fail "check: $(cat "$WORK/check.out")"
grep -qx 'larder-file: KITCHEN is open for writing elsewhere' "$WORK/check.err" || fail "check did not say the file is open"

# The first program deletes recipe 1; the reader's next index page
# starts from the new head.
PANE=first
send_text 1
wait_for_row 21 'Recipes are numbered from 1 to'
send_text 1
send_keys Enter
wait_for_row 22 '\(E\)dit, \(D\)elete,'
send_text d
wait_for_row 22 "Type 'D' to Delete the recipe,"
send_text D
wait_for_row 22 'Choices: \(B\)ack, \(F\)orward, \(C\)hange Search,'
send_text m
wait_for_row 4 'MAIN MENU'

PANE=second
send_text m
wait_for_row 4 'MAIN MENU'
send_text 3
wait_for_text 'Select a number between 1 and 5:'
send_text 1
wait_for_row 23 'Recipe Name order\.'
[[ $(row 2) =~ ^\ 12\ +A\ PERFECT\ OMELET ]] || fail "the reader's NAME index: '$(row 2)'"
[[ $(row 3) =~ ^\ 10\ +BANANA\ BREAD ]] || fail "the reader still lists the deleted recipe: '$(row 3)'"
send_text m
wait_for_text 'Select a number between 1 and 5:'
send_keys Escape
wait_for_row 4 'MAIN MENU'
exit_from_main_menu
wait_for_text '^EXIT=0$'

PANE=first
exit_from_main_menu
wait_for_text '^EXIT=0$'

# Closed: the tool may rewrite it, and the deletion is still there.
"$LARDER_FILE" reindex "$SET" >"$WORK/tool.out" 2>&1 || fail "reindex after close: $(cat "$WORK/tool.out")"
"$LARDER_FILE" check "$SET" >"$WORK/check.out" 2>&1 || fail "check: $(cat "$WORK/check.out")"
# 58 recipes before the deletion.
grep -qx 'OK: 57 recipes' "$WORK/check.out" || fail "the deletion was lost: $(cat "$WORK/check.out")"
echo "ok"
