#!/usr/bin/env bash
# make bench: a Release build of the benchmarks and one run of them. The
# table goes to stdout; the status is that of the benchmark (1 when a
# budget fails).
#   scripts/bench.sh [BUILD_DIR] [benchmark options...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
shift || true
bash scripts/deps.sh bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target larder_bench larder-file >/dev/null
exec "$build/bench/larder_bench" "$@"
