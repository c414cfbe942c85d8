#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing for one use of the repository:
#
#   scripts/install-deps.sh play   building and playing the game: the compiler, Qt with its web
#                                  engine, the fonts the windows are drawn in
#   scripts/install-deps.sh test   all of that, and what the tests, benchmarks and pictures add:
#                                  a headless X server, a window manager and a compositor, the
#                                  screen reader with its speech server and braille driver, the
#                                  packaging tools; also the Czech locale the screen reader's
#                                  test runs in
#   scripts/install-deps.sh bench  all of that, and a sound server with a silent output for the
#                                  benchmark of how soon a line is heard (bench/speechbench.py)
#
# The play list is what a player's machine gets; nothing of the test list is asked for by it.
set -euo pipefail

play_packages=(
    # toolchain
    build-essential cmake ninja-build pkg-config
    # Qt 6 with the web engine for the help window (Qt's OpenGL headers come with libgl-dev)
    qt6-base-dev qt6-webengine-dev libgl-dev
    # Qt's interface to the font database, to give a face another name (framework/fonts.cpp)
    qt6-base-private-dev
    # Qt's own texts in Czech (the program loads them whatever the locale)
    qt6-translations-l10n
    # asking the window manager for a window's frame before it is shown
    libxcb1-dev
    # running as a native Wayland client where a desktop offers no X server
    qt6-wayland
    # faces for the window's fonts: Tahoma stands in for MS Sans Serif, Liberation Sans for
    # Arial, and FreeSans for the one line of window text that Tahoma makes too wide
    fonts-wine fonts-liberation fonts-dejavu-core fonts-freefont-ttf
)

test_packages=(
    # the tests' scripts, the format check in scripts/test.sh, the tests that read binaries
    python3 file clang-format git
    # headless X for window tests and screenshots
    xvfb xauth xdotool x11-utils imagemagick
    # keyboard layouts switched by the tests of the game's keys (setxkbmap and its layouts)
    x11-xkb-utils xkb-data
    # a window manager and a Wayland compositor for the tests of real desktops
    openbox wmctrl weston xwayland
    # the Qt styles and the platform theme players choose (light, dark, high contrast), which the
    # style tests run the windows in
    adwaita-qt6 qt6-gtk-platformtheme
    # the screen reader that a test plays the game with, its speech server with the voice it
    # speaks Czech with, and the Czech locale it is started in
    orca speech-dispatcher speech-dispatcher-espeak-ng locales
    # the braille service the screen reader writes to; the test reads it through brltty's
    # virtual driver, without a braille display
    brltty
    # reading the accessibility tree from outside
    at-spi2-core dbus dbus-x11 python3-gi gir1.2-atspi-2.0 python3-pyatspi
    # the tool that draws the icon and the About picture writes the JPEG itself
    libjpeg-dev
    # the Windows resource script is compiled by a test
    binutils-mingw-w64-x86-64
    # install and package checks
    desktop-file-utils appstream lintian dpkg-dev fakeroot
)

bench_packages=(
    # real-time audio without a sound card, which Orca's speech is timed through
    pipewire wireplumber pipewire-pulse
)

case "${1:-}" in
play) packages=("${play_packages[@]}") ;;
test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
bench) packages=("${play_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
*)
    echo "Usage: $0 play|test|bench" >&2
    exit 2
    ;;
esac
use=$1

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
locale_missing=false
if [ "$use" != play ]; then
    locale -a 2>/dev/null | grep -qix 'cs_CZ.utf8' || locale_missing=true
fi
[ ${#missing[@]} -eq 0 ] && ! $locale_missing && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Run as root, or install: ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
fi
if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y -q "${missing[@]}"
fi
if $locale_missing; then
    $sudo sed -i 's/^# *cs_CZ.UTF-8 UTF-8/cs_CZ.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^cs_CZ.UTF-8 UTF-8' /etc/locale.gen || echo 'cs_CZ.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen
fi
