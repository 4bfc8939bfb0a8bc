#!/usr/bin/env bash
# Runs a test of the sanitized program whose output the test keeps to itself (the end-to-end
# tests log it in a folder of their own) and fails it when a sanitizer wrote any report, also
# when the test does not look at how the program ended (it may stop it with TERM).
#   usage: check_reports.sh COMMAND [ARG...]
set -uo pipefail
reports=$(mktemp -d "${TMPDIR:-/tmp}/pkr-sanitizer.XXXXXX")
# Each sanitized process writes its report, if any, to <prefix>.<pid> in the folder.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$reports/asan"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$reports/ubsan"
"$@"
rc=$?
if [ -n "$(ls -A "$reports")" ]; then
    for report in "$reports"/*; do
        printf '==== %s\n' "$(basename "$report")" >&2
        cat "$report" >&2
    done
    echo "FAIL: the sanitizers reported on the program (above)" >&2
    [ "$rc" -ne 0 ] || rc=1
fi
rm -rf "$reports"
exit "$rc"
