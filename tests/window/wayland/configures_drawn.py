#!/usr/bin/env python3
"""configures_drawn.py LOG: whether, in a client's WAYLAND_DEBUG log, every
window that asked to be full screen attached a buffer after each configure
it acknowledged, of the size the configure gave (any size where it gave
none). A compositor applies a configure only with a buffer committed after
its acknowledgement. Exit status 0 if so; otherwise 1, and the first
configure left undrawn on standard output."""
import re
import sys

MESSAGE = re.compile(r'\[\s*[\d.]+\]\s+(->)?\s*(\w+)@(\d+)\.(\w+)\((.*)\)')


def main(path):
    surface_of = {}     # xdg_surface -> wl_surface
    xdg_of = {}         # xdg_toplevel -> xdg_surface
    full_screen = set() # xdg_surfaces that asked for it
    buffer_size = {}    # wl_buffer -> (width, height)
    configured = {}     # xdg_surface -> size of its last toplevel configure
    waiting = {}        # wl_surface -> (serial, size) acknowledged, not yet drawn
    for line in open(path, errors='replace'):
        m = MESSAGE.match(line)
        if not m:
            continue
        sent, interface, id, message, args = m.groups()
        ids = re.findall(r'@(\d+)', args)
        if message == 'get_xdg_surface':
            surface_of[ids[0]] = ids[1]
        elif message == 'get_toplevel':
            xdg_of[ids[0]] = id
        elif message == 'set_fullscreen':
            full_screen.add(xdg_of[id])
        elif message == 'create_buffer':
            fields = args.split(', ')
            buffer_size[ids[0]] = (int(fields[2]), int(fields[3]))
        elif interface == 'xdg_toplevel' and message == 'configure' and not sent:
            width, height = (int(v) for v in args.split(', ')[:2])
            configured[xdg_of[id]] = (width, height) if width and height else None
        elif message == 'ack_configure' and id in full_screen:
            waiting[surface_of[id]] = (args, configured.get(id))
        elif interface == 'wl_surface' and message == 'attach' and id in waiting and ids:
            serial, size = waiting[id]
            if size is None or buffer_size.get(ids[0]) == size:
                del waiting[id]
        elif interface == 'wl_surface' and message == 'destroy':
            waiting.pop(id, None)
    for surface, (serial, size) in waiting.items():
        print(f'wl_surface@{surface}: no buffer {size or "at all"} after acknowledging configure {serial}')
        return 1
    if not full_screen:
        print('no window asked to be full screen')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
