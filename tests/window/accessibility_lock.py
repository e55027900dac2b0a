"""The lock as a screen reader reads it, over AT-SPI: the window with its
caption, the hidden release-mode flag ("1": click only), the airliner as an image and the
planet as a push button, both showing and as large as they are drawn;
then the planet pressed through its action, which in click-only mode is
the only way out (accessibility.sh checks that the program ends).

Where the pictures are is not asked of the screen: they drift by more
than their width between two frames, so no point read from the tree
could still be theirs when asked (the model's tests place them).

Run by accessibility.sh with the lock on screen; argument: the size of a
picture on the screen in pixels."""
import sys

from atspi_reader import fail, one, press, read, show, window_where

SIZE = int(sys.argv[1])
PLANET, AIRLINER = "惑星", "旅客機"

window = window_where(lambda nodes: any(n["name"] == PLANET for n in nodes), "with the planet")
nodes = read(window)
print("the lock:\n" + show(nodes))
if [(n["role"], n["name"], n["showing"]) for n in nodes] != [("label", "1", False), ("push button", PLANET, True),
                                                           ("image", AIRLINER, True)]:
    fail("the lock is not the hidden flag at click only, the planet and the airliner", nodes)
for n in nodes[1:]:
    if n["box"][2:] != (SIZE, SIZE):
        fail("%r is %r on the screen, not %d x %d" % (n["name"], n["box"][2:], SIZE, SIZE), nodes)
press(one(nodes, "push button", PLANET))
print("PASS")
