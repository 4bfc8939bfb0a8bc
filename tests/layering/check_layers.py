#!/usr/bin/env python3
"""Fails when a file of src/ includes a header of a layer above its own, when one window
includes another window's header, when a file of model/ or system/ includes a Qt header
that is not Qt Core's, when a window's header shows a control to other code (a pointer member
in a public section), or when a class of windows/ befriends another class (a window reaching
into another's controls).

    check_layers.py SRC_DIR QT_CORE_INCLUDE_DIR...

The layers, from the top: app, windows, model and ui, then system; icons and layout stand
apart at the bottom (the model reads icon files through icons' Qt Core library). A layer may include its own headers and those of the layers it builds on.
"""
import pathlib
import re
import sys

MAY_INCLUDE = {
    "app": {"app", "windows", "model", "ui", "system", "layout", "icons"},
    "windows": {"windows", "model", "ui", "system", "layout", "icons"},
    "model": {"model", "system", "icons"},
    "ui": {"ui", "system"},
    "system": {"system"},
    "icons": {"icons"},
    "layout": {"layout"},
}
CORE_ONLY = {"model", "system"}
# The windows; each one's files begin with its name.
WINDOWS = ["MainWindow", "FileChooser", "IconIndexChooser", "RootFolderWindow", "PreviewWindow", "AboutBox", "HelpWindow",
           "DiscCheckWindow", "DiscImageWindow", "DiscBurnWindow"]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([a-z]+)/([^"]+)"', re.MULTILINE)
QT_INCLUDE = re.compile(r"^\s*#\s*include\s*<(Q[^>]*)>", re.MULTILINE)
ACCESS = re.compile(r"^(public|protected|private)( Q_SLOTS)?:")
FRIEND_CLASS = re.compile(r"^\s*friend\s+(?:class\s+|struct\s+)?([\w:]+)\s*;")
POINTER_MEMBER = re.compile(r"^\s+(const\s+)?[\w:<>, ]+\*\s*\w+\s*(=[^;]*)?;")


def public_pointer_members(text):
    """Pointer members declared where the nearest access specifier of the class is public."""
    access = None
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("class ") or line.startswith("struct "):
            access = "private" if line.startswith("class ") else "public"
        found = ACCESS.match(line.strip()) if not line.startswith(" ") else None
        if found:
            access = found.group(1)
        elif access == "public" and POINTER_MEMBER.match(line):
            yield number, line.strip()


def friend_classes(text):
    for number, line in enumerate(text.splitlines(), 1):
        found = FRIEND_CLASS.match(line)
        if found:
            yield number, found.group(1)


def window_of(name):
    return next((w for w in WINDOWS if name.startswith(w)), None)


def is_core_header(header, core_dirs):
    if "/" in header:
        return header.startswith("QtCore/")
    return any((d / header).exists() for d in core_dirs)


def problems(src, core_dirs):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.parent == src:
            continue
        layer = path.relative_to(src).parts[0]
        allowed = MAY_INCLUDE.get(layer)
        if allowed is None:
            yield f"{path}: folder src/{layer}/ is no known layer"
            continue
        text = path.read_text(encoding="utf-8")
        own_window = window_of(path.name)
        for included_layer, header in INCLUDE.findall(text):
            if included_layer not in allowed:
                yield f"{path}: {layer} may not include {included_layer}/{header}"
            elif layer == "windows" and included_layer == "windows":
                other = window_of(header)
                if other and own_window and other != own_window:
                    yield f"{path}: the window {own_window} may not include {header}, another window"
        if layer == "windows" and path.suffix == ".h":
            for number, line in public_pointer_members(text):
                yield f"{path}:{number}: a window's control is public: {line}"
        if layer == "windows":
            for number, friend in friend_classes(text):
                yield f"{path}:{number}: a window class befriends {friend}: ask it through its interface"
        if layer in CORE_ONLY:
            for header in QT_INCLUDE.findall(text):
                if not is_core_header(header, core_dirs):
                    yield f"{path}: {layer} may include Qt Core alone, not <{header}>"


def main():
    src = pathlib.Path(sys.argv[1])
    core_dirs = [pathlib.Path(d) for d in sys.argv[2:] if pathlib.Path(d).name == "QtCore"]
    if not core_dirs:
        print("no QtCore include folder given")
        return 2
    found = list(problems(src, core_dirs))
    for line in found:
        print(line)
    print(f"{len(found)} include(s) against the layers")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
