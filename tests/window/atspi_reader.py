"""What the accessibility tests share: the program's windows read over
AT-SPI as a screen reader reads them, and what the program tells it."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

CAPTION = "ミルフェアドーガン"


def fail(why, nodes=None):
    if nodes is not None:
        sys.stderr.write(show(nodes))
    sys.exit("FAIL: " + why)


def read(node):
    """The tree below an accessible as a list of nodes: role, name, the
    states a screen reader reads, box on the screen, path and the object."""
    out = []
    for child in node:
        if child is None:
            continue
        child.clearCache()
        states = child.getState()
        box = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        out.append({
            "role": child.getRoleName(),
            "name": child.name,
            "showing": states.contains(pyatspi.STATE_SHOWING),
            "checked": states.contains(pyatspi.STATE_CHECKED),
            "focused": states.contains(pyatspi.STATE_FOCUSED),
            "box": (box.x, box.y, box.width, box.height),
            "path": child.path,
            "object": child,
        })
        out.extend(read(child))
    return out


def show(nodes):
    return "".join("  %s %r%s%s%s %s\n" % (n["role"], n["name"], " showing" if n["showing"] else "",
                                            " checked" if n["checked"] else "", " focused" if n["focused"] else "",
                                            n["box"]) for n in nodes)


def window_where(holds, what):
    """The program's window named with its caption whose tree `holds`,
    within 20 s."""
    deadline = time.time() + 20
    seen = []
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.clearCache()
        seen = []
        for app in desktop:
            if app is None:
                continue
            for window in app:
                if window is None:
                    continue
                seen.append((window.getRoleName(), window.name))
                if window.name == CAPTION and holds(read(window)):
                    return window
        time.sleep(0.2)
    fail("no window named %s %s among %r" % (CAPTION, what, seen))


def one(nodes, role, name):
    found = [n for n in nodes if n["role"] == role and n["name"] == name]
    if len(found) != 1:
        fail("%d %s named %r, expected 1" % (len(found), role, name), nodes)
    return found[0]


def centre(node):
    x, y, w, h = node["box"]
    if w <= 0 or h <= 0:
        fail("%r has no place on the screen" % node["name"])
    return x + w // 2, y + h // 2


def click(node):
    x, y = centre(node)
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def await_state(window, want, what):
    """Reads the tree until `want(nodes)` holds, for up to 10 s."""
    deadline = time.time() + 10
    while True:
        nodes = read(window)
        if want(nodes):
            return nodes
        if time.time() > deadline:
            fail(what, nodes)
        time.sleep(0.1)


def press(node):
    """The node's press, as a screen reader does it."""
    action = node["object"].queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("%r has no press action, only %r" % (node["name"], names))
    action.doAction(names.index("Press"))


# What the program told screen readers as it happened: (event, object,
# value), the object by its path as the tree gives it; the value is a
# state's (1 set, 0 cleared), None for a new name (Qt's event carries the
# object, not the name, which the reader then reads).
told = []


def hear(event):
    named = event.type.startswith("object:property-change:accessible-name")
    told.append((event.type, event.source.path, None if named else event.detail1))


def listen():
    """Listens as a screen reader does to states and names."""
    pyatspi.Registry.registerEventListener(hear, "object:state-changed", "object:property-change:accessible-name")


def await_told(want, what, seconds):
    """Runs the event loop until `want` was told, for up to `seconds`."""
    deadline = time.time() + seconds
    context = GLib.MainContext.default()
    while want not in told:
        if time.time() > deadline:
            fail("never told %s; told %r" % (what, told))
        context.iteration(False) or time.sleep(0.02)
