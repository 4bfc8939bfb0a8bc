#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest; ends by printing the time
# each lane took and the five slowest tests, so that a test grown slow is seen.
#   ./test.sh [--sanitize] [CTEST_ARGUMENT...]
# --sanitize builds into build-sanitize/ with the address and undefined-behaviour sanitizers
# (PKR_SANITIZE) and runs there the tests that run the program's own code.
set -euo pipefail
cd "$(dirname "$0")"
build=build
build_options=()
ctest_options=()
if [ "${1:-}" = --sanitize ]; then
    shift
    build=build-sanitize
    build_options=(-DPKR_SANITIZE=ON)
    # Left out: what only the package tools judge (lintian, apt, the installed layout), the
    # layering check, which reads the sources, and the fuzzers, which build and run their own
    # clang fuzzers under these same sanitizers.
    ctest_options=(-LE '^(package|sources|fuzz)$')
fi

lane_times=()
ctest_log=
summary() {
    local code=$?
    ((${#lane_times[@]})) || exit $code
    echo
    echo "Time taken ($build):"
    printf '  %s\n' "${lane_times[@]}"
    if [ -s "$ctest_log" ]; then
        echo "  slowest tests:"
        sed -nE 's/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: +([^ ]+) .* ([0-9.]+) sec$/\2 \1/p' "$ctest_log" |
            sort -rn | head -n 5 | awk '{ printf "    %8.1f s  %s\n", $1, $2 }'
    fi
    exit $code
}
trap summary EXIT
lane() { # NAME COMMAND...: runs the command and keeps the time it took
    local name=$1 start=$SECONDS code=0
    shift
    "$@" || code=$?
    lane_times+=("$(printf '%-6s %6d s' "$name" $((SECONDS - start)))")
    return $code
}

lane setup scripts/install-deps.sh
lane build scripts/build.sh "$build" "${build_options[@]}"
ctest_log=$build/Testing/ctest-output.log
mkdir -p "$build/Testing"
lane ctest ctest --test-dir "$build" --output-on-failure --timeout 600 --output-log "$ctest_log" \
    "${ctest_options[@]}" "$@"
