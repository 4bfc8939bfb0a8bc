#!/usr/bin/python3
"""Read a running program's widgets through the accessibility tree (AT-SPI).

Run with Debian's /usr/bin/python3 (python3-pyatspi, gir1.2-atspi-2.0); a
pyenv python3 on PATH has no gi module.  DBUS_SESSION_BUS_ADDRESS must point
at the session bus the program under test uses (e2e_lib.sh sets it up).

Subcommands (all poll until --timeout seconds have passed, default 10):
  list        [--app NAME] [--pid PID] [--window TITLE]
              dump the tree: role, name, description, text, states, extents
  wait-app    [--app NAME] [--pid PID]          print "<name> <pid>"
  wait-window --title TITLE [--app|--pid]       print "<role> x y w h"
  wait-gone   --title TITLE [--app|--pid]       wait until no such window
  get         SELECTOR [--field text|name|description|role|states|extents|center]
  label-text  --description TOOLTIP [SELECTOR]  text of a label (role label)
  wait-text   SELECTOR [--field FIELD] (--equals VALUE | --contains VALUE)
              print the text (or another field, as "get" prints it) once it
              matches; on timeout print the last value seen to stderr
  center      SELECTOR                          print "x y" (screen pixels)

SELECTOR: [--app NAME] [--pid PID] [--window TITLE] [--role ROLE]
          [--name NAME] [--description DESC] [--nth N]
  Roles are AT-SPI role names ("label", "text", "push button", "frame",
  "check box", ...); spaces, "_" and "-" are interchangeable.  Name and
  description match exactly.  --nth picks the N-th match (0-based) in
  depth-first order.

The "text" of a node is the content of its Text interface when it has one
(line edits, text views), otherwise its accessible name (labels, buttons).

Exit codes: 0 found, 1 not found / timed out, 2 usage error,
3 accessibility bus unreachable.
"""

import argparse
import os
import sys
import time

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, Gio, GLib
    import pyatspi
except (ImportError, ValueError) as exc:  # pragma: no cover - environment check
    print(f"atspi_probe: cannot import pyatspi ({exc}); run it with /usr/bin/python3 "
          "and install python3-pyatspi gir1.2-atspi-2.0", file=sys.stderr)
    sys.exit(3)

POLL_SECONDS = 0.05
TOP_LEVEL_ROLES = {"frame", "dialog", "window", "alert", "file chooser"}
FIELDS = ["text", "name", "description", "role", "states", "extents", "center"]


class NotFound(Exception):
    pass


def norm_role(role):
    return role.replace("_", " ").replace("-", " ").strip().lower()


def safe(fn, default=None):
    """Call an AT-SPI getter; a node that vanished mid-walk yields default."""
    try:
        return fn()
    except (GLib.GError, RuntimeError, LookupError, NotImplementedError, AttributeError):
        return default


def children(node):
    count = safe(lambda: node.childCount, 0) or 0
    for i in range(count):
        child = safe(lambda: node.getChildAtIndex(i))
        if child is not None:
            yield child


def text_of(node):
    def via_text():
        t = node.queryText()
        return t.getText(0, -1)

    value = safe(via_text)
    if value is None:
        value = safe(lambda: node.name, "")
    return value or ""


def extents_of(node):
    def get():
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (box.x, box.y, box.width, box.height)

    return safe(get)


def states_of(node):
    def get():
        return sorted(s.value_nick for s in node.getState().getStates())

    return safe(get, [])


def describe(node):
    role = safe(node.getRoleName, "?")
    name = safe(lambda: node.name, "")
    desc = safe(lambda: node.description, "")
    parts = [f"[{role}]", f"name={name!r}"]
    if desc:
        parts.append(f"description={desc!r}")
    has_text = safe(lambda: node.queryText() is not None, False)
    if has_text:
        parts.append(f"text={text_of(node)!r}")
    ext = extents_of(node)
    if ext:
        parts.append("extents=%d,%d,%dx%d" % ext)
    states = states_of(node)
    if states:
        parts.append("states=" + ",".join(states))
    return " ".join(parts)


