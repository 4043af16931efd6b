# The installed tree: cmake --install into a prefix, the prefix moved, and
# the moved larder started with no option from an empty folder. The first
# run puts the sample on drive B in the data folder; the help texts are
# found beside the program, through menu item 5.
source "$(dirname "$0")/tmux_helpers.bash"

BUILD=$(cd "$DATA_DIR/.." && pwd)
cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" || fail "install: $(cat "$WORK/install.log")"
expected=(
  bin/larder bin/larder-lite bin/larder-file
  share/larder/program/TU1.R0 share/larder/program/TU1.R1
  share/larder/sample/KITCHEN.RNA share/larder/sample/KITCHEN.R share/larder/sample/KITCHEN.RA
  share/larder/sample/KITCHEN.RPO share/larder/sample/KITCHEN.RAV share/larder/sample/KITCHEN.R0
  share/man/man1/larder.1.gz share/man/man1/larder-lite.1.gz share/man/man1/larder-file.1.gz
  share/larder/kitchen/aisles.txt share/larder/kitchen/synonyms.txt share/larder/kitchen/density.txt
  share/man/man5/larder-recipes.5.gz share/man/man5/larder-kitchen.5.gz
  share/doc/larder/README.md share/doc/larder/LICENSE share/doc/larder/copyright
)
for f in "${expected[@]}"; do [[ -f $WORK/prefix/$f ]] || fail "not installed: $f"; done
for f in bin/larder bin/larder-lite bin/larder-file; do [[ -x $WORK/prefix/$f ]] || fail "$f is not executable"; done

mv "$WORK/prefix" "$WORK/moved"
MOVED=$WORK/moved
man --warnings -l "$MOVED/share/man/man5/larder-recipes.5.gz" >/dev/null 2>"$WORK/man.err" </dev/null
[[ ! -s $WORK/man.err ]] || fail "man -l: $(cat "$WORK/man.err")"

mkdir "$WORK/empty" "$WORK/home"
RUN_ENV="env -u LARDER_DRIVES HOME='$WORK/home' XDG_DATA_HOME='$WORK/data'"
# larder-file shop reads the aisle file installed beside it.
eval "env -u XDG_CONFIG_HOME HOME='$WORK/home' '$MOVED/bin/larder-file' shop '$MOVED/share/larder/sample/KITCHEN' 1" \
  >"$WORK/shop.txt" 2>&1 || fail "shop: $(cat "$WORK/shop.txt")"
grep -qx 'PRODUCE' "$WORK/shop.txt" || fail "shop did not read the installed aisles: $(cat "$WORK/shop.txt")"
eval "$RUN_ENV '$MOVED/bin/larder' --help" >"$WORK/help.txt"
grep -qx "  program disk   $MOVED/share/larder/program" "$WORK/help.txt" || fail "help: $(cat "$WORK/help.txt")"
[[ ! -e $WORK/data ]] || fail "--help made the data folder"

start_shell
launch "(cd '$WORK/empty' && exec $RUN_ENV '$MOVED/bin/larder')"
wait_for_row 3 'Are you using a color monitor'
send_text n
wait_for_row 13 '\(or <ESC> to cancel\):'
send_text b
wait_for_row 1 '^The following RECIPE files are on B:'
wait_for_row 4 '^KITCHEN +QUICK'
send_text kitchen
send_keys Enter
wait_for_row 4 '^ {35}MAIN MENU'
send_text 5
wait_for_row 1 '^ *INSTRUCTIONS AND PRODUCT INFORMATION'
wait_for_row 4 '^ 1 \. +Getting Started'
wait_for_text 'Select a number between 1 and  13 :'
send_text 1
send_keys Enter
wait_for_row 23 '\(P\)rint, \(F\)orward, \(M\)enu:'
send_text m
wait_for_text 'Select a number between 1 and  13 :'
send_text 13
send_keys Enter
wait_for_row 4 '^ {35}MAIN MENU'
exit_from_main_menu
expect_shell_restored 0

cmp -s "$MOVED/share/larder/sample/KITCHEN.R" "$WORK/data/larder/B/KITCHEN.R" || fail "drive B holds no copy of the sample"
[[ -z $(ls -A "$WORK/empty") ]] || fail "the program left files in the folder it ran in: $(ls -A "$WORK/empty")"
echo "ok"
