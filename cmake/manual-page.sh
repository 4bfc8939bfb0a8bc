#!/bin/sh
# Writes pkr's manual page (troff) from what the built program prints for `--help` and
# `--version`, so the page and the usage cannot say different things.
#   manual-page.sh OUTPUT PROGRAM DATE INSTALLED_HELP
# DATE (YYYY-MM-DD) is the release's. The usage names the help document beside the built
# program; the page names INSTALLED_HELP, where the installed program finds it.
#
# The usage is read as help2man reads one, with Japanese headings, which help2man cannot give
# without a Japanese locale on the build machine: the first line "LABEL: PROGRAM ..." and the
# indented lines under it are the synopsis (書式); the lines up to the first blank line, the
# description (説明), whose first line is also the page's one-line summary (名前); a line
# ending in ":" opens a section; "  TERM  TEXT" is an entry, deeper lines continue its text; a
# paragraph after the entries (where the help document is) goes under 関連項目. The text
# keeps the usage's own line breaks: troff cannot break Japanese lines where they have no
# blank.
set -eu
output=$1
program=$2
date=$3
installed_help=$4
# As the program names it: from its real folder.
built_help=$(cd "$(dirname "$program")" && pwd -P)/PkrHelp.html

name=$(basename "$program")
# Without a display, and away from any the caller has.
run() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$program" "$@"; }
version=$(run --version)
usage=$(run --help)
case $usage in
*"$built_help"*) ;;
*) echo "manual-page.sh: the usage does not name the help document $built_help" >&2; exit 1 ;;
esac

trap 'rm -f "$output.new"' EXIT
# Through the environment, where awk takes no backslash as an escape.
export name version date built_help installed_help
printf '%s\n' "$usage" | awk '
BEGIN {
    name = ENVIRON["name"]; version = ENVIRON["version"]; date = ENVIRON["date"]
    built_help = ENVIRON["built_help"]; installed_help = ENVIRON["installed_help"]
}
function esc(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    sub(/^[.\047]/, "\\\\\\&&", s)
    return s
}
function trim(s) { sub(/^ +/, "", s); sub(/ +$/, "", s); return s }
function emit(s) { body = body s "\n" }
{
    i = index($0, built_help)
    if (i) $0 = substr($0, 1, i - 1) installed_help substr($0, i + length(built_help))
}
NR == 1 {
    if (!match($0, /^[^ ]+: /)) { print "manual-page.sh: no usage line: " $0 > "/dev/stderr"; exit 1 }
    synopsis = synopsis esc(trim(substr($0, RLENGTH + 1))) "\n"
    part = "synopsis"
    next
}
part == "synopsis" && /^ +[^ ]/ { synopsis = synopsis esc(trim($0)) "\n"; next }
part == "synopsis" || part == "description" {
    if ($0 == "") { part = "sections"; next }
    if (summary == "") summary = $0
    description = description esc($0) "\n"
    part = "description"
    next
}
/^$/ { blank = 1; next }
/^[^ ].*:$/ { emit(".SH " esc(substr($0, 1, length($0) - 1))); emit(".nf"); entries = 1; blank = 0; next }
/^  [^ ]/ {
    line = substr($0, 3)
    if (match(line, /  +/)) { term = substr(line, 1, RSTART - 1); text = trim(substr(line, RSTART)) }
    else { term = line; text = "" }
    emit(".TP"); emit("\\fB" esc(term) "\\fR")
    if (text != "") emit(esc(text))
    blank = 0
    next
}
/^   / { emit(esc(trim($0))); next }
{
    if (blank && entries) { emit(".SH 関連項目"); emit(".nf"); entries = 0 }
    else if (blank) emit(".PP")
    emit(esc($0))
    blank = 0
}
END {
    if (summary == "") { print "manual-page.sh: no description in the usage" > "/dev/stderr"; exit 1 }
    sub(/。$/, "", summary)
    print ".\\\" Made by cmake/manual-page.sh from `" name " --help`: edit the usage, not this page."
    print ".TH " toupper(name) " 1 \"" date "\" \"" esc(version) "\" \"ユーザーコマンド\""
    print ".nh"
    print ".ad l"
    print ".SH 名前"
    print name " \\- " esc(summary)
    print ".SH 書式"
    print ".nf"
    # Each synopsis line begins with the program: in bold, as a command.
    n = split(synopsis, lines, "\n")
    for (k = 1; k < n; ++k) {
        line = lines[k]
        if (substr(line, 1, length(name)) == name) line = "\\fB" name "\\fR" substr(line, length(name) + 1)
        print line
    }
    print ".fi"
    print ".SH 説明"
    print ".nf"
    printf "%s", description
    print ".fi"
    printf "%s", body
}
' >"$output.new"
mv "$output.new" "$output"
