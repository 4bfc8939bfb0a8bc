#!/bin/bash
# pkr --burn and pkr --drives on xorriso's pseudo-drives ("stdio:FILE"): a burn read back with
# xorriso (its Joliet tree, its MD5, the Autorun.inf byte for byte); a test write that writes
# nothing; a medium too small refused before writing with both sizes; a cancel, SIGTERM and a
# second burn to the same drive; what is not a drive, and no drive at all.
#   test_disc_burn.sh PKR
set -u
pkr=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

root="$work/disc 1"
mkdir -p "$root/Doc & Data"
printf 'Readme\r\n' >"$root/Doc & Data/説明書.txt"
head -c 70000 /dev/urandom >"$root/Setup.exe"
printf '[Autorun]\r\nopen=Setup.exe\r\nicon=Setup.exe\r\nshell\\Menu1=説明書を読む\r\nshell\\Menu1\\command=Notepad Doc & Data\\説明書.txt\r\n' |
    iconv -f UTF-8 -t CP932 >"$root/Autorun.inf"

disc="$work/disc.img"
out=$("$pkr" --burn "stdio:$disc" --label TESTDISC "$root" 2>"$work/err")
code=$?
[ $code -eq 0 ] && grep -q '^検証: MD5 が合い、Autorun.inf と、それが指す対象 2 個がディスクにあります。' <<<"$out" &&
    grep -q '^書き込み: stdio:' <<<"$out" && pass "a burn to a file verifies: $(head -n1 <<<"$out")" ||
    fail "burn: exit $code, $out, $(cat "$work/err")"
grep -q '^書き込み中: ' "$work/err" && pass "progress on stderr" || fail "no progress: $(cat "$work/err")"
listing=$(xorriso -report_about FAILURE -local_charset UTF-8 -read_fs norock -indev "stdio:$disc" -find / -exec lsdl -- 2>/dev/null)
for name in "/Autorun.inf" "/Setup.exe" "/Doc & Data/説明書.txt"; do
    grep -qF "'$name'" <<<"$listing" && pass "the disc's Joliet holds $name" || fail "Joliet lacks $name: $listing"
done
xorriso -md5 on -indev "stdio:$disc" -check_md5 FAILURE -- 2>&1 | grep -q 'session data match' &&
    pass "the disc's MD5 check passes" || fail "MD5 check failed"
xorriso -report_about FAILURE -osirrox on -indev "stdio:$disc" -extract /Autorun.inf "$work/read.inf" >/dev/null 2>&1
cmp -s "$work/read.inf" "$root/Autorun.inf" && pass "the disc's Autorun.inf equals the root's" || fail "Autorun.inf differs"
[ "$(xorriso -indev "stdio:$disc" -toc 2>&1 | grep -c 'ISO session')" = 1 ] &&
    xorriso -indev "stdio:$disc" -toc 2>&1 | grep -q "TESTDISC" && pass "one session, labelled" || fail "toc"

# A medium that holds data is erased only where the user agreed.
"$pkr" --burn "stdio:$disc" "$root" >/dev/null 2>"$work/err"
code=$?
[ $code -eq 1 ] && grep -q 'データ（ボリューム「TESTDISC」）が書き込まれています' "$work/err" &&
    xorriso -indev "stdio:$disc" -toc 2>&1 | grep -q TESTDISC && pass "data on the medium is kept without --erase" ||
    fail "erase refused: exit $code, $(cat "$work/err")"
"$pkr" --burn "stdio:$disc" --erase --label SECOND "$root" >/dev/null 2>"$work/err"
[ $? -eq 0 ] && xorriso -indev "stdio:$disc" -toc 2>&1 | grep -q SECOND && pass "--erase burns over it" ||
    fail "--erase: $(cat "$work/err")"

# A test write: nothing written.
out=$("$pkr" --burn "stdio:$work/dummy.img" --dummy "$root" 2>"$work/err")
code=$?
[ $code -eq 0 ] && grep -q 'テスト書き込みが通りました' <<<"$out" && [ ! -s "$work/dummy.img" ] &&
    pass "--dummy writes nothing" || fail "dummy: exit $code, $out, $(ls -la "$work"), $(cat "$work/err")"

# What is not a drive, and no drive at all.
for device in /dev/null "$work/plain-path" "stdio:$work/no/such/folder/x.img"; do
    "$pkr" --burn "$device" "$root" >/dev/null 2>"$work/err"
    code=$?
    { [ $code -eq 4 ] || [ $code -eq 2 ]; } && grep -q '^pkr: ' "$work/err" && pass "'$device' is refused ($code): $(head -n1 "$work/err")" ||
        fail "'$device': exit $code, $(cat "$work/err")"
done
if ! xorriso -devices 2>/dev/null | grep -q -- '-dev'; then
    "$pkr" --drives >"$work/out" 2>"$work/err"
    [ $? -eq 4 ] && grep -q 'cdrom グループ' "$work/err" && pass "no drive: exit 4 with the reason" ||
        fail "--drives: $(cat "$work/out" "$work/err")"
fi

