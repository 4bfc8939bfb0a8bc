#!/usr/bin/env bash
# Reads a burnt disc back and compares it with the folder it was burnt from: the table of
# contents names the label, the session's MD5 check passes, the Joliet tree holds every folder
# and file under its name and size, and the extracted tree equals the folder byte for byte.
# Prints what xorriso said, "ok: …" and "FAIL: …" lines; exits with the number of failures.
#   disc_read_back.sh DRIVE ROOT LABEL SCRATCH_DIR
# DRIVE is a drive (/dev/sr0) or stdio:FILE; SCRATCH_DIR gets the extracted tree.
set -u
drive=$1
root=$2
label=$3
scratch=$4
failed=0
pass() { echo "ok: $*"; }
fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}
# What xorriso said, indented under the command.
show() {
    echo "\$ xorriso $*"
    sed 's/^/    /' "$scratch/said"
}
xorriso_said() {
    xorriso -local_charset UTF-8 "$@" >"$scratch/said" 2>&1
    local code=$?
    show "$@"
    return $code
}

if xorriso_said -indev "$drive" -toc && grep -q "^Volume id *: '$label'\$" "$scratch/said" &&
    grep -Eq "^ISO session *: *1 , *0 , .*, $label\$" "$scratch/said"; then
    pass "$drive: the table of contents holds one session labelled $label"
else
    fail "$drive: table of contents"
fi

# -md5 on before -indev, or the recorded MD5 is not loaded and a good disc fails.
if xorriso_said -md5 on -indev "$drive" -check_md5 FAILURE -- &&
    grep -q '^Ok, session data match recorded md5' "$scratch/said"; then
    pass "$drive: the session's MD5 check passes"
else
    fail "$drive: MD5 check"
fi

# "TYPE SIZE /PATH" for each folder and file, from the disc's Joliet tree and from the root.
xorriso_said -read_fs norock -indev "$drive" -find / -exec lsdl --
on_disc=$(sed -nE "s/^(.)[^ ]+ +[0-9]+ +[^ ]+ +[^ ]+ +([0-9]+) +[^ ]+ +[^ ]+ +[^ ]+ +'(\/.+)'\$/\1 \2 \3/p" \
    "$scratch/said" | sed 's/^d [0-9]*/d 0/' | LC_ALL=C sort)
in_root=$(cd "$root" && find . -mindepth 1 \( -type d -printf 'd 0 /%P\n' \) -o \( -type f -printf '- %s /%P\n' \) |
    LC_ALL=C sort)
if [ -n "$in_root" ] && [ "$on_disc" = "$in_root" ]; then
    pass "$drive: the Joliet tree holds the root's $(wc -l <<<"$in_root") folders and files, names and sizes"
else
    fail "$drive: Joliet tree differs from the root:$(diff <(echo "$in_root") <(echo "$on_disc"))"
fi

rm -rf "$scratch/extracted"
if xorriso_said -osirrox on -indev "$drive" -extract / "$scratch/extracted" &&
    diff -r "$root" "$scratch/extracted" >"$scratch/diff" 2>&1 &&
    cmp "$root/Autorun.inf" "$scratch/extracted/Autorun.inf"; then
    pass "$drive: the extracted tree and its Autorun.inf equal the root's, byte for byte"
else
    fail "$drive: extracted tree: $(cat "$scratch/diff")"
fi
chmod -R u+w "$scratch/extracted" 2>/dev/null
rm -rf "$scratch/extracted"
exit $failed
