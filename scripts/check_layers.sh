#!/usr/bin/env bash
# Every #include between folders must follow a link line of the build.
#   scripts/check_layers.sh SOURCE_DIR LAYERS_FILE
# LAYERS_FILE has one line per folder, "folder: dep dep ...", as the build
# wrote it from its target_link_libraries. A folder may lie inside another
# (tools/set in tools): a file belongs to the deepest folder it lies in, and
# a dep names that folder with everything inside it. An include of another
# folder that is not among the folder's deps, or deps that form a circle,
# fail the check.
set -euo pipefail
src=$1
layers=$2
declare -A deps
while IFS=: read -r folder list; do
  [ -n "$folder" ] && deps[$folder]=" ${list# } "
done <"$layers"

# The deepest folder of the layer file that a path lies in, in REPLY ("" for none).
layer_of() {
  local f
  REPLY=
  for f in "${!deps[@]}"; do
    if [[ "$1" == "$f"/* && ${#f} -gt ${#REPLY} ]]; then REPLY=$f; fi
  done
}

# Whether folder $1 links folder $2, itself or a folder holding it.
links() {
  local dep
  for dep in ${deps[$1]}; do
    [[ "$2" == "$dep" || "$2" == "$dep"/* ]] && return 0
  done
  return 1
}

status=0
for folder in "${!deps[@]}"; do
  [ -d "$src/$folder" ] || continue
  while IFS=: read -r file _ line; do
    rel=${file#"$src"/}
    layer_of "$rel"
    [ "$REPLY" = "$folder" ] || continue       # a folder of its own inside this one
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
    [[ "$target" == */* ]] || continue         # same folder
    layer_of "$target"
    top=$REPLY
    [ -n "$top" ] || continue                  # not a folder of ours
    [ "$top" = "$folder" ] && continue
    if ! links "$folder" "$top"; then
      echo "$rel: includes $target, but $folder does not link $top" >&2
      status=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/$folder")
done

# The link lines themselves must go one way only.
declare -A state
visit() {
  local f=$1
  [ "${state[$f]:-}" = done ] && return 0
  if [ "${state[$f]:-}" = open ]; then
    echo "the layers $f and its deps form a circle" >&2
    return 1
  fi
  state[$f]=open
  local d
  for d in ${deps[$f]:-}; do visit "$d" || return 1; done
  state[$f]=done
}
for folder in "${!deps[@]}"; do visit "$folder" || status=1; done

[ $status -eq 0 ] && echo "layers: every include follows a link line"
exit $status
