#!/usr/bin/env bash
# Builds and runs the benchmarks, one per question (start-up, play, the help), under a private
# Xvfb; prints figures against their goals (docs/benchmarks.md), fails on none.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

configure build -DNULAJKA_BUILD_BENCHMARKS=ON
cmake --build build --target startupbench gamebench helpbench

private_runtime_dir
for bench in startupbench gamebench helpbench; do
    xvfb "build/bin/$bench"
    echo
done
