# The real program in a real terminal: the colour question, the opening
# screen, Escape to the exit screen, N to the shell with the terminal as it
# was; and Ctrl-C ending the program cleanly.
source "$(dirname "$0")/tmux_helpers.bash"

DISK=$(recipe_disk)
start_shell

for program in "$LARDER" "$LARDER_LITE"; do
  send_text clear
  send_keys Enter
  launch "'$program' --drive B='$DISK' --program-disk '$SOURCE_DIR/data/program'"
  wait_for_row 3 '^ {17}Are you using a color monitor\? \(Y/N\):$'
  send_text x  # not an answer: the question stays
  send_text n
  wait_for_row 3 '^   ║ {30}PUBLISHED BY {28}║$'
  wait_for_row 1 '^   ╔═{70}╗$'
  wait_for_row 9 '^   ║═{70}║$'
  wait_for_row 20 '^   ╚═{70}╝$'
  wait_for_row 12 '^   ║     Enter the letter of the disk drive for the Recipe file'
  wait_for_row 13 '^   ║     \(or <ESC> to cancel\):'
  send_keys Escape
  wait_for_row 6 '^   ║ {31}LARDERWISE {29}║$'
  wait_for_row 10 '^   ║ {30}DON.T FORGET'
  wait_for_row 12 'to backup the recipe files!'
  wait_for_row 16 '^   ║ {19}Do you want to work with a different'
  wait_for_row 17 '^   ║ {18}LARDERWISE recipe file\? \(Y/N\):'
  send_text n
  expect_shell_restored 0
done

# Ctrl-C at a key wait ends the program and gives the terminal back.
send_text clear
send_keys Enter
launch "'$LARDER' --drive B='$DISK'"
wait_for_row 3 'Are you using a color monitor'
send_keys C-c
wait_for_text '^EXIT=[0-9]+$'
wait_for_text '^e2e\$$'
cmp -s "$WORK/before.modes" "$WORK/after.modes" || fail "terminal modes changed after Ctrl-C"
echo "ok"
