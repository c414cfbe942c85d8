#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in the desktop session.
#
# So that the desktop shows the game's name and icon also on Wayland, where it finds them only in
# a desktop entry named by the window's application id, the build's desktop entry (started from
# this build) and the icons go into the player's own data folder first
# (${XDG_DATA_HOME:-~/.local/share}); NULAJKA_NO_DESKTOP_ENTRY=1 leaves that folder alone.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

configure build
cmake --build build --target Nulajka2

if [ -z "${NULAJKA_NO_DESKTOP_ENTRY:-}" ]; then
    app_id=$(sed -n 's/^NULAJKA_APP_ID:INTERNAL=//p' build/CMakeCache.txt)
    data_home=${XDG_DATA_HOME:-$HOME/.local/share}
    mkdir -p "$data_home/applications"
    sed "s|^Exec=.*|Exec=$PWD/build/bin/Nulajka2|" "build/app/$app_id.desktop" \
        >"$data_home/applications/$app_id.desktop"
    for icon in resources/icons/hicolor/*/apps/"$app_id".*; do
        target="$data_home/icons/${icon#resources/icons/}"
        mkdir -p "$(dirname "$target")"
        cp "$icon" "$target"
    done
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No desktop session here (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Built build/bin/Nulajka2; start it from a desktop session." >&2
    exit 1
fi
exec build/bin/Nulajka2
