#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   BUILD=release (default) or BUILD=asan (AddressSanitizer + UBSan, in build/asan)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build="${BUILD:-release}"
case "$build" in
    release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
    asan) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIMFUL_SANITIZE=ON) ;;
    *) echo "test.sh: unknown BUILD '$build' (release or asan)" >&2; exit 2 ;;
esac
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cmake -S . -B "build/$build" "${args[@]}" >/dev/null
cmake --build "build/$build" -j"$(nproc)"
cd "build/$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
