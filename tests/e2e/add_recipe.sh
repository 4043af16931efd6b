# A recipe added with larder-file add in the cook's editor, on a terminal
# (the editor a script that types the recipe into the template), is found
# by larder by name, by an ingredient and by cuisine; check passes.
source "$(dirname "$0")/tmux_helpers.bash"

mkdir -p "$WORK/disk"
"$LARDER_FILE" new --title "OUR OWN RECIPES" "$WORK/disk/MINE" >"$WORK/new.out" || fail "new: $(cat "$WORK/new.out")"

# What a cook types over the template's empty values, in any case.
cat >"$WORK/editor.sh" <<'EOF'
#!/bin/sh
sed -i \
  -e 's/^name:$/name: Saffron rice/' \
  -e 's/^key-ingredient:$/key-ingredient: basmati rice/' \
  -e 's/^key-word:$/key-word: steamed/' \
  -e 's/^cuisine:$/cuisine: Persian/' \
  -e 's/^source:$/source: Aunt Mina/' \
  -e 's/^meals:$/meals: lunch dinner/' \
  -e 's/^effort:$/effort: 2/' \
  -e 's/^serves:$/serves: 4/' \
  -e 's/^ingredient:$/ingredient: 1 1\/2 cups basmati rice\ningredient: \xc2\xbd tsp saffron threads\ningredient: 2 tbsp butter/' \
  -e 's/^step:$/step: Soak the saffron in a little hot water.\nstep: Steam the rice with the butter and saffron./' \
  "$1"
EOF
chmod +x "$WORK/editor.sh"

start_shell
send_text "EDITOR='$WORK/editor.sh' '$LARDER_FILE' add '$WORK/disk/MINE'; echo ADDED=\$?"
send_keys Enter
wait_for_text '^ADDED=[0-9]+$'
pane | grep -q '^ADDED=0$' || fail "add failed"
pane | grep -q '^record 1: SAFFRON RICE$' || fail "add did not report the record"
"$LARDER_FILE" check "$WORK/disk/MINE" >"$WORK/check.out" || fail "check: $(cat "$WORK/check.out")"
[[ $(cat "$WORK/check.out") == "OK: 1 recipes" ]] || fail "check: $(cat "$WORK/check.out")"
send_text "clear"
send_keys Enter
wait_for_row 1 '^e2e\$'

launch "'$LARDER' --drive B='$WORK/disk' --printer '$WORK/printer.txt'"
open_recipe_file mine
wait_for_row 4 'MAIN MENU'

# search FIELD-NUMBER TEXT: types TEXT into form field FIELD-NUMBER.
search() {
  local field=$1 text=$2 k
  send_text 1
  wait_for_row 21 'Recipes are numbered from 1 to +1 \.'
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

search 1 'SAFFRON RICE'
wait_for_row 3 '1\. Name: +SAFFRON RICE +║'
wait_for_row 4 '2\. Key Ingred: +BASMATI RICE +║'
send_text m
wait_for_row 4 'MAIN MENU'

search 4 'PERSIAN'
wait_for_row 6 '4\. Cuisine: +PERSIAN +║'
send_text m
wait_for_row 4 'MAIN MENU'

# No field, one additional ingredient, then the ingredient list.
send_text 1
wait_for_row 21 'Recipes are numbered from 1 to +1 \.'
send_keys Enter
wait_for_row 3 '1\. Name:'
send_keys Escape
wait_for_row 22 'Enter the number of the line to change,'
send_keys Enter
wait_for_row 23 'Search by additional ingredients\? \(Y/N\):'
send_text y
wait_for_text '15\. Serves:'
send_text 'SAFFRON'
send_keys Escape
wait_for_row 22 'Enter the number of the line to change,'
send_keys Enter
wait_for_row 22 '\(E\)dit, \(D\)elete, \(P\)rint, \(B\)ack, \(F\)orward, Inde\(x\),'
send_text l
wait_for_text '1-1/2 CUPS BASMATI RICE'
wait_for_text '1/2 TSP SAFFRON THREADS'
send_text m
wait_for_row 4 'MAIN MENU'

exit_from_main_menu
expect_shell_restored 0
echo "ok"
