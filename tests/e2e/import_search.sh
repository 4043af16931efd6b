# A generated MealMaster collection of 2,000 recipes imported with
# larder-file, then opened in the real program, which finds its recipes by
# name, by key ingredient and by cuisine.
source "$(dirname "$0")/tmux_helpers.bash"
COLLECTION=$6

mkdir -p "$WORK/disk"
"$COLLECTION" 2000 20261222 "$WORK/collection.mmf"
set +e
"$LARDER_FILE" import "$WORK/collection.mmf" "$WORK/disk/BIG" >"$WORK/import.out"
status=$?
set -e
[[ $status == 0 || $status == 3 ]] || fail "import: $(cat "$WORK/import.out")"
"$LARDER_FILE" check "$WORK/disk/BIG" >"$WORK/check.out" || fail "check: $(cat "$WORK/check.out")"

# What to look for, taken from record 700 of the new file.
"$LARDER_FILE" unpack "$WORK/disk/BIG" >"$WORK/big.txt"
field() { awk -v want="$1" '$0 == "recipe: 700" { on = 1 } on && index($0, want ": ") == 1 { print substr($0, length(want) + 3); exit }' "$WORK/big.txt"; }
NAME=$(field name)
KEY=$(field key-ingredient)
# The first cuisine that the categories gave (not the default).
CUISINE=$(awk '/^cuisine: / && $2 != "UNKNOWN" { print substr($0, 10); exit }' "$WORK/big.txt")
# An ingredient line's text after its quantity and unit.
INGREDIENT=$(awk '$0 == "recipe: 700" { on = 1 } on && /^ingredient: [0-9]/ { print $3, $4; exit }' "$WORK/big.txt")
INGREDIENT=${INGREDIENT%,}
[[ -n $NAME && -n $KEY && -n $CUISINE && -n $INGREDIENT ]] || fail "record 700 not found"

start_shell
launch "'$LARDER' --drive B='$WORK/disk' --printer '$WORK/printer.txt'"
open_recipe_file big
wait_for_row 4 'MAIN MENU'

# search FIELD-NUMBER TEXT: types TEXT into form field FIELD-NUMBER.
search() {
  local field=$1 text=$2 k
  send_text 1
  wait_for_row 21 'Recipes are numbered from 1 to +[0-9]+ \.'
  send_keys Enter
  wait_for_row 3 '1\. Name:'
  for ((k = 1; k < field; k++)); do send_keys Enter; done
  send_text "$text"
  send_keys Escape
  wait_for_row 22 'Enter the number of the line to change,'
  send_keys Enter
  wait_for_row 23 'Search by additional ingredients\? \(Y/N\):'
  send_text n
  wait_for_row 22 '\(E\)dit, \(D\)elete, \(P\)rint, \(B\)ack, \(F\)orward, Inde\(x\),'
}

search 1 "$NAME"
wait_for_row 3 "1\\. Name: +$NAME +║"
send_text m
wait_for_row 4 'MAIN MENU'

search 2 "$KEY"
wait_for_row 4 "2\\. Key Ingred: +$KEY +║"
send_text m
wait_for_row 4 'MAIN MENU'

search 4 "$CUISINE"
wait_for_row 6 "4\\. Cuisine: +$CUISINE +║"
send_text m
wait_for_row 4 'MAIN MENU'

# No field at all, one additional ingredient: the first recipe that has it.
send_text 1
wait_for_row 21 'Recipes are numbered from 1 to +[0-9]+ \.'
send_keys Enter
wait_for_row 3 '1\. Name:'
send_keys Escape
wait_for_row 22 'Enter the number of the line to change,'
send_keys Enter
wait_for_row 23 'Search by additional ingredients\? \(Y/N\):'
send_text y
wait_for_text '15\. Serves:'
send_text "$INGREDIENT"
send_keys Escape
wait_for_row 22 'Enter the number of the line to change,'
send_keys Enter
wait_for_row 22 '\(E\)dit, \(D\)elete, \(P\)rint, \(B\)ack, \(F\)orward, Inde\(x\),'
send_text l
wait_for_text "^ +║ +[0-9]+\. .*$INGREDIENT"
send_text m
wait_for_row 4 'MAIN MENU'

exit_from_main_menu
expect_shell_restored 0
echo "ok"
