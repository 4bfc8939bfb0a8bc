#!/usr/bin/env bash
# Builds the icon reader's fuzzer with clang and runs it for a bounded time, seeded with the
# icon test fixtures.
#   usage: run_fuzz.sh BUILD_DIR SECONDS SEED_DIR...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
seconds="$2"
shift 2

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

# The fixtures are the seeds; what the fuzzer finds beyond them stays in corpus/ for the next run.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus"
for dir in "$@"; do
    find "$dir" -maxdepth 1 -type f \( -name '*.exe' -o -name '*.ico' \) -exec cp {} "$seeds/" \;
done

cd "$build"
./icon_reader_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 corpus "$seeds"
