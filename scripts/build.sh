#!/usr/bin/env bash
# Configures (once) and builds into build/, or into BUILD_DIR with extra cmake options:
#   scripts/build.sh [--target NAME]... [BUILD_DIR [CMAKE_OPTION...]]
# Without --target everything is built: the program, its tests, benchmarks and fixtures.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=()
while [ "${1:-}" = --target ]; do
    targets+=(--target "$2")
    shift 2
done
dir=${1:-build}
shift $(($# > 0 ? 1 : 0))
[ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
