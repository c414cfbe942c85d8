#!/usr/bin/env bash
# Builds and runs the benchmarks under a private Xvfb; prints figures, fails on none.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

configure build -DNULAJKA_BUILD_BENCHMARKS=ON
cmake --build build --target startupbench bench_startup_help gamebench bench_help_memory

private_runtime_dir
for bench in startupbench bench_startup_help gamebench bench_help_memory; do
    xvfb "build/bin/$bench"
    echo
done
