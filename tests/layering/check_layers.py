#!/usr/bin/env python3
"""Fails when a file of src/ includes a header of a layer above its own, or when one window
includes another window's header.

    check_layers.py SRC_DIR

The layers, from the top: app, windows, model, then platform, icons and layout beside each
other at the bottom. A layer may include its own headers and those of the layers it builds on.
"""
import pathlib
import re
import sys

MAY_INCLUDE = {
    "app": {"app", "windows", "model", "layout", "platform", "icons"},
    "windows": {"windows", "model", "layout", "platform", "icons"},
    "model": {"model", "platform"},
    "platform": {"platform"},
    "icons": {"icons"},
    "layout": {"layout"},
}
# The windows; each one's files begin with its name.
WINDOWS = ["MainWindow", "FileChooser", "IconIndexChooser", "RootFolderWindow", "PreviewWindow", "AboutBox", "HelpWindow"]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([a-z]+)/([^"]+)"', re.MULTILINE)


def window_of(name):
    return next((w for w in WINDOWS if name.startswith(w)), None)


def problems(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.parent == src:
            continue
        layer = path.relative_to(src).parts[0]
        allowed = MAY_INCLUDE.get(layer)
        if allowed is None:
            yield f"{path}: folder src/{layer}/ is no known layer"
            continue
        own_window = window_of(path.name)
        for included_layer, header in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if included_layer not in allowed:
                yield f"{path}: {layer} may not include {included_layer}/{header}"
            elif layer == "windows" and included_layer == "windows":
                other = window_of(header)
                if other and own_window and other != own_window:
                    yield f"{path}: the window {own_window} may not include {header}, another window"


def main():
    found = list(problems(pathlib.Path(sys.argv[1])))
    for line in found:
        print(line)
    print(f"{len(found)} include(s) against the layers")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
