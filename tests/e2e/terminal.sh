# The terminal as users meet it, at 80x24: a recipe file copied in lower
# case, the title page, Escape and Return arriving in one read, Ctrl-L
# after something else wrote over the screen, and the size notice with the
# keys typed under it dropped.
source "$(dirname "$0")/tmux_helpers.bash"

[[ -f $DATA_DIR/disk/KITCHEN.RNA ]] || { echo "skipped: no sample disk"; exit 0; }
mkdir -p "$WORK/disk"
for f in "$DATA_DIR"/disk/KITCHEN.*; do
  name=$(basename "$f")
  cp "$f" "$WORK/disk/${name,,}"
done

start_shell
[[ $(tm display -p -t "$PANE" '#{pane_width}x#{pane_height}') == 80x24 ]] || fail "the pane is not 80x24"
launch "'$LARDER' --drive B='$WORK/disk' --program-disk '$SOURCE_DIR/data/program'"
wait_for_row 3 'Are you using a color monitor'
send_text n
wait_for_row 13 '\(or <ESC> to cancel\):'
send_text b
wait_for_row 4 '^KITCHEN$'
send_text kitchen
send_keys Enter
wait_for_row 3 '^ +THE SAMPLE KITCHEN$'
wait_for_row 14 '^ +LARDER SAMPLE RECIPES$'
wait_for_row 4 '^ {35}MAIN MENU'

# Escape ends the Name field and Return answers the line prompt after it,
# though both arrive in one read.
send_text 1
wait_for_row 21 'Recipes are numbered from 1 to  58 \.'
send_keys Enter
wait_for_row 3 '1\. Name:'
send_text p
send_text "$(printf '\033\r')"
wait_for_row 23 'Search by additional ingredients\? \(Y/N\):'
send_text n
wait_for_row 3 '1\. Name: +PAD THAI'
wait_for_row 22 '\(E\)dit, \(D\)elete, \(P\)rint'

# Another program writes over the screen; Ctrl-L brings it back.
tty=$(tm display -p -t "$PANE" '#{pane_tty}')
printf '\033[3;1HA MESSAGE FROM SOMEONE ELSE' >"$tty"
wait_for_row 3 '^A MESSAGE FROM SOMEONE ELSE'
send_keys C-l
wait_for_row 3 '1\. Name: +PAD THAI'
row 3 | grep -q 'SOMEONE' && fail "Ctrl-L left the message"

# One row too few: the notice. M typed under it is dropped (the Ctrl-L
# after it repaints the notice, so both have been read), and the browse is
# still there when the terminal is big enough again.
tm resize-window -t "$PANE" -x 80 -y 23
wait_for_text 'Larder needs a terminal of at least 80 columns and 24 rows\.'
printf '\033[1;1HOVERWRITTEN' >"$tty"
wait_for_row 1 '^OVERWRITTEN'
send_text m
send_keys C-l
wait_for_row 1 '^ *$'
wait_for_text 'This one has 80 columns and 23 rows\.'
tm resize-window -t "$PANE" -x 80 -y 24
wait_for_row 3 '1\. Name: +PAD THAI'
wait_for_row 22 '\(E\)dit, \(D\)elete, \(P\)rint'
pane | grep -q 'MAIN MENU' && fail "a key typed under the notice was taken"

send_text m
wait_for_row 4 'MAIN MENU'
exit_from_main_menu
expect_shell_restored 0
echo "ok"
