#!/usr/bin/env bash
# Builds and runs the benchmarks, one per question (start-up, play, the help), under a private
# Xvfb; prints figures against their goals (docs/benchmarks.md), fails on none.
set -euo pipefail
packages=bench
source "$(dirname "$0")/lib.sh"

configure build -DNULAJKA_BUILD_BENCHMARKS=ON
cmake --build build --target startupbench gamebench helpbench

private_runtime_dir
for bench in startupbench gamebench; do
    xvfb "build/bin/$bench"
    echo
done
# The help is timed to its page's text in the accessibility tree, as a screen reader reads it:
# on a private session bus with the accessibility bus up before the game starts.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 dbus-run-session -- bash -c \
    '/usr/libexec/at-spi-bus-launcher --launch-immediately & sleep 1
     xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bin/helpbench; kill $!' 
