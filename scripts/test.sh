#!/usr/bin/env bash
# Set-up, build and run every test (with AddressSanitizer and UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLIDRANO_SANITIZE=ON -DLIDRANO_TESTS=ON
cmake --build build/test
cd build/test
ctest --output-on-failure -j "$(nproc)" "$@"
