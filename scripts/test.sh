#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file is formatted as .clang-format says,
# builds with warnings as errors and runs every test (window tests under a private Xvfb); then
# builds everything again with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# tests once more, all but the Debian package test and the soak test (see below).
#
# scripts/test.sh --quick: the format check, the build and the fast tier (`ctest -L fast`) only.
set -euo pipefail
quick=false
if [ "${1:-}" = "--quick" ]; then
    quick=true
fi
source "$(dirname "$0")/lib.sh"

# Every C++ file of the repository as clang-format (the repo's .clang-format) writes it.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
else
    find . -path ./build -prune -o -path ./build-asan -prune -o \( -name '*.cpp' -o -name '*.h' \) \
        -print0 | xargs -0 clang-format --dry-run --Werror
fi

configure build -DNULAJKA_WERROR=ON
cmake --build build

private_runtime_dir

if $quick; then
    xvfb ctest --test-dir build --output-on-failure -L fast
    exit 0
fi

xvfb ctest --test-dir build --output-on-failure --timeout 900

# The sanitizer build: all of it, so that every test, and whatever a test runs, is built.
configure build-asan -DNULAJKA_SANITIZE=ON -DNULAJKA_WERROR=ON
cmake --build build-asan

# Leaks count as failures. Qt Widgets (offscreen and xcb, fonts, accessibility, message
# boxes) leave no leak reports, so nothing is suppressed.
ubsan_options="print_stacktrace=1:halt_on_error=1"
# intercept_tls_get_addr=0: GCC 12's sanitizer runtime, watching __tls_get_addr, takes a
# thread-local block that happens to start 16 bytes past a page boundary for one with the header
# of a glibc older than 2.25 and reads an address and a length from before it; the leak check's
# tracer then dies at the program's exit ("Tracer caught signal 11", a test that passed failing
# without a leak), seldom and at random. Without the interception the check does not scan the
# thread-local blocks of libraries loaded at run time; what only they held would be reported as
# a leak, never hidden.
asan_leak_options="detect_leaks=1:intercept_tls_get_addr=0"

# Not under the sanitizers: the Debian package test (it packages and installs the normal
# build's program, so it would test nothing new) and the soak test (a long session whose memory
# figures mean something only in the normal build, and which would take several times as long).
ASAN_OPTIONS="$asan_leak_options" UBSAN_OPTIONS="$ubsan_options" \
    xvfb ctest --test-dir build-asan --output-on-failure --timeout 900 -LE "webengine|package|soak"

# Tests that load Qt WebEngine (label "webengine")
# run without leak checking and without the new/delete size check. Chromium inside WebEngine
# frees an object through the wrong type when a page goes away (ASan's new-delete-type-mismatch
# aborts the test), leaves leaks allocated from modules it has unloaded by then (no library
# name to suppress them by), and LeakSanitizer's tracer sometimes crashes on its threads.
# Everything else ASan and UBSan find in our code still fails these tests.
ASAN_OPTIONS="detect_leaks=0:new_delete_type_mismatch=0" UBSAN_OPTIONS="$ubsan_options" \
    xvfb ctest --test-dir build-asan --output-on-failure --timeout 900 -L "webengine" \
        -LE "package|soak" --no-tests=ignore
