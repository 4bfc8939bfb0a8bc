#!/usr/bin/env bash
# Runs inside the test machine of test_burn_emulated_drive.sh, on the host's root shared
# read-only: burns ROOT on the emulated drive, then reads the disc back through the drive.
# Prints "ok: …" and "FAIL: …" lines; exits with the number of failures.
#   burn_emulated_drive_guest.sh pkr|xorriso PKR ROOT LABEL SCRATCH_DIR
# SCRATCH_DIR is the machine's own writable folder.
set -u
burn_with=$1
pkr=$2
root=$3
label=$4
scratch=$5
drive=/dev/sr0
failed=0
pass() { echo "ok: $*"; }
fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}

# The SCSI scan of the iSCSI drive ends a moment after boot.
for _ in $(seq 200); do
    [ -b $drive ] && break
    sleep 0.1
done
if [ ! -b $drive ]; then
    fail "no $drive in the machine"
    exit $failed
fi

xorriso -devices >"$scratch/devices" 2>&1
sed 's/^/    /' "$scratch/devices"
grep -q "'$drive'" "$scratch/devices" && pass "xorriso -devices lists $drive" || fail "xorriso -devices lacks $drive"

if [ "$burn_with" = pkr ]; then
    # The blank DVD+R of the emulation: 2,295,104 blocks.
    echo "\$ pkr --drives"
    (cd "$scratch" && QT_QPA_PLATFORM=offscreen "$pkr" --drives) >"$scratch/drives" 2>&1
    code=$?
    sed 's/^/    /' "$scratch/drives"
    if [ $code -eq 0 ] && grep -q "^$drive	.*	DVD+R 空き 4,700 MB\$" "$scratch/drives"; then
        pass "pkr --drives lists $drive with its blank DVD+R"
    else
        fail "pkr --drives exits $code without $drive and its blank DVD+R"
    fi
fi

case $burn_with in
pkr)
    echo "\$ pkr --burn $drive --label $label --no-eject $root"
    (cd "$scratch" && QT_QPA_PLATFORM=offscreen "$pkr" --burn $drive --label "$label" --no-eject "$root") \
        >"$scratch/burn.out" 2>&1
    ;;
xorriso)
    echo "\$ xorriso … -map $root / -commit"
    xorriso -outdev $drive -write_type tao -close off -md5 on -joliet on -rockridge on -volid "$label" \
        -map "$root" / -commit >"$scratch/burn.out" 2>&1
    ;;
esac
code=$?
sed 's/^/    /' "$scratch/burn.out"
[ $code -eq 0 ] && pass "the burn with $burn_with exits 0" || fail "the burn with $burn_with exits $code"
# A sanitized program writes its reports here (log_path).
if [ -n "$(ls -A "$scratch/sanitizer" 2>/dev/null)" ]; then
    cat "$scratch"/sanitizer/*
    fail "the sanitizers reported on the program (above)"
fi

"$(dirname "$0")/disc_read_back.sh" $drive "$root" "$label" "$scratch"
exit $((failed + $?))
