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
    # The fuzz runs build and run their own clang fuzzers under the same sanitizers, apart
    # from this build: here it would only repeat the normal run's half minute.
    ctest --test-dir build-sanitize --output-on-failure --timeout 600 -E '_reader_fuzz$' "$@"
else
    scripts/build.sh
    ctest --test-dir build --output-on-failure --timeout 600 "$@"
fi
