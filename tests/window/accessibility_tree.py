"""The set-up window as a screen reader reads it, over AT-SPI: the window
and its caption, the buttons, the options as radio buttons and every
showing label; then the options chosen with real clicks where the tree
says they are, and their checked state read again; and, listening as a
screen reader listens, what the program told: each option checked, the
title (a label drawn on the window's surface) hidden as it blinks; last,
"OK" pressed through its action.

Run by accessibility.sh with the program's set-up window on screen."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

CAPTION = "ミルフェアドーガン"
KEY_MODE, CLICK_ONLY = "[ Q] キーで解除", "クリックのみ"
CREDITS = ("Programing", "By", "Vek...")


def fail(why, nodes=None):
    if nodes is not None:
        sys.stderr.write(show(nodes))
    sys.exit("FAIL: " + why)


def read(node):
    """The tree below an accessible as a list of (role, name, states, box)."""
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
            "box": (box.x, box.y, box.width, box.height),
            "path": child.path,
            "object": child,
        })
        out.extend(read(child))
    return out


def show(nodes):
    return "".join("  %s %r%s%s %s\n" % (n["role"], n["name"], " showing" if n["showing"] else "",
                                          " checked" if n["checked"] else "", n["box"]) for n in nodes)


def the_window():
    """The program's window: a frame with the caption, within 20 s."""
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
                if window.name == CAPTION:
                    return window
        time.sleep(0.2)
    fail("no window named %s among %r" % (CAPTION, seen))


def one(nodes, role, name):
    found = [n for n in nodes if n["role"] == role and n["name"] == name]
    if len(found) != 1:
        fail("%d %s named %r, expected 1" % (len(found), role, name), nodes)
    return found[0]


def click(node):
    x, y, w, h = node["box"]
    if w <= 0 or h <= 0:
        fail("%r has no place on the screen" % node["name"])
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)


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


# What the program told screen readers as it happened: (event, object, value),
# the object by its path, as the tree gives it.
told = []


def hear(event):
    told.append((event.type, event.source.path, event.detail1))


def await_told(want, what, seconds):
    """Runs the event loop until `want` was told, for up to `seconds`."""
    deadline = time.time() + seconds
    context = GLib.MainContext.default()
    while want not in told:
        if time.time() > deadline:
            fail("never told %s; told %r" % (what, told))
        context.iteration(False) or time.sleep(0.02)


def options(nodes):
    return {n["name"]: n["checked"] for n in nodes if n["role"] == "radio button" and n["showing"]}


window = the_window()
# Listening, as a screen reader does; the tree may then come from what was told.
pyatspi.Registry.registerEventListener(hear, "object:state-changed")
if window.getRoleName() != "frame":
    fail("the window is a %r, not a frame" % window.getRoleName())
nodes = read(window)
print("the set-up window:\n" + show(nodes))

# As it opens: "Select" shows, "OK" and the options are hidden, each
# credit is one showing label; nothing is a check box.
if one(nodes, "push button", "Select")["showing"] is not True:
    fail("Select is not showing", nodes)
if one(nodes, "push button", "OK")["showing"]:
    fail("OK shows before Select", nodes)
for name in (KEY_MODE, CLICK_ONLY):
    if one(nodes, "radio button", name)["showing"]:
        fail("%r shows before Select" % name, nodes)
for name in CREDITS:
    if not one(nodes, "label", name)["showing"]:
        fail("the label %r is not showing" % name, nodes)
one(nodes, "label", CAPTION)
if any(n["role"] == "check box" for n in nodes):
    fail("an option is a check box", nodes)
for n in nodes:
    if n["role"] == "label" and n["name"] == "" and n["showing"]:
        fail("a hidden label shows", nodes)

click(one(nodes, "push button", "Select"))
nodes = await_state(window, lambda ns: options(ns) == {KEY_MODE: False, CLICK_ONLY: False}
                    and one(ns, "push button", "OK")["showing"] and not one(ns, "push button", "Select")["showing"],
                    "after Select: both options unchecked and OK showing, Select hidden")
print("after Select:\n" + show(nodes))

for chosen, other in ((CLICK_ONLY, KEY_MODE), (KEY_MODE, CLICK_ONLY)):
    click(one(nodes, "radio button", chosen))
    nodes = await_state(window, lambda ns: options(ns) == {chosen: True, other: False},
                        "after a click on %r: it checked, %r not" % (chosen, other))
    await_told(("object:state-changed:checked", one(nodes, "radio button", chosen)["path"], 1), "%r checked" % chosen, 5)
    print("after a click on %r:\n%s" % (chosen, show(nodes)))

# The title, drawn on the window's surface, hides as it blinks.
await_told(("object:state-changed:showing", one(nodes, "label", CAPTION)["path"], 0), "the title hidden", 10)

# "OK" pressed as a screen reader presses it: its action (the lock follows).
action = one(nodes, "push button", "OK")["object"].queryAction()
names = [action.getName(i) for i in range(action.nActions)]
if "Press" not in names:
    fail("OK has no press action, only %r" % names)
action.doAction(names.index("Press"))
print("PASS")
