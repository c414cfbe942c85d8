#!/usr/bin/env bash
# Installs what building and playing need (nothing of the tests'), builds the game in build/ and
# starts it in the desktop session.
#
# Outside this checkout it writes, besides the Debian packages, only the game's desktop entry and
# icons in the player's own data folder (${XDG_DATA_HOME:-~/.local/share}/applications and
# …/icons/hicolor), so that the desktop shows the game's name and icon also on Wayland, where it
# finds them only in a desktop entry named by the window's application id. The entry starts this
# checkout's build; its TryExec makes desktops hide it once that build is gone.
#
#   bash scripts/play.sh                          build, install the entry, start the game
#   NULAJKA_NO_DESKTOP_ENTRY=1 bash scripts/play.sh   the same without touching the data folder
#   bash scripts/play.sh --remove-desktop-entry   remove the entry and icons again, and stop
set -euo pipefail
packages=play
source "$(dirname "$0")/lib.sh"

data_home=${XDG_DATA_HOME:-$HOME/.local/share}
app_id=$(sed -n 's/^set(NULAJKA_APP_ID \([^ ]*\) .*/\1/p' CMakeLists.txt)
icons=(resources/icons/hicolor/*/apps/"$app_id".*)

if [ "${1:-}" = "--remove-desktop-entry" ]; then
    rm -fv "$data_home/applications/$app_id.desktop"
    for icon in "${icons[@]}"; do
        rm -fv "$data_home/icons/${icon#resources/icons/}"
    done
    exit 0
elif [ $# -ne 0 ]; then
    echo "Usage: $0 [--remove-desktop-entry]" >&2
    exit 2
fi

configure build
cmake --build build --target Nulajka2

if [ -z "${NULAJKA_NO_DESKTOP_ENTRY:-}" ]; then
    program="$PWD/build/bin/Nulajka2"
    mkdir -p "$data_home/applications"
    sed -e "s|^Exec=.*|Exec=$program|" -e "/^Exec=/a TryExec=$program" "build/app/$app_id.desktop" \
        >"$data_home/applications/$app_id.desktop"
    for icon in "${icons[@]}"; do
        target="$data_home/icons/${icon#resources/icons/}"
        mkdir -p "$(dirname "$target")"
        cp "$icon" "$target"
    done
    echo "Desktop entry and icons are in $data_home; 'bash scripts/play.sh --remove-desktop-entry' removes them."
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No desktop session here (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Built build/bin/Nulajka2; start it from a desktop session." >&2
    exit 1
fi
exec build/bin/Nulajka2
