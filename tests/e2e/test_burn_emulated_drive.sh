#!/usr/bin/env bash
# A burn on a real optical-drive path without hardware: tgt emulates an MMC DVD drive holding a
# blank DVD+R (an empty backing file) over iSCSI on 127.0.0.1 only; a QEMU machine booting this
# system's kernel attaches it as /dev/sr0 and runs this system's own programs over a read-only
# share of its root. In the machine `pkr --burn /dev/sr0` burns a root with an Autorun.inf and
# its targets, and the disc read back through the drive holds them (table of contents, MD5
# check, Joliet tree, extracted files); here the backing file holds the same tree.
# Exits 77 (skipped) with the reason where the machine cannot start.
# Usage: test_burn_emulated_drive.sh PKR_BINARY SCREENSHOT_DIR
# Settings (env): PKR_E2E_BURN_WITH (below), PKR_E2E_VM_TIMEOUT (default 300 s),
# PKR_E2E_PROBE_SECONDS (10 s: how long KVM's probe machine may stay silent),
# PKR_E2E_SILENCE_SECONDS (60 s: how long the machine may print nothing before it is given up),
# E2E_KEEP=1 keeps the run folder (the machine's console log among it) after a success too.
set -euo pipefail
PATH=$PATH:/usr/sbin:/sbin # tgtd, tgtadm, modprobe
pkr=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

# ---- Who burns -------------------------------------------------------------------------
# pkr:     the program's own `pkr --burn`, what this test is for.
# xorriso: xorriso alone with the program's tree options, to try the machine and the reading
#          back where the program cannot burn: PKR_E2E_BURN_WITH=xorriso.
burn_with=${PKR_E2E_BURN_WITH:-pkr}
# -----------------------------------------------------------------------------------------
case $burn_with in pkr | xorriso) ;; *) echo "PKR_E2E_BURN_WITH: pkr or xorriso, not '$burn_with'" >&2; exit 2 ;; esac
vm_timeout=${PKR_E2E_VM_TIMEOUT:-300}
label=TESTDISC
iqn=iqn.2007-03.test.pkr:burn
passed=0
failed=0
pass() {
    echo "ok: $*"
    passed=$((passed + 1))
}
fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}
skip() {
    echo "SKIPPED: $*"
    exit 77
}

