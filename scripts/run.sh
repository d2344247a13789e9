#!/usr/bin/env bash
# Set-up, build and start lidrano.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIDRANO_TESTS=OFF
cmake --build build/release --target lidrano
exec build/release/lidrano/lidrano "$@"
