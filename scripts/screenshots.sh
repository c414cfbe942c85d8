#!/usr/bin/env bash
# Renders the pictures in docs/ (the README shows them) under a private Xvfb: the start screen,
# a game in progress on each level, the end screen, the About window and the help window (on its
# home page and on a topic page).
# Re-run it after changing how a window looks, and commit the pictures it rewrites.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

configure build
cmake --build build --target nulajka2-screenshots

private_runtime_dir
# The pictures show the game at 96 dpi, whatever the calling session uses.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_QPA_PLATFORM

xvfb build/bin/nulajka2-screenshots pictures docs