# ---- What the machine needs, looked at before anything starts
command -v qemu-system-x86_64 >/dev/null || skip "no qemu-system-x86_64 (Debian: qemu-system-x86 qemu-block-extra)"
{ command -v tgtd && command -v tgtadm; } >/dev/null || skip "no tgtd (Debian: tgt)"
kernel=$(find /boot -maxdepth 1 -name 'vmlinuz-*' 2>/dev/null | sort -V | tail -n1)
[ -n "$kernel" ] || skip "no kernel in /boot (Debian: linux-image-amd64)"
[ -r "$kernel" ] || skip "$kernel is not readable by $(id -un)"
version=${kernel#/boot/vmlinuz-}
[ -f "/lib/modules/$version/modules.dep" ] || skip "no modules for the kernel $version in /lib/modules"
busybox=$(command -v busybox) || skip "no busybox (Debian: busybox-static)"
# The machine's first program runs before any library is there.
if readelf -l "$busybox" | grep -q 'program interpreter'; then
    skip "$busybox is linked dynamically (Debian: busybox-static)"
fi
modules=()
for module in virtio_pci virtio_scsi sr_mod sg 9pnet_virtio 9p; do
    list=$(modprobe -S "$version" --show-depends "$module" 2>&1) || skip "kernel $version: $list"
    while read -r how path _; do
        [ "$how" = insmod ] || continue
        [[ "$path" == *.ko ]] || skip "kernel $version: $path is compressed, which this test's busybox insmod does not read"
        [[ " ${modules[*]} " == *" $path "* ]] || modules+=("$path")
    done <<<"$list"
done

# ---- Stopped at the end, whatever happens: by process id
work=$(mktemp -d /tmp/pkr-burnvm.XXXXXX)
qemu_pid=
tgtd_pid=
control=
tgtd_run=/var/run/tgtd
[ -d "$tgtd_run" ] && tgtd_run_was_there=1 || tgtd_run_was_there=0
stop_pid() { # PID SECONDS: TERM, then KILL when it is still there after SECONDS
    local pid=$1 i
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < $2 * 10; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
cleanup() {
    local rc=$? i
    trap - EXIT INT TERM
    [ -n "$qemu_pid" ] && stop_pid "$qemu_pid" 5
    if [ -n "$tgtd_pid" ]; then
        # tgtd keeps running on TERM; it ends when its system is deleted.
        tgtadm -C "$control" --lld iscsi --mode target --op delete --force --tid 1 >/dev/null 2>&1 || true
        tgtadm -C "$control" --op delete --mode system >/dev/null 2>&1 || true
        for ((i = 0; i < 50; i++)); do
            kill -0 "$tgtd_pid" 2>/dev/null || break
            sleep 0.1
        done
        stop_pid "$tgtd_pid" 3
        rm -f "$tgtd_run/socket.$control" "$tgtd_run/socket.$control.lock"
        ((tgtd_run_was_there)) || rmdir "$tgtd_run" 2>/dev/null || true
    fi
    if ((rc == 0 || rc == 77)) && [ "${E2E_KEEP:-}" != 1 ]; then
        chmod -R u+w "$work" 2>/dev/null
        rm -rf "$work"
    else
        echo "kept: $work (console.log: the machine's serial console; qemu.log, tgtd.log)"
    fi
    exit $rc
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# ---- The root folder
root=$work/root
mkdir -p "$root/Doc & Data"
printf '[Autorun]\r\nopen=Setup.exe\r\nicon=Setup.exe,0\r\n' >"$root/Autorun.inf"
head -c 70000 /dev/urandom >"$root/Setup.exe"
printf 'Readme\r\n' >"$root/Doc & Data/説明書.txt"

# ---- The drive: tgtd on 127.0.0.1 only, on a free port and a control port of its own
port_in_use() {
    local hex
    hex=$(printf '%04X' "$1")
    grep -qE "^ *[0-9]+: [0-9A-F]+:$hex [0-9A-F]+:[0-9A-F]+ 0A " /proc/net/tcp /proc/net/tcp6 2>/dev/null
}
# "FILE ADDRESS:PORT" (hexadecimal, as the kernel writes them) for each socket tgtd listens on.
tgtd_listens() {
    local inodes fd
    inodes=" "
    for fd in /proc/"$tgtd_pid"/fd/*; do
        fd=$(readlink "$fd" 2>/dev/null) || continue
        [[ "$fd" =~ ^socket:\[([0-9]+)\]$ ]] && inodes+="${BASH_REMATCH[1]} "
    done
    awk -v inodes="$inodes" '$4 == "0A" && index(inodes, " " $10 " ") { print FILENAME, $2 }' \
        /proc/net/tcp /proc/net/tcp6 2>/dev/null
}
port=
for candidate in $(seq 3260 3299); do
    port_in_use "$candidate" || {
        port=$candidate
        break
    }
done
[ -n "$port" ] || skip "no free port from 3260 to 3299 on 127.0.0.1"
for candidate in $(seq 3260 3299); do
    [ -e "$tgtd_run/socket.$candidate.lock" ] || {
        control=$candidate
        break
    }
done
[ -n "$control" ] || skip "no free tgtd control port from 3260 to 3299"
: >"$work/disc.bin" # empty: a blank DVD+R
tgtd -f -C "$control" --iscsi portal="127.0.0.1:$port" </dev/null >"$work/tgtd.log" 2>&1 &
tgtd_pid=$!
for ((i = 0; i < 100; i++)); do
    kill -0 "$tgtd_pid" 2>/dev/null || skip "tgtd refused to start: $(cat "$work/tgtd.log")"
    [ -n "$(tgtd_listens)" ] && break
    sleep 0.1
done
listening=$(tgtd_listens)
[ -n "$listening" ] || skip "tgtd does not listen on 127.0.0.1:$port: $(cat "$work/tgtd.log")"
[ "$listening" = "/proc/net/tcp 0100007F:$(printf '%04X' "$port")" ] &&
    pass "tgtd listens on 127.0.0.1:$port only" || fail "tgtd listens on: $listening"
tgtadm_said=$({
    tgtadm -C "$control" --lld iscsi --mode target --op new --tid 1 -T "$iqn" &&
        tgtadm -C "$control" --lld iscsi --mode logicalunit --op new --tid 1 --lun 1 -b "$work/disc.bin" --device-type=cd &&
        tgtadm -C "$control" --lld iscsi --mode target --op bind --tid 1 -I 127.0.0.1
} 2>&1) || skip "tgtd refused the drive: $tgtadm_said"

# ---- The machine's first program, in a small initramfs: the drivers, the host's root shared
# read-only over 9p, then the guest script in it, on the host's own programs.
initrd=$work/initrd
mkdir -p "$initrd"/{bin,modules,proc,sys,dev,host}
cp "$busybox" "$initrd/bin/busybox"
for module in "${modules[@]}"; do
    cp "$module" "$initrd/modules/"
    basename "$module" >>"$initrd/modules/order"
done
scratch=$work/machine # the machine's writable folder: a tmpfs over this empty folder
mkdir "$scratch"
guest_env=(PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run")
# A sanitized program reports into the machine's own folder, which the guest script reads.
for name in ASAN_OPTIONS UBSAN_OPTIONS; do
    [ -n "${!name:-}" ] && guest_env+=("$name=${!name}:log_path=$scratch/sanitizer/${name%%_*}")
done
[ -n "${LSAN_OPTIONS:-}" ] && guest_env+=("LSAN_OPTIONS=$LSAN_OPTIONS")
guest=("$here/burn_emulated_drive_guest.sh" "$burn_with" "$pkr" "$root" "$label" "$scratch")
cat >"$initrd/init" <<EOF
#!/bin/busybox sh
/bin/busybox --install -s /bin
export PATH=/bin
dmesg -n 1 # the kernel's boot lines showed it started; from here on the console is the guest's
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
echo "pkr-vm: started"
while read -r module; do insmod "/modules/\$module" || echo "pkr-vm: insmod \$module failed"; done </modules/order
if mount -t 9p -o ro,trans=virtio,version=9p2000.L,msize=512000,cache=loose hostroot /host &&
    mount -t proc proc /host/proc && mount -t sysfs sysfs /host/sys &&
    mount -t devtmpfs devtmpfs /host/dev && mount -t tmpfs -o mode=0755 tmpfs /host$(printf '%q' "$scratch"); then
    # What a booted system has in /dev besides the device nodes (programs hand descriptors
    # over as /dev/fd/N).
    ln -s /proc/self/fd /host/dev/fd
    ln -s /proc/self/fd/0 /host/dev/stdin
    ln -s /proc/self/fd/1 /host/dev/stdout
    ln -s /proc/self/fd/2 /host/dev/stderr
    mkdir /host/dev/pts /host/dev/shm
    mount -t devpts devpts /host/dev/pts
    mount -t tmpfs -o mode=1777 tmpfs /host/dev/shm
    mkdir -p /host$(printf '%q' "$scratch")/home /host$(printf '%q' "$scratch")/sanitizer
    mkdir -m 0700 /host$(printf '%q' "$scratch")/run
    chroot /host /usr/bin/env -i $(printf '%q ' "${guest_env[@]}") $(printf '%q ' "${guest[@]}")
    echo "pkr-vm: guest exit \$?"
else
    echo "pkr-vm: the host's root cannot be mounted"
fi
poweroff -f
EOF
chmod +x "$initrd/init"
(cd "$initrd" && find . | busybox cpio -o -H newc 2>/dev/null | gzip -1) >"$work/initrd.gz"

# ---- The machine, on an accelerator that runs it. A /dev/kvm that exists may still start no
# guest: KVM is taken only where a probe machine booting the same kernel prints its first console
# line within a few seconds, and a machine that prints nothing for a while is given up early.
probe_seconds=${PKR_E2E_PROBE_SECONDS:-10}
silence_seconds=${PKR_E2E_SILENCE_SECONDS:-60}
# QEMU in the background, its serial console into LOG and its own words into LOG.qemu.
start_qemu() { # LOG QEMU_OPTION...
    local log=$1
    shift
    : >"$log"
    qemu-system-x86_64 "$@" -nodefaults -no-user-config -display none -no-reboot -nic none \
        -serial "file:$log" </dev/null >"$log.qemu" 2>&1 &
    qemu_pid=$!
}
# Fails, with the reason in why_not, where KVM does not boot this machine's kernel.
kvm_boots() {
    local log=$work/kvm-probe.log i
    [ -r /dev/kvm ] && [ -w /dev/kvm ] || {
        why_not="no /dev/kvm that $(id -un) can use"
        return 1
    }
    # No root to mount: the kernel prints, panics and, with -no-reboot, ends the machine.
    start_qemu "$log" -accel kvm -cpu host -m 256 -smp 1 -kernel "$kernel" -append "console=ttyS0 earlyprintk=ttyS0 no_timer_check panic=-1"
    local ended=0
    for ((i = 0; i < probe_seconds * 10; i++)); do
        [ -s "$log" ] && break
        kill -0 "$qemu_pid" 2>/dev/null || {
            ended=1
            break
        }
        sleep 0.1
    done
    stop_pid "$qemu_pid" 2
    qemu_pid=
    [ -s "$log" ] && return 0
    if ((ended)); then
        why_not="QEMU refused it: $(head -c 300 "$log.qemu")"
    else
        why_not="no console output in ${probe_seconds} s"
    fi
    return 1
}
if kvm_boots; then
    accelerators=(kvm)
    echo "accelerator: kvm (the probe machine printed its console within ${probe_seconds} s)"
else
    accelerators=(tcg)
    echo "accelerator: tcg (kvm: $why_not)"
fi
# Runs the machine to its end. Fails (2) where it printed nothing within silence_seconds, and
# (1) where it ran past vm_timeout; qemu_code holds QEMU's exit status.
run_machine() { # ACCELERATOR
    local accel=$1 cpu=max silent=1
    [ "$accel" = kvm ] && cpu=host
    started=$(date +%s)
    start_qemu "$work/console.log" -accel "$accel" -cpu "$cpu" -m 1024 -smp 1 \
        -kernel "$kernel" -initrd "$work/initrd.gz" -append "console=ttyS0 earlyprintk=ttyS0 no_timer_check panic=-1" \
        -virtfs local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap \
        -device virtio-scsi-pci \
        -drive "if=none,id=cd0,file=iscsi://127.0.0.1:$port/$iqn/1,format=raw" -device scsi-generic,drive=cd0
    while kill -0 "$qemu_pid" 2>/dev/null; do
        elapsed=$(($(date +%s) - started))
        ((silent)) && [ -s "$work/console.log" ] && silent=0
        if ((silent && elapsed >= silence_seconds)) || ((elapsed >= vm_timeout)); then
            stop_pid "$qemu_pid" 5
            qemu_pid=
            ((silent)) && return 2 || return 1
        fi
        sleep 0.5
    done
    qemu_code=0
    wait "$qemu_pid" || qemu_code=$?
    qemu_pid=
}
qemu_code=0
machine_code=0
run_machine "${accelerators[0]}" || machine_code=$?
if ((machine_code == 2)) && [ "${accelerators[0]}" = kvm ]; then
    echo "kvm: the machine printed nothing in ${silence_seconds} s; using tcg"
    accelerators=(tcg)
    machine_code=0
    run_machine tcg || machine_code=$?
fi
cp "$work/console.log.qemu" "$work/qemu.log" 2>/dev/null || true
echo "the machine ran $(($(date +%s) - started))s (${accelerators[0]})"
tr -d '\r' <"$work/console.log" >"$work/console.txt"
if ((machine_code == 2)); then
    cat "$work/qemu.log"
    fail "the machine printed nothing in ${silence_seconds}s (${accelerators[0]})"
    exit 1
fi
if ((machine_code == 1)); then
    tail -n 40 "$work/console.txt"
    fail "the machine did not finish within ${vm_timeout}s (the end of its console above)"
    exit 1
fi
if ! grep -q '^pkr-vm: started' "$work/console.txt"; then
    # QEMU ended before the machine ran: it cannot start here, unless it is this test's fault.
    said=$(cat "$work/qemu.log")
    case $said in
    *"Unknown protocol 'iscsi'"* | *"iSCSI: Failed to connect"*) skip "QEMU cannot attach the iSCSI drive on 127.0.0.1: $said" ;;
    esac
    fail "the machine did not start (QEMU exit $qemu_code): $said"
    exit 1
fi

# ---- What the machine said: the guest script's lines from its console
sed -n '/^pkr-vm: started/,$p' "$work/console.txt"
guest_passed=$(grep -c '^ok: ' "$work/console.txt" || true)
guest_failed=$(grep -c '^FAIL: ' "$work/console.txt" || true)
passed=$((passed + guest_passed))
failed=$((failed + guest_failed))
grep -q '^pkr-vm: guest exit 0$' "$work/console.txt" && ((guest_passed > 0)) ||
    fail "the machine's checks did not all pass (console above)"

# ---- The backing file here: the same tree
mkdir "$work/here"
read_back_code=0
read_back=$("$here/disc_read_back.sh" "stdio:$work/disc.bin" "$root" "$label" "$work/here") || read_back_code=$?
echo "$read_back"
passed=$((passed + $(grep -c '^ok: ' <<<"$read_back" || true)))
failed=$((failed + $(grep -c '^FAIL: ' <<<"$read_back" || true)))
((read_back_code == 0)) || grep -q '^FAIL: ' <<<"$read_back" || fail "reading the backing file back ended with $read_back_code"

echo "$passed passed, $failed failed"
((failed == 0))