def check_bus():
    """libatspi aborts the process (SIGTRAP) when it finds no accessibility
    bus, so ask the session bus for it first and fail with exit code 3."""
    if os.environ.get("AT_SPI_BUS_ADDRESS"):
        return
    try:
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                      None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None)
    except GLib.Error as exc:
        print(f"atspi_probe: accessibility bus unreachable: {exc.message}", file=sys.stderr)
        sys.exit(3)


def desktop():
    return pyatspi.Registry.getDesktop(0)


def find_apps(args):
    apps = []
    for app in children(desktop()):
        if args.app is not None and safe(lambda: app.name) != args.app:
            continue
        if args.pid is not None and safe(app.get_process_id) != args.pid:
            continue
        apps.append(app)
    return apps


def find_windows(args, title):
    wins = []
    for app in find_apps(args):
        for top in children(app):
            role = norm_role(safe(top.getRoleName, ""))
            if role in TOP_LEVEL_ROLES and safe(lambda: top.name) == title:
                wins.append(top)
    return wins


def walk(node):
    """Depth-first, pre-order, the node itself first."""
    stack = [node]
    while stack:
        cur = stack.pop()
        yield cur
        stack.extend(reversed(list(children(cur))))


def matches(node, args):
    if args.role is not None and norm_role(safe(node.getRoleName, "")) != norm_role(args.role):
        return False
    if args.name is not None and safe(lambda: node.name) != args.name:
        return False
    if args.description is not None and safe(lambda: node.description) != args.description:
        return False
    return True


def find_node(args):
    roots = find_windows(args, args.window) if args.window is not None else find_apps(args)
    hits = [n for root in roots for n in walk(root) if matches(n, args)]
    if len(hits) <= args.nth:
        raise NotFound(f"{len(hits)} match(es), wanted index {args.nth}")
    return hits[args.nth]


