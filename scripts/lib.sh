# The set-up the scripts share; source it from a script in scripts/ after `set -euo pipefail`.
# Goes to the repository's root and installs the Debian packages that are missing: those for
# building and playing when the script has set `packages=play` before sourcing this, those for
# the benchmarks with `packages=bench`, otherwise those for testing (scripts/install-deps.sh).
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh "${packages:-test}"

# configure BUILD_DIR [CMAKE_ARGS...]: configures a RelWithDebInfo build in BUILD_DIR, with
# Ninja for a new folder; a folder configured before keeps the generator it has.
# The tests are configured only where their packages were installed: a folder that a play-only
# script configures first builds no tests, and a test script turns them on again.
configure() {
    local dir=$1
    shift
    local generator=() testing=(-DBUILD_TESTING=ON)
    [ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
    if [ "${packages:-test}" = play ]; then
        testing=()
        [ -f "$dir/CMakeCache.txt" ] || testing=(-DBUILD_TESTING=OFF)
    fi
    cmake -S . -B "$dir" "${generator[@]}" "${testing[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# private_runtime_dir: a private XDG_RUNTIME_DIR, removed when the script ends.
private_runtime_dir() {
    NULAJKA_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$NULAJKA_RUNTIME_DIR"
    trap 'rm -rf "$NULAJKA_RUNTIME_DIR"' EXIT
    export XDG_RUNTIME_DIR="$NULAJKA_RUNTIME_DIR"
}

# xvfb COMMAND...: runs a command under a private X server with a 1280×1024 screen.
xvfb() {
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
}
