#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
#   ./test.sh [--sanitize] [CTEST_ARGUMENT...]
# --sanitize builds into build-sanitize/ with the address and undefined-behaviour sanitizers
# (PKR_SANITIZE) and runs the tests there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
if [ "${1:-}" = --sanitize ]; then
    shift
    scripts/build.sh build-sanitize -DPKR_SANITIZE=ON
    # icon_reader_fuzz builds and runs its own clang fuzzer under the same sanitizers, apart
    # from this build: here it would only repeat the normal run's half minute.
    ctest --test-dir build-sanitize --output-on-failure --timeout 600 -E '^icon_reader_fuzz$' "$@"
else
    scripts/build.sh
    ctest --test-dir build --output-on-failure --timeout 600 "$@"
fi