def poll(fn, timeout):
    """Call fn until it returns a value or raises something other than NotFound."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            return fn()
        except NotFound as exc:
            last = exc
        if time.monotonic() >= deadline:
            raise NotFound(str(last))
        time.sleep(POLL_SECONDS)


def selector_desc(args):
    keys = ("app", "pid", "window", "role", "name", "description", "nth")
    return " ".join(f"--{k}={getattr(args, k)!r}" for k in keys if getattr(args, k, None) is not None)


# ---------------------------------------------------------------- commands

def cmd_list(args):
    def get():
        roots = find_windows(args, args.window) if args.window is not None else find_apps(args)
        if not roots:
            raise NotFound("no application/window")
        return roots

    for root in poll(get, args.timeout):
        stack = [(root, 0)]
        while stack:
            node, depth = stack.pop()
            line = "  " * depth + describe(node)
            if depth == 0 and safe(node.get_process_id) is not None:
                line += f" pid={node.get_process_id()}"
            print(line)
            stack.extend((c, depth + 1) for c in reversed(list(children(node))))
    return 0


def cmd_wait_app(args):
    def get():
        apps = find_apps(args)
        if not apps:
            raise NotFound("no such application")
        return apps[0]

    app = poll(get, args.timeout)
    print(app.name, safe(app.get_process_id))
    return 0


def cmd_wait_window(args):
    def get():
        wins = find_windows(args, args.title)
        if not wins:
            raise NotFound(f"no window titled {args.title!r}")
        return wins[0]

    win = poll(get, args.timeout)
    ext = extents_of(win) or (0, 0, 0, 0)
    print(win.getRoleName(), *ext)
    return 0


def cmd_wait_gone(args):
    def get():
        if find_windows(args, args.title):
            raise NotFound(f"window {args.title!r} still present")
        return True

    poll(get, args.timeout)
    return 0


def field_of(node, field):
    if field == "text":
        return text_of(node)
    if field == "name":
        return node.name or ""
    if field == "description":
        return node.description or ""
    if field == "role":
        return node.getRoleName()
    if field == "states":
        return " ".join(states_of(node))
    ext = extents_of(node)
    if ext is None:
        raise NotFound("node has no Component interface")
    if field == "extents":
        return "%d %d %d %d" % ext
    if field == "center":
        x, y, w, h = ext
        return "%d %d" % (x + w // 2, y + h // 2)
    raise ValueError(field)


def cmd_get(args):
    node = poll(lambda: find_node(args), args.timeout)
    print(field_of(node, args.field))
    return 0


def cmd_label_text(args):
    if args.role is None:
        args.role = "label"
    args.field = "text"
    return cmd_get(args)


def cmd_center(args):
    args.field = "center"
    return cmd_get(args)


def cmd_wait_text(args):
    seen = {"text": None}

    def get():
        node = find_node(args)
        text = field_of(node, args.field)
        seen["text"] = text
        if args.equals is not None and text != args.equals:
            raise NotFound(f"text is {text!r}")
        if args.contains is not None and args.contains not in text:
            raise NotFound(f"text is {text!r}")
        return text

    try:
        print(poll(get, args.timeout))
    except NotFound:
        print(f"atspi_probe: last {args.field} seen: {seen['text']!r}", file=sys.stderr)
        raise
    return 0


def build_parser():
    p = argparse.ArgumentParser(prog="atspi_probe.py",
                                description="Inspect a program through AT-SPI.")
    sub = p.add_subparsers(dest="command", required=True)

    def common(sp):
        sp.add_argument("--app", help="application name (default: Qt's executable name)")
        sp.add_argument("--pid", type=int, help="process id of the application")
        sp.add_argument("--timeout", type=float, default=10.0, help="seconds to poll (default 10)")

    def selector(sp):
        common(sp)
        sp.add_argument("--window", help="title of the top-level window to search in")
        sp.add_argument("--role")
        sp.add_argument("--name")
        sp.add_argument("--description")
        sp.add_argument("--nth", type=int, default=0)

    sp = sub.add_parser("list", help="dump the accessibility tree")
    common(sp)
    sp.add_argument("--window")
    sp.set_defaults(fn=cmd_list)

    sp = sub.add_parser("wait-app", help="wait until the application is registered")
    common(sp)
    sp.set_defaults(fn=cmd_wait_app)

    for name, fn in (("wait-window", cmd_wait_window), ("wait-gone", cmd_wait_gone)):
        sp = sub.add_parser(name)
        common(sp)
        sp.add_argument("--title", required=True)
        sp.set_defaults(fn=fn)

    sp = sub.add_parser("get", help="print one field of a node")
    selector(sp)
    sp.add_argument("--field", default="text", choices=FIELDS)
    sp.set_defaults(fn=cmd_get)

    sp = sub.add_parser("label-text", help="text of the label with this description (tooltip)")
    selector(sp)
    sp.set_defaults(fn=cmd_label_text)

    sp = sub.add_parser("wait-text", help="wait until a node's text (or --field) matches")
    selector(sp)
    sp.add_argument("--field", default="text", choices=FIELDS)
    group = sp.add_mutually_exclusive_group(required=True)
    group.add_argument("--equals")
    group.add_argument("--contains")
    sp.set_defaults(fn=cmd_wait_text)

    sp = sub.add_parser("center", help="print the screen centre of a node as 'x y'")
    selector(sp)
    sp.set_defaults(fn=cmd_center)
    return p


def main(argv=None):
    args = build_parser().parse_args(argv)
    if args.command == "label-text" and args.description is None:
        print("atspi_probe: label-text needs --description", file=sys.stderr)
        return 2
    # Bound every D-Bus call so a hung program cannot stall the probe for 25 s.
    Atspi.set_timeout(int(min(max(args.timeout, 1.0), 10.0) * 1000), -1)
    check_bus()
    try:
        return args.fn(args)
    except NotFound as exc:
        what = getattr(args, "title", None) or selector_desc(args)
        print(f"atspi_probe {args.command}: not found within {args.timeout:g}s "
              f"({what}): {exc}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
