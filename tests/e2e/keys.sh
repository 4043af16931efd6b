# Keys through the real terminal: Ctrl-Q reaches the program, Backspace
# arrives as DEL and deletes, cursor and function keys are ignored in a
# field, and Return opens the recipe file.
source "$(dirname "$0")/tmux_helpers.bash"

DISK=$(recipe_disk)
start_shell
launch "'$LARDER' --drive B='$DISK'"
wait_for_row 3 'Are you using a color monitor'
send_text n
wait_for_row 13 '\(or <ESC> to cancel\):'
send_text b
wait_for_row 1 '^The following RECIPE files are on B:'
wait_for_text '^ {35}\*{8} \.RNA'

# Ctrl-Q ends the field at once; the name is tried and is not there.
send_text nosuch
wait_for_text '^ {35}NOSUCH\*\* \.RNA'
send_keys C-q
wait_for_text "^Can't find file named NOSUCH on B:\.$"
wait_for_text 'Press <Return> to continue:$'
send_keys Enter
wait_for_row 13 '^ {9}\(or <ESC> to cancel\):'
[[ $(row 1) =~ ^\ *$ ]] || fail "screen not cleared after the open failure"

send_text b
wait_for_text '^ {35}\*{8} \.RNA'
send_text kitchex
wait_for_text '^ {35}KITCHEX\* \.RNA'
send_keys BSpace  # DEL
wait_for_text '^ {35}KITCHE\*\* \.RNA'
send_keys Left Up Right Home F1 PageDown
send_text '"'
send_text n
wait_for_text '^ {35}KITCHEN\* \.RNA'
send_keys Enter
wait_for_row 4 '^ {35}MAIN MENU'
wait_for_row 2 '^ *Larderwise:  '
wait_for_row 8 '^ {14}║     1\.  Search/Edit/Delete'
wait_for_row 21 '^ {24}Select a number from 1 to 7:'
send_keys Up  # not a choice: beeps, the menu stays
send_text 4
# The supplementary texts of the sample disk, or the notice that the disk
# has none.
wait_for_text 'SUPPLEMENTARY INFORMATION|does not contain this feature'
if pane | grep -q 'SUPPLEMENTARY INFORMATION'; then
  wait_for_text 'Select a number between 1 and'
  send_text 4
  send_keys Enter
else
  send_text ' '
fi
wait_for_row 4 'MAIN MENU'
exit_from_main_menu
expect_shell_restored 0
echo "ok"
