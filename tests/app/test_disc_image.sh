#!/bin/bash
# pkr --image on trees made here: the image's Joliet tree read back with xorriso, a file and the
# Autorun.inf extracted and compared byte for byte; the refusals; a cancel, a missing xorriso, a
# root that vanishes and a full file system leave no file behind.
#   test_disc_image.sh PKR
set -u
pkr=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# A root with a folder of blanks and symbols, a Japanese name and the three kinds of target.
root="$work/disc 1"
mkdir -p "$root/Doc & Data [1]"
printf 'Readme\r\n' >"$root/Doc & Data [1]/説明書.txt"
head -c 70000 /dev/urandom >"$root/Setup.exe"
printf '[Autorun]\r\nopen=Setup.exe\r\nicon=Setup.exe\r\nshell\\Menu1=説明書を読む\r\nshell\\Menu1\\command=Notepad Doc & Data [1]\\説明書.txt\r\n' |
    iconv -f UTF-8 -t CP932 >"$root/Autorun.inf"

out=$("$pkr" --image "$work/disc1.iso" "$root" 2>"$work/err")
code=$?
if [ $code -eq 0 ] && grep -q '^検証: ' <<<"$out" && [ -f "$work/disc1.iso" ]; then
    pass "a clean root's image verifies"
else
    fail "clean root: exit $code, $out $(cat "$work/err")"
fi
grep -q '作成中: 100%' "$work/err" && pass "progress reaches 100% on stderr" || fail "no progress: $(cat "$work/err")"
[ "$(stat -c %a "$work/disc1.iso")" = 644 ] || [ "$(stat -c %a "$work/disc1.iso")" = "$(printf '%o' $((0666 & ~$(umask))))" ] &&
    pass "the image is readable as any made file" || fail "image mode $(stat -c %a "$work/disc1.iso")"
ls -A "$work" | grep -q '\.part$' && fail "a partial file was left" || pass "no partial file beside it"

listing=$(xorriso -report_about FAILURE -local_charset UTF-8 -read_fs norock -indev "$work/disc1.iso" -find / -exec lsdl -- 2>/dev/null)
for name in "/Autorun.inf" "/Setup.exe" "/Doc & Data [1]/説明書.txt"; do
    grep -qF "'$name'" <<<"$listing" && pass "Joliet holds $name" || fail "Joliet lacks $name: $listing"
done
mkdir "$work/out"
xorriso -report_about FAILURE -local_charset UTF-8 -osirrox on -indev "$work/disc1.iso" \
    -extract /Autorun.inf "$work/out/Autorun.inf" -extract "/Doc & Data [1]/説明書.txt" "$work/out/doc.txt" >/dev/null 2>&1
cmp -s "$work/out/Autorun.inf" "$root/Autorun.inf" && cmp -s "$work/out/doc.txt" "$root/Doc & Data [1]/説明書.txt" &&
    pass "extracted files equal the root's, byte for byte" || fail "extracted files differ"
[ -z "$(find "$root" -newer "$work/disc1.iso" -o -name '*.part')" ] && pass "nothing in the root changed" ||
    fail "the root changed"

# A link out of the root and a pipe: noted by the check, left out of the image, which verifies.
ln -s /etc/passwd "$root/link out"
mkfifo "$root/pipe"
out=$("$pkr" --image "$work/links.iso" "$root" 2>"$work/err")
code=$?
listing=$(xorriso -report_about FAILURE -local_charset UTF-8 -indev "$work/links.iso" -find / 2>/dev/null)
[ $code -eq 0 ] && grep -q '^検証: ' <<<"$out" && grep -q "^注意	link out	シンボリックリンクです。" "$work/err" &&
    grep -q "^注意	pipe	" "$work/err" && ! grep -q "link out\|pipe" <<<"$listing" && grep -q "'/Setup.exe'" <<<"$listing" &&
    pass "links and pipes are noted and left out of a verified image" ||
    fail "links: exit $code, $out, $(cat "$work/err"), $listing"
rm "$root/link out" "$root/pipe" "$work/links.iso"

