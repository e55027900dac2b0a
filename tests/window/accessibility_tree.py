"""The set-up window as a screen reader reads it, over AT-SPI: the window
and its caption, the frames by their names, the buttons, the options as
radio buttons and every showing label, the control with the focus; what
lies where on the screen (a screen reader asks what is under the
pointer); then the options chosen with real clicks where the tree says
they are, the focus moved with Tab, and their checked and focused states
read again; and, listening as a screen reader listens, what the program
told: each option checked, the focus moved, the title (a label drawn on
the window's surface) hidden as it blinks, the title's restart flag (a
hidden label) renamed; last, "OK" pressed through its action, with click
only chosen.

Run by accessibility.sh with the program's set-up window on screen."""
import subprocess

import pyatspi

from atspi_reader import CAPTION, await_state, await_told, centre, click, fail, listen, one, press, read, show, told, \
    window_where

KEY_MODE, CLICK_ONLY = "[ Q] キーで解除", "クリックのみ"
CREDITS = ("Programing", "By", "Vek...")
OPTIONS_FRAME, BUTTONS_FRAME = "解除", "Select"


def options(nodes):
    return {n["name"]: n["checked"] for n in nodes if n["role"] == "radio button" and n["showing"]}


def focused(nodes):
    return [(n["role"], n["name"]) for n in nodes if n["focused"]]


def hit(window, x, y):
    """The path of what the screen reader is told lies at the point; None
    for nothing but the window."""
    found = window.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
    return found.path if found is not None else None


window = window_where(lambda nodes: any(n["name"] == "Programing" for n in nodes), "with the credits")
listen()
if window.getRoleName() != "frame":
    fail("the window is a %r, not a frame" % window.getRoleName())
nodes = read(window)
print("the set-up window:\n" + show(nodes))

# As it opens: "Select" shows and has the focus, "OK" and the options are
# hidden, each frame has its name, each credit is one showing label;
# nothing is a check box.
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
if one(nodes, "panel", OPTIONS_FRAME)["showing"] or not one(nodes, "panel", BUTTONS_FRAME)["showing"]:
    fail("the options' frame shows before Select, or the buttons' does not", nodes)
if any(n["role"] == "check box" for n in nodes):
    fail("an option is a check box", nodes)
for n in nodes:
    if n["role"] == "label" and n["name"] == "" and n["showing"]:
        fail("a hidden label shows", nodes)
nodes = await_state(window, lambda ns: focused(ns) == [("push button", "Select")], "Select alone has the focus")
# The title's restart flag: its path, while its caption is still empty.
restart_flag = one(nodes, "label", "")["path"]

click(one(nodes, "push button", "Select"))
nodes = await_state(window, lambda ns: options(ns) == {KEY_MODE: False, CLICK_ONLY: False}
                    and one(ns, "push button", "OK")["showing"] and not one(ns, "push button", "Select")["showing"]
                    and focused(ns) == [("radio button", KEY_MODE)],
                    "after Select: both options unchecked, the first with the focus, and OK showing, Select hidden")
print("after Select:\n" + show(nodes))

# What lies where: a control, one inside a frame, the frame around it, and
# the window's bare surface; each box contains its centre, not a point
# outside it.
ok, buttons = one(nodes, "push button", "OK"), one(nodes, "panel", BUTTONS_FRAME)
corner = (buttons["box"][0] + 3, buttons["box"][1] + 3)
x, y, w, h = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
bare = (x + w - 3, y + h - 3)
for what, point, expected in (
        ("Programing", centre(one(nodes, "label", "Programing")), one(nodes, "label", "Programing")["path"]),
        (CLICK_ONLY, centre(one(nodes, "radio button", CLICK_ONLY)), one(nodes, "radio button", CLICK_ONLY)["path"]),
        ("OK in its frame", centre(ok), ok["path"]),
        ("the frame beside OK", corner, buttons["path"]),
        ("the window's surface", bare, None)):
    if hit(window, *point) != expected:
        fail("at %r (%s) the screen reader is told %r, not %r" % (point, what, hit(window, *point), expected), nodes)
component = ok["object"].queryComponent()
if not component.contains(*centre(ok), pyatspi.DESKTOP_COORDS) or component.contains(*corner, pyatspi.DESKTOP_COORDS):
    fail("OK's box does not contain its centre, or contains the frame's corner %r" % (corner,), nodes)

for chosen, other in ((KEY_MODE, CLICK_ONLY), (CLICK_ONLY, KEY_MODE)):
    click(one(nodes, "radio button", chosen))
    nodes = await_state(window, lambda ns: options(ns) == {chosen: True, other: False},
                        "after a click on %r: it checked, %r not" % (chosen, other))
    await_told(("object:state-changed:checked", one(nodes, "radio button", chosen)["path"], 1), "%r checked" % chosen, 5)
    print("after a click on %r:\n%s" % (chosen, show(nodes)))

# Tab moves the focus on from the option the click chose: to OK.
subprocess.run(["xdotool", "key", "Tab"], check=True)
nodes = await_state(window, lambda ns: focused(ns) == [("push button", "OK")], "after Tab: OK alone has the focus")
await_told(("object:state-changed:focused", ok["path"], 1), "the focus on OK", 5)

# The title, drawn on the window's surface, hides as it blinks; at the end
# of the blink its restart flag is set.
await_told(("object:state-changed:showing", one(nodes, "label", CAPTION)["path"], 0), "the title hidden", 10)
await_told(("object:property-change:accessible-name", restart_flag, None), "the restart flag renamed", 10)

# "OK" pressed as a screen reader presses it: its action (the lock follows,
# in click-only mode).
press(one(nodes, "push button", "OK"))
print("PASS")
