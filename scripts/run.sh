#!/usr/bin/env bash
# Set-up, build and start lidrano (vostira and domelta are built beside it, in build/release/bin,
# where lidrano's menu finds them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIDRANO_TESTS=OFF
cmake --build build/release --target lidrano vostira domelta
exec build/release/bin/lidrano "$@"