# A medium too small: a file system of an 80-minute CD-R's size, mounted in a namespace of our
# own; the tree (a sparse file) is larger. Refused before writing, both sizes named.
big="$work/big"
mkdir "$big" && truncate -s 800M "$big/large.bin" && cp "$root/Autorun.inf" "$big/"
if unshare -m true 2>/dev/null; then
    mkdir "$work/cd"
    unshare -m sh -c 'mount -t tmpfs -o size=737280000 tmpfs "$1" && exec "$2" --burn "stdio:$1/cd.img" "$3"' \
        sh "$work/cd" "$pkr" "$big" >/dev/null 2>"$work/err"
    code=$?
    if grep -q 'mount' "$work/err" && [ $code -ne 1 ]; then
        echo "skipped: a file system cannot be mounted here: $(cat "$work/err")"
    else
        [ $code -eq 1 ] && grep -q 'ディスクの空き（[0-9,]* バイト）より、書き込むもの（[0-9,]* バイト）が大きいため、書き込みませんでした。' "$work/err" &&
            ! grep -q '書き込み中: [1-9]' "$work/err" && pass "a medium too small is refused: $(grep 'ディスクの空き' "$work/err")" ||
            fail "too small: exit $code, $(cat "$work/err")"
    fi
else
    echo "skipped: namespaces cannot be made here to mount a small file system"
fi

# Waits until the burn by PID has reported writing on stderr ($1).
await_writing() {
    for _ in $(seq 600); do
        grep -q '書き込み中: [0-9]' "$2" && return
        kill -0 "$1" 2>/dev/null || return
        sleep 0.05
    done
}

# Ctrl+C and SIGTERM mid-write: the program says so and no xorriso is left running. A second
# burn to the same drive meanwhile is refused.
truncate -s 3G "$big/large.bin"
for signal in INT TERM; do
    rm -f "$work/slow.img"
    "$pkr" --burn "stdio:$work/slow.img" "$big" >/dev/null 2>"$work/err-$signal" &
    pid=$!
    await_writing $pid "$work/err-$signal"
    children=$(pgrep -P $pid)
    if [ $signal = INT ]; then
        "$pkr" --burn "stdio:$work/slow.img" "$root" >/dev/null 2>"$work/err-second"
        [ $? -eq 1 ] && grep -q '別の書き込みに使われています' "$work/err-second" &&
            pass "a second burn to the same drive is refused" || fail "second burn: $(cat "$work/err-second")"
    fi
    kill -$signal $pid
    wait $pid
    code=$?
    for _ in $(seq 200); do
        alive=0
        for child in $children; do kill -0 "$child" 2>/dev/null && alive=1; done
        [ $alive = 0 ] && break
        sleep 0.05
    done
    [ $code -eq 1 ] && [ $alive = 0 ] && grep -q '中止しました' "$work/err-$signal" &&
        pass "SIG$signal stops the burn and xorriso" || fail "SIG$signal: exit $code, alive $alive, $(tail -n2 "$work/err-$signal")"
done

# The root taken away while it is burnt: said so.
gone="$work/gone"
mkdir "$gone" && truncate -s 3G "$gone/large.bin" && cp "$root/Autorun.inf" "$gone/"
rm -f "$work/gone.img"
"$pkr" --burn "stdio:$work/gone.img" "$gone" >/dev/null 2>"$work/err" &
pid=$!
await_writing $pid "$work/err"
rm -rf "$gone"
wait $pid
code=$?
[ $code -eq 1 ] && grep -qF "書き込み中にルートフォルダ「$gone」が見つからなくなりました。" "$work/err" &&
    pass "a root that vanishes mid-write is told" || fail "vanished root: exit $code, $(tail -n3 "$work/err")"
rm -f "$work/gone.img"

# A file its user may not read: the check's error, and xorriso refuses the tree before writing.
if [ "$(id -u)" = 0 ]; then
    cp "$pkr" "$work/pkr-copy" && chmod 755 "$work/pkr-copy"
    locked="$work/locked"
    mkdir -p "$locked/root" && cp "$root/Autorun.inf" "$locked/root/" && echo secret >"$locked/root/secret.txt"
    chmod 000 "$locked/root/secret.txt"
    chmod 777 "$locked" && chmod 755 "$work"
    env -u LSAN_OPTIONS -u UBSAN_OPTIONS ${ASAN_OPTIONS:+ASAN_OPTIONS=detect_leaks=0} \
        setpriv --reuid=65534 --regid=65534 --clear-groups "$work/pkr-copy" --burn "stdio:$locked/d.img" "$locked/root" \
        >/dev/null 2>"$work/err"
    code=$?
    [ $code -eq 1 ] && grep -q "^エラー	secret.txt	" "$work/err" && [ ! -s "$locked/d.img" ] &&
        pass "an unreadable file is told and nothing is written" || fail "unreadable: exit $code, $(ls -la "$locked"), $(cat "$work/err")"
else
    echo "skipped: the unreadable file needs root to act as another user"
fi

[ $failures -eq 0 ] || exit 1
