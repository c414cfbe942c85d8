#!/usr/bin/env bash
# Screenshots of every screen (start, a round, About, the help; default style and Adwaita-Dark)
# on the desktops players use, run headless: KDE's KWin at 100 % and 150 % (the game through
# Xwayland, as it starts there) and GNOME Shell at 100 % (the game as a native Wayland client,
# where Qt draws the title bars). Each program must end with exit code 0 on SIGTERM. Not run by
# CI: both desktops are large and slow to start. Pictures go to OUTDIR (default desktop-shots/).
#
#   bash scripts/desktops.sh [OUTDIR]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
out=$(realpath -m "${1:-desktop-shots}")
mkdir -p "$out"

for package in kwin-wayland breeze gnome-shell; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || {
        export DEBIAN_FRONTEND=noninteractive
        apt-get install -y -q kwin-wayland breeze gnome-shell
        break
    }
done

configure build
cmake --build build --target startupprobe
probe=$PWD/build/bin/startupprobe
shots=$PWD/scripts/desktops.py
private_runtime_dir

# KWin's binary carries a file capability that a container may refuse: a plain copy runs. Its
# platform plugin loads only in a program named kwin_wayland.
kwin_dir=$(mktemp -d)
cp /usr/bin/kwin_wayland "$kwin_dir/kwin_wayland"
status=0
for scale in 1 1.5; do
    name=kwin-$(awk "BEGIN { print $scale * 100 }")
    session=$(mktemp)
    printf '#!/bin/sh\n/usr/bin/python3 %s kwin %s %s %s >%s.log 2>&1\necho $? >%s.rc\n' \
        "$shots" "$probe" "$out" "$name" "$out/$name" "$out/$name" >"$session"
    chmod +x "$session"
    dbus-run-session -- env KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 "$kwin_dir/kwin_wayland" \
        --virtual --width 1280 --height 1024 --scale "$scale" --xwayland \
        --socket "nulajka-$name" --exit-with-session "$session" >/dev/null 2>&1 || true
    cat "$out/$name.log"
    [ "$(cat "$out/$name.rc" 2>/dev/null)" = 0 ] || status=1
done

# GNOME Shell wants a system bus: a private stand-in serves.
session=$(mktemp)
cat >"$session" <<SESSION
#!/bin/sh
export DBUS_SYSTEM_BUS_ADDRESS=\$(dbus-daemon --session --fork --print-address --nopidfile)
export XDG_CONFIG_HOME=\$(mktemp -d)
gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x1024 \
    --wayland-display nulajka-gnome >/dev/null 2>&1 &
shell=\$!
for i in \$(seq 60); do [ -S "\$XDG_RUNTIME_DIR/nulajka-gnome" ] && break; sleep 1; done
sleep 8
WAYLAND_DISPLAY=nulajka-gnome QT_QPA_PLATFORM=wayland /usr/bin/python3 "$shots" gnome "$probe" \
    "$out" gnome-100 >"$out/gnome-100.log" 2>&1
echo \$? >"$out/gnome-100.rc"
kill \$shell
SESSION
chmod +x "$session"
dbus-run-session -- "$session" >/dev/null 2>&1 || true
cat "$out/gnome-100.log"
[ "$(cat "$out/gnome-100.rc" 2>/dev/null)" = 0 ] || status=1
echo "Pictures in $out"
exit $status
