#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in the desktop session.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

configure build
cmake --build build --target Nulajka2

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No desktop session here (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Built build/bin/Nulajka2; start it from a desktop session." >&2
    exit 1
fi
exec build/bin/Nulajka2
