#!/usr/bin/env bash
# Builds Quarvel with AddressSanitizer and UndefinedBehaviorSanitizer, leak detection on, into
# build-sanitize/ and runs every test there. A finding stops the program that made it, so its test
# fails; only what lies in third-party libraries is suppressed (scripts/lsan-suppressions.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
bash scripts/deps.sh
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEL_SANITIZE=ON \
  -DQUARVEL_WERROR="${QUARVEL_WERROR:-OFF}" >/dev/null

# The slow unwinder follows stacks through libraries built without frame pointers (fontconfig,
# GLib), so that a report shows who allocated and a suppression can name a function.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_init_order=1:check_initialization_order=1:fast_unwind_on_malloc=0"
# Thread-local storage is not scanned for pointers: LeakSanitizer's scan of it crashes (glibc 2.36,
# GCC 12) once libjpeg, which Qt's JPEG plugin loads, is unloaded at exit. Not scanning it can only
# report more, never hide a leak; what third-party libraries hold from there is suppressed.
export LSAN_OPTIONS="use_tls=0:suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The build runs the asset generator, which is checked as well.
cmake --build build-sanitize -j"$(nproc)"
cd build-sanitize
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
