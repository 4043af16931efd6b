# A search, Forward, the ingredient view with a resize and its undo, and an
# edit of the instructions that is saved: on a copy of the sample disk, in
# a real terminal. The edited file must still pass larder-file check.
source "$(dirname "$0")/tmux_helpers.bash"

[[ -f $DATA_DIR/disk/KITCHEN.RNA ]] || { echo "skipped: no sample disk"; exit 0; }
mkdir -p "$WORK/disk"
cp "$DATA_DIR"/disk/KITCHEN.* "$WORK/disk/"

start_shell
launch "'$LARDER' --drive B='$WORK/disk' --printer '$WORK/printer.txt'"
open_recipe_file kitchen
wait_for_row 4 'MAIN MENU'

search_by_name p 58
wait_for_row 3 '1\. Name: +PAD THAI'
send_text f
wait_for_row 3 '1\. Name: +PAELLA VALENCIANA'
send_text l
wait_for_row 1 'PAELLA VALENCIANA +15\. Serves:  8'
wait_for_row 4 '16\. {12}1/3 CUP OLIVE OIL'
send_text r
wait_for_row 22 'Enter new number of servings:'
send_text 3
send_keys Enter
wait_for_row 4 '16\. {12}1/8 CUP OLIVE OIL'
wait_for_row 1 '15\. Serves:   3'
send_text r
wait_for_row 22 'Enter new number of servings:'
send_text o
send_keys Enter
wait_for_row 4 '16\. {12}1/3 CUP OLIVE OIL'

# Back to PAD THAI, whose instructions have room for one more line.
send_text b
wait_for_row 3 '1\. Name: +PAD THAI'
send_text r
wait_for_row 22 'Enter new number of servings:'
send_text 6
send_keys Enter
send_text i
wait_for_row 1 'PAD THAI -- INSTRUCTIONS'
send_text e
wait_for_row 23 'Go back to original servings\? \(Y/N\):'
send_text y
wait_for_row 22 '\(E\)dit line, \(A\)dd, \(I\)nsert, \(D\)elete,'
send_text a
wait_for_row 23 'Press <ESC> when done'
send_text 'Serve from the pan.'
send_keys Escape
wait_for_row 22 '\(E\)dit line, \(A\)dd, \(I\)nsert, \(D\)elete,'
send_text n
wait_for_row 23 '\(N\)o more changes, <CTRL>\(Q\)ancel:'
send_text n
wait_for_row 22 'Choices: \(P\)rint, Mar\(K\), \(B\)ack, \(F\)orward,'
wait_for_row 3 '1\. Name: +PAD THAI'
send_text m
wait_for_row 4 'MAIN MENU'
exit_from_main_menu
expect_shell_restored 0

"$LARDER_FILE" check "$WORK/disk/KITCHEN" >"$WORK/check.out" || fail "check: $(cat "$WORK/check.out")"
"$LARDER_FILE" unpack "$WORK/disk/KITCHEN" >"$WORK/kitchen.txt"
grep -qx 'step: Serve from the pan.' "$WORK/kitchen.txt" || fail "the new instruction line was not saved"
grep -qx 'ingredient: 8 OZ FLAT RICE NOODLES' "$WORK/kitchen.txt" || fail "the original quantities were not kept"
echo "ok"
