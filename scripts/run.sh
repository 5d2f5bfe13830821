#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target brimful -j"$(nproc)"
exec ./build/release/brimful "$@"