# An Autorun.inf that is a link to a file outside the root: nothing outside is read (the names
# that file holds are never printed; under strace, it is never opened) and the image, which
# holds no link, has no Autorun.inf to verify.
outside="$work/outside"
mkdir "$outside" && printf '[autorun]\r\nopen=secret-target.exe\r\n' >"$outside/secret.inf"
linked="$work/linked"
mkdir "$linked" && cp "$root/Setup.exe" "$linked/" && ln -s "$outside/secret.inf" "$linked/Autorun.inf"
tracer=()
# The leak checker cannot run under ptrace: off for this run alone.
command -v strace >/dev/null && tracer=(strace -f -qq -e trace=open,openat -o "$work/trace"
    env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
out=$("${tracer[@]}" "$pkr" --image "$work/linked.iso" "$linked" 2>"$work/err")
code=$?
[ $code -eq 1 ] && ! grep -q secret-target <<<"$out$(cat "$work/err")" &&
    grep -q "イメージに Autorun.inf がありません。" <<<"$out" &&
    pass "a linked Autorun.inf is not followed out of the root" || fail "linked Autorun.inf: exit $code, $out, $(cat "$work/err")"
if [ ${#tracer[@]} -gt 0 ]; then
    ! grep -q "secret.inf" "$work/trace" && pass "nothing outside the root was opened" ||
        fail "opened outside: $(grep secret.inf "$work/trace")"
else
    echo "skipped: strace is not installed"
fi
rm -rf "$outside" "$linked" "$work/linked.iso" "$work/trace"

# A target whose name the Joliet tree cuts: made, but it does not verify.
long=$(printf 'あ%.0s' $(seq 70)).txt
echo x >"$root/$long"
printf '[Autorun]\r\nopen=%s\r\n' "$long" | iconv -f UTF-8 -t CP932 >"$root/Autorun.inf"
out=$("$pkr" --image "$work/long.iso" "$root" 2>"$work/err")
code=$?
[ $code -eq 1 ] && grep -qF "/$long がイメージにありません。" <<<"$out" && grep -q "^エラー" "$work/err" &&
    pass "a cut target name fails the verification and the check" || fail "long name: exit $code, $out"
rm "$root/$long"

# Refusals: nothing is made, nothing is touched.
"$pkr" --image "$root/inside.iso" "$root" >/dev/null 2>"$work/err"
[ $? -eq 2 ] && [ ! -e "$root/inside.iso" ] && grep -q 'ルートフォルダの外' "$work/err" &&
    pass "an image inside the root is refused" || fail "inside: $(cat "$work/err")"
echo keep >"$work/existing.iso"
"$pkr" --image "$work/existing.iso" "$root" >/dev/null 2>"$work/err"
[ $? -eq 2 ] && [ "$(cat "$work/existing.iso")" = keep ] && grep -q '既にあります' "$work/err" &&
    pass "an existing file is not replaced" || fail "existing: $(cat "$work/err")"
for label in "" "ディスク" "$(printf 'A%.0s' $(seq 33))"; do
    "$pkr" --image "$work/label.iso" --label "$label" "$root" >/dev/null 2>"$work/err"
    [ $? -eq 2 ] && [ ! -e "$work/label.iso" ] && pass "label '$label' refused: $(head -n1 "$work/err")" ||
        fail "label '$label' taken"
done

# No xorriso on the PATH: said, with how to install it.
PATH=/nonexistent "$pkr" --image "$work/none.iso" "$root" >/dev/null 2>"$work/err"
[ $? -eq 1 ] && grep -q 'apt install xorriso' "$work/err" && [ ! -e "$work/none.iso" ] &&
    pass "a missing xorriso is reported" || fail "missing xorriso: $(cat "$work/err")"

# Cancelled (as Ctrl+C does) while a large sparse file is written: no file is left.
big="$work/big"
mkdir "$big" && truncate -s 3G "$big/large.bin" && cp "$root/Autorun.inf" "$big/"
"$pkr" --image "$work/big.iso" "$big" >/dev/null 2>"$work/err" &
pid=$!
for _ in $(seq 600); do
    grep -q '作成中' "$work/err" && break
    sleep 0.05
done
kill -INT $pid
wait $pid
code=$?
[ $code -eq 1 ] && [ ! -e "$work/big.iso" ] && ! ls -A "$work" | grep -q '\.part$' && grep -q '中止しました' "$work/err" &&
    pass "a cancel leaves no file" || fail "cancel: exit $code, $(ls -A "$work"), $(tail -n2 "$work/err")"

# Waits until the image being made by PID has reported progress on stderr ($work/err).
await_progress() {
    for _ in $(seq 600); do
        grep -q '作成中' "$work/err" && return
        kill -0 "$1" 2>/dev/null || return
        sleep 0.05
    done
}

# The other signals that end a program, and SIGKILL, which none can catch: no image, no
# partial file, no xorriso left running. A caught signal ends with the cancel's message.
sig="$work/sig"
mkdir "$sig" && truncate -s 3G "$sig/large.bin" && cp "$root/Autorun.inf" "$sig/"
for signal in HUP QUIT TERM KILL; do
    : >"$work/err"
    "$pkr" --image "$work/sig.iso" "$sig" >/dev/null 2>"$work/err" &
    pid=$!
    await_progress $pid
    children=$(pgrep -P $pid)
    kill -$signal $pid
    wait $pid
    code=$?
    for _ in $(seq 200); do # xorriso dies with the program, a moment later
        alive=0
        for child in $children; do kill -0 "$child" 2>/dev/null && alive=1; done
        [ $alive = 0 ] && break
        sleep 0.05
    done
    expected=1
    [ $signal = KILL ] && expected=137
    [ $code -eq $expected ] && [ $alive = 0 ] && [ -z "$(ls -A "$work" | grep 'sig\.iso\|\.part$')" ] &&
        { [ $signal = KILL ] || grep -q '中止しました' "$work/err"; } &&
        pass "SIG$signal leaves nothing behind" || fail "SIG$signal: exit $code, xorriso alive $alive, $(ls -A "$work"), $(tail -n2 "$work/err")"
done
# SIGPIPE: standard error read by a program that stops reading after three lines.
( "$pkr" --image "$work/sig.iso" "$sig" 2>&1 >/dev/null; echo "exit $?" >"$work/pipe-exit" ) | head -n 3 >/dev/null
[ "$(cat "$work/pipe-exit")" = "exit 1" ] && [ -z "$(ls -A "$work" | grep 'sig\.iso\|\.part$')" ] &&
    pass "a closed pipe leaves nothing behind" || fail "SIGPIPE: $(cat "$work/pipe-exit"), $(ls -A "$work")"
rm -rf "$sig"

# An empty image path is a mistake on the command line, with or without a display.
env -u DISPLAY -u WAYLAND_DISPLAY "$pkr" --image '' "$root" >/dev/null 2>"$work/err"
[ $? -eq 2 ] && grep -q 'イメージファイルを指定して下さい。' "$work/err" &&
    pass "an empty image path is refused" || fail "empty image path: $(cat "$work/err")"

# Names that are not valid UTF-8 reach the system as they came.
bad=$(printf 'bad\377')
mkdir "$work/$bad" && cp "$root/Setup.exe" "$work/$bad/" && printf '[Autorun]\r\nopen=Setup.exe\r\n' >"$work/$bad/Autorun.inf"
"$pkr" --image "$work/$bad.iso" "$work/$bad" >/dev/null 2>"$work/err"
code=$?
[ $code -eq 0 ] && [ -f "$work/$bad.iso" ] && ! grep -q "^エラー" "$work/err" &&
    pass "a folder and an image named in other bytes than UTF-8" ||
    fail "bytes: exit $code, $(ls "$work" | od -c | head -n 3), $(cat "$work/err")"
rm -rf "$work/$bad" "$work/$bad.iso"

# The root taken away while its image is made: said so, and no image is left.
gone="$work/gone"
mkdir "$gone" && truncate -s 3G "$gone/large.bin" && cp "$root/Autorun.inf" "$gone/"
"$pkr" --image "$work/gone.iso" "$gone" >/dev/null 2>"$work/err" &
pid=$!
await_progress $pid
rm -rf "$gone"
wait $pid
code=$?
[ $code -eq 1 ] && [ ! -e "$work/gone.iso" ] && ! ls -A "$work" | grep -q '\.part$' &&
    grep -qF "作成中にルートフォルダ「$gone」が見つからなくなりました。" "$work/err" &&
    pass "a root that vanishes leaves no image" || fail "vanished root: exit $code, $(ls -A "$work"), $(tail -n3 "$work/err")"

# A file its user may not read: a note in the check, and xorriso's failure on it said in full.
# Root reads everything, so there the program runs as nobody: a copy of it in the work folder,
# as the build folder may be closed to others, and under the sanitizers without their report
# folder and suppressions, which are root's.
as_user=("$pkr")
if [ "$(id -u)" = 0 ]; then
    cp "$pkr" "$work/pkr-copy" && chmod 755 "$work/pkr-copy"
    as_user=(env -u LSAN_OPTIONS -u UBSAN_OPTIONS ${ASAN_OPTIONS:+ASAN_OPTIONS=detect_leaks=0}
             setpriv --reuid=65534 --regid=65534 --clear-groups "$work/pkr-copy")
fi
locked="$work/locked"
mkdir -p "$locked/root" && cp "$root/Autorun.inf" "$locked/root/" && echo secret >"$locked/root/secret.txt"
chmod 000 "$locked/root/secret.txt"
chmod 777 "$locked"
chmod 755 "$work"
"${as_user[@]}" --image "$locked/locked.iso" "$locked/root" >/dev/null 2>"$work/err"
code=$?
[ $code -eq 1 ] && [ -z "$(ls -A "$locked" | grep -v '^root$')" ] &&
    grep -qF "エラー	secret.txt	ファイルの読み取りが許可されていません。ディスクイメージを作れません。" "$work/err" &&
    grep -q "Access to file is not allowed" "$work/err" &&
    pass "an unreadable file is an error for the image, and xorriso's failure on it is said" ||
    fail "unreadable: exit $code, $(ls -A "$locked"), $(cat "$work/err")"

# A folder its user may not write in: refused before anything is made, in Japanese.
if [ "$(id -u)" = 0 ]; then
    mkdir -p "$work/closed" && chmod 555 "$work/closed"
    "${as_user[@]}" --image "$work/closed/x.iso" "$locked/root" >/dev/null 2>"$work/err"
    code=$?
    [ $code -eq 2 ] && grep -qF "イメージを置くフォルダ「$work/closed」に書き込む権限がありません。" "$work/err" &&
        [ -z "$(ls -A "$work/closed")" ] && pass "a folder closed to the user is refused in Japanese" ||
        fail "closed folder: exit $code, $(cat "$work/err")"
else
    echo "skipped: the closed folder case runs as root, for a user the folder is closed to"
fi

# A file system too small for the image, found before writing (xorriso's own check) and while
# writing (filled by another program meanwhile): said so, and nothing is left there.
small="$work/small"
mkdir "$small"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=1m tmpfs "$small"; then
    trap 'umount "$small"; rm -rf "$work"' EXIT
    three="$work/three"
    mkdir "$three" && head -c 3000000 /dev/urandom >"$three/data.bin"
    "$pkr" --image "$small/full.iso" "$three" >/dev/null 2>"$work/err"
    code=$?
    [ $code -eq 1 ] && [ -z "$(ls -A "$small")" ] && grep -q 'イメージを置く場所の空きが足りません。' "$work/err" &&
        pass "too little space is said before writing" || fail "full before: exit $code, $(ls -A "$small"), $(cat "$work/err")"
    mount -o remount,size=1100m "$small"
    filling="$work/filling"
    mkdir "$filling" && truncate -s 1G "$filling/large.bin" && cp "$root/Autorun.inf" "$filling/"
    "$pkr" --image "$small/full.iso" "$filling" >/dev/null 2>"$work/err" &
    pid=$!
    await_progress $pid
    dd if=/dev/zero of="$small/filler" bs=1M 2>/dev/null # until the file system is full
    wait $pid
    code=$?
    rm -f "$small/filler"
    [ $code -eq 1 ] && [ -z "$(ls -A "$small")" ] && grep -q 'イメージを置く場所の空きが足りません。' "$work/err" &&
        pass "a file system filled while writing is said" || fail "full while: exit $code, $(ls -A "$small"), $(cat "$work/err")"
else
    echo "skipped: the full file system cases need root, to mount a small tmpfs"
fi

echo "$failures failure(s)"
[ $failures -eq 0 ]
