#!/usr/bin/env bash
# Set-up, build and run every test (with AddressSanitizer and UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Line tables only (-g1): the sanitizers' reports still name file and line, while full debug
# information made every test program some 300 MB and the build 13 GB, most of it written and
# linked for nothing.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DLIDRANO_SANITIZE=ON -DLIDRANO_TESTS=ON -DLIDRANO_BENCH=ON
cmake --build build/test
cd build/test
# No test may depend on the machine's locale or time zone. The sanitizers watch for memory errors,
# undefined behaviour and leaks: a test program that leaks fails.
# The tests run offscreen; the display tests start an X server of their own (Xvfb with openbox,
# installed by setup.sh) on a free display for the windows they show.
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 TZ=UTC
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
ctest --output-on-failure -j "$(nproc)" "$@"
