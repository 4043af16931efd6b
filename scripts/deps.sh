#!/usr/bin/env bash
# Makes sure the Debian packages a task needs are installed.
#   scripts/deps.sh build|test|bench|fuzz|package
# As root it installs what is missing; otherwise it prints the command to run.
set -euo pipefail

build=(cmake ninja-build g++ nlohmann-json3-dev libicu-dev libxml2-dev zlib1g-dev)
test=(libgtest-dev libgmock-dev tmux groff-base man-db)
bench=(libbenchmark-dev libsqlite3-dev sqlite3 libncurses-dev pkgconf)
fuzz=(clang libclang-rt-14-dev)
package=(dpkg-dev lintian)

want=()
for task in "$@"; do
  case "$task" in
    build) want+=("${build[@]}") ;;
    test) want+=("${build[@]}" "${test[@]}") ;;
    bench) want+=("${build[@]}" "${bench[@]}") ;;
    fuzz) want+=("${build[@]}" "${fuzz[@]}") ;;
    package) want+=("${build[@]}" "${package[@]}") ;;
    *) echo "deps.sh: unknown task '$task'" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "deps.sh: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
