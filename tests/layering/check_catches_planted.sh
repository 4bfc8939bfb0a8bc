#!/bin/bash
# The layering check fails on each kind of include it exists to stop, planted in a copy of src/.
#   check_catches_planted.sh CHECK_LAYERS_PY SRC_DIR QT_CORE_INCLUDE_DIR...
set -u
check=$1 src=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
core=("$@")
plantIn() { # plantIn FILE LINE EXPECTED-MESSAGE-PART
    local file=$1 line=$2 expected=$3
    rm -rf "$work/src" && cp -r "$src" "$work/src"
    printf '%s\n' "$line" >>"$work/src/$file"
    output=$(python3 "$check" "$work/src" "${core[@]}" 2>&1)
    if [ $? -ne 1 ] || ! grep -qF "$expected" <<<"$output"; then
        echo "not caught: '$line' in $file"
        echo "$output"
        status=1
    else
        echo "caught: $(grep -F "$expected" <<<"$output" | head -1)"
    fi
}
plantIn model/AutorunText.cpp '#include "ui/MessageBox.h"' 'model may not include ui/MessageBox.h'
plantIn model/AutorunText.cpp '#include <QWidget>' 'model may include Qt Core alone, not <QWidget>'
plantIn system/Failure.cpp '#include <QtWidgets/QMessageBox>' 'system may include Qt Core alone, not <QtWidgets/QMessageBox>'
plantIn system/Failure.cpp '#include "model/AutorunText.h"' 'system may not include model/AutorunText.h'
plantIn ui/Fonts.cpp '#include "windows/MainWindow.h"' 'ui may not include windows/MainWindow.h'
plantIn windows/AboutBox.cpp '#include "windows/MainWindow.h"' 'may not include MainWindow.h, another window'
# A control moved into a window's public section.
rm -rf "$work/src" && cp -r "$src" "$work/src"
sed -i '0,/^public:/s//public:\n    QPushButton* plantedButton;/' "$work/src/windows/PreviewWindow.h"
if python3 "$check" "$work/src" "${core[@]}" | grep -q "a window's control is public: QPushButton\* plantedButton;"; then
    echo "caught: a public control in PreviewWindow.h"
else
    echo "not caught: a public control in PreviewWindow.h"
    status=1
fi
# A window's controls opened to a helper class.
rm -rf "$work/src" && cp -r "$src" "$work/src"
sed -i '0,/^private:/s//private:\n    friend class IdentifierLeaveCheck;/' "$work/src/windows/MainWindow.h"
if python3 "$check" "$work/src" "${core[@]}" | grep -q "MainWindow.h:[0-9]*: a window class befriends IdentifierLeaveCheck"; then
    echo "caught: a friend class in MainWindow.h"
else
    echo "not caught: a friend class in MainWindow.h"
    status=1
fi
exit $status
