#!/usr/bin/env bash
# Builds and runs the benchmarks under a private Xvfb; prints figures, fails on none.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"

for bench in startupbench bench_startup_help gamebench; do
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "build/bench/$bench"
    echo
done
