#!/usr/bin/env bash
# Builds the fuzzers with clang and runs one for a bounded time, seeded with the files of the
# seed folders: program and icon files for the icon reader, program files for the version
# resource reader, .inf files for the Autorun.inf reader,
# disc images from their sector 16 on (.img) for the Joliet reader.
#   usage: run_fuzz.sh icon_reader_fuzzer|version_resource_fuzzer|autorun_reader_fuzzer|joliet_reader_fuzzer BUILD_DIR SECONDS SEED_DIR...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
fuzzer="$1"
build="$2"
seconds="$3"
shift 3
case "$fuzzer" in
icon_reader_fuzzer) patterns=(-name '*.exe' -o -name '*.ico') ;;
version_resource_fuzzer) patterns=(-name '*.exe') ;;
autorun_reader_fuzzer) patterns=(-name '*.inf') ;;
joliet_reader_fuzzer) patterns=(-name '*.img') ;;
*) echo "unknown fuzzer: $fuzzer" >&2; exit 2 ;;
esac

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "$fuzzer"

# The fixtures are the seeds; what the fuzzer finds beyond them stays in corpus-*/ for the next run.
seeds="$build/seeds-$fuzzer"
corpus="$build/corpus-$fuzzer"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus"
for dir in "$@"; do
    find "$dir" -maxdepth 1 -type f \( "${patterns[@]}" \) -exec cp {} "$seeds/" \;
done

# The image xorriso made for the Joliet seeds is 160 KiB long, its folders past the first 64 KiB.
max_len=65536
[ "$fuzzer" = joliet_reader_fuzzer ] && max_len=262144

cd "$build"
"./$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -print_final_stats=1 "$corpus" "$seeds"
