#!/usr/bin/env bash
# Renders the pictures in docs/ (the README shows them) under a private Xvfb: the start screen,
# a game in progress on each level, the end screen, and the About and help windows where this
# build has them (the help window on its home page and on a topic page).
# Re-run it after changing how a window looks, and commit the pictures it rewrites.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target nulajka2-screenshots

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
# The pictures show the game at 96 dpi, whatever the calling session uses.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_QPA_PLATFORM

xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    build/tools/nulajka2-screenshots pictures docs
