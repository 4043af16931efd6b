#!/usr/bin/env bash
# Every #include between folders must follow a link line of the build.
#   scripts/check_layers.sh SOURCE_DIR LAYERS_FILE
# LAYERS_FILE has one line per folder, "folder: dep dep ...", as the build
# wrote it from its target_link_libraries. An include of another folder that
# is not among the folder's deps, or deps that form a circle, fail the check.
set -euo pipefail
src=$1
layers=$2
declare -A deps
while IFS=: read -r folder list; do
  [ -n "$folder" ] && deps[$folder]=" ${list# } "
done <"$layers"

status=0
for folder in "${!deps[@]}"; do
  [ -d "$src/$folder" ] || continue
  while IFS=: read -r file _ line; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
    top=${target%%/*}
    [ "$top" = "$target" ] && continue        # same folder
    [ "$top" = "$folder" ] && continue
    [ -n "${deps[$top]+x}" ] || continue       # not a folder of ours
    if [[ "${deps[$folder]}" != *" $top "* ]]; then
      echo "${file#"$src"/}: includes $target, but $folder does not link $top" >&2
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
