#!/usr/bin/env python3
"""mutter_input.py OUTPUTS [shell]: a pointer, a keyboard and screenshots for
window tests on mutter, through its remote-desktop session and a screen
cast of each of its OUTPUTS (a comma-separated list of
connector=WIDTHxHEIGHT+X+Y, side by side, as mutter names them); with
"shell", GNOME's shell on mutter takes the screenshots. Driven by lines on
stdin:

  move X Y      the pointer to X, Y of the whole desktop
  press | release | click    the left button
  key NAME      one key tap (NAME as xkb names keysyms: q, Return, Tab, ...)
  down NAME | up NAME        a key held and let go
  type TEXT     TEXT's letters, tapped one by one
  shot FILE     a PNG of the whole desktop (every output, side by side)
  add WIDTHxHEIGHT   one more output, a virtual monitor of that size
                (mutter puts it right of the others)
  remove        the output added last taken away again

Each line is answered by "ok" on stdout once mutter has taken it (its
D-Bus calls return then), or "error ..." when it could not be done.

mutter ties both sessions to the D-Bus connection that made them, so all
of it lives in this one process. Absolute pointer motion is given per
screen-cast stream, which needs PipeWire (and its session manager) on the
same runtime folder; screenshots read one frame of each stream. Under the
shell a stream's frame may be one from before the last change on the
screen (the shell animates, and the stream skips frames that come too
fast), so there the shell's own screenshot, which draws the screen as it
is, is asked for instead: it answers only a caller that owns the name
org.gnome.Screenshot."""
import re
import signal
import subprocess
import sys

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BTN_LEFT = 0x110
REMOTE = 'org.gnome.Mutter.RemoteDesktop'
CAST = 'org.gnome.Mutter.ScreenCast'
SHELL = 'org.gnome.Shell'
SCREENSHOT_NAME = 'org.gnome.Screenshot'
KEYSYMS = {'Return': 0xff0d, 'Tab': 0xff09, 'Alt_L': 0xffe9, 'Super_L': 0xffeb,
           'Shift_L': 0xffe1, 'Control_L': 0xffe3, 'Escape': 0xff1b,
           'Page_Down': 0xff56, 'Page_Up': 0xff55, 'F1': 0xffbe, 'F2': 0xffbf}


def keysym(name):
    if len(name) == 1:
        return ord(name)
    return KEYSYMS[name]


class Desktop:
    def __init__(self, outputs, shell):
        DBusGMainLoop(set_as_default=True)
        self.bus = dbus.SessionBus()
        self.shell = None
        self.added = []   # (screen-cast session, stream reader) of each output added
        if shell:
            if self.bus.request_name(SCREENSHOT_NAME) != dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER:
                raise SystemExit(f'mutter_input: the name {SCREENSHOT_NAME} is taken')
            self.shell = dbus.Interface(self.bus.get_object(SHELL, '/org/gnome/Shell/Screenshot'),
                                        SHELL + '.Screenshot')
        remote = self.bus.get_object(REMOTE, '/org/gnome/Mutter/RemoteDesktop')
        path = dbus.Interface(remote, REMOTE).CreateSession()
        self.session = dbus.Interface(self.bus.get_object(REMOTE, path), REMOTE + '.Session')
        session_id = self.bus.get_object(REMOTE, path).Get(
            REMOTE + '.Session', 'SessionId', dbus_interface=dbus.PROPERTIES_IFACE)
        cast = self.bus.get_object(CAST, '/org/gnome/Mutter/ScreenCast')
        cast_path = dbus.Interface(cast, CAST).CreateSession({'remote-desktop-session-id': session_id})
        cast_session = dbus.Interface(self.bus.get_object(CAST, cast_path), CAST + '.Session')
        self.outputs = []   # (x, width, height, stream path, node)
        nodes = {}
        for connector, width, height, x in outputs:
            stream = cast_session.RecordMonitor(connector, {'cursor-mode': dbus.UInt32(0)})
            self.outputs.append([x, width, height, stream, None])
            self.bus.add_signal_receiver(
                lambda node, stream=stream: nodes.__setitem__(stream, node),
                'PipeWireStreamAdded', CAST + '.Stream', CAST, stream)
        self.session.Start()
        loop = GLib.MainLoop()
        GLib.timeout_add(100, lambda: (len(nodes) < len(outputs)) or loop.quit())
        GLib.timeout_add(20000, loop.quit)
        loop.run()
        if len(nodes) < len(outputs):
            raise SystemExit('mutter_input: no PipeWire stream for every output')
        for output in self.outputs:
            output[4] = nodes[output[3]]
        # The first event of a session goes nowhere.
        self.tap('Shift_L')
        self.move(1, 1)

    def move(self, x, y):
        for left, width, height, stream, _ in self.outputs:
            if left <= x < left + width:
                self.session.NotifyPointerMotionAbsolute(stream, float(x - left), float(y))
                return
        raise ValueError(f'{x},{y} is on no output')

    def button(self, pressed):
        self.session.NotifyPointerButton(BTN_LEFT, pressed)

    def key(self, name, pressed):
        self.session.NotifyKeyboardKeysym(dbus.UInt32(keysym(name)), pressed)

    def tap(self, name):
        self.key(name, True)
        self.key(name, False)

    def shot(self, path):
        if self.shell:
            done, _ = self.shell.Screenshot(False, False, path)
            if not done:
                raise RuntimeError('the shell took no screenshot')
            return
        parts = []
        for i, (_, _, _, _, node) in enumerate(self.outputs):
            part = f'{path}.{i}.png'
            subprocess.run(['gst-launch-1.0', '-q', 'pipewiresrc', f'path={node}', 'num-buffers=1', '!',
                            'videoconvert', '!', 'pngenc', '!', 'filesink', f'location={part}'],
                           check=True, timeout=20, stdout=subprocess.DEVNULL)
            parts.append(part)
        subprocess.run(['convert', *parts, '+append', path], check=True)

    def add(self, size):
        """A screen cast of a virtual monitor, in a session of its own: mutter
        makes the monitor once a reader of the stream has agreed on its size
        and takes it away when the session stops."""
        width, height = (int(v) for v in size.split('x'))
        cast = self.bus.get_object(CAST, '/org/gnome/Mutter/ScreenCast')
        path = dbus.Interface(cast, CAST).CreateSession({})
        session = dbus.Interface(self.bus.get_object(CAST, path), CAST + '.Session')
        stream = session.RecordVirtual({'cursor-mode': dbus.UInt32(0)})
        node = []
        self.bus.add_signal_receiver(lambda n: node.append(n), 'PipeWireStreamAdded', CAST + '.Stream', CAST, stream)
        session.Start()
        loop = GLib.MainLoop()
        GLib.timeout_add(50, lambda: not node or loop.quit())
        GLib.timeout_add(20000, loop.quit)
        loop.run()
        if not node:
            raise RuntimeError('no PipeWire stream for the virtual monitor')
        reader = subprocess.Popen(['gst-launch-1.0', '-q', 'pipewiresrc', f'path={node[0]}', '!',
                                   f'video/x-raw,width={width},height={height}', '!', 'fakesink'],
                                  stdout=subprocess.DEVNULL)
        self.added.append((session, reader))

    def remove(self):
        session, reader = self.added.pop()
        session.Stop()
        reader.terminate()
        reader.wait(20)

    def do(self, line):
        word, _, rest = line.partition(' ')
        if word == 'move':
            self.move(*(int(v) for v in rest.split()))
        elif word in ('press', 'release'):
            self.button(word == 'press')
        elif word == 'click':
            self.button(True)
            self.button(False)
        elif word == 'key':
            self.tap(rest)
        elif word in ('down', 'up'):
            self.key(rest, word == 'down')
        elif word == 'type':
            for letter in rest:
                self.tap(letter)
        elif word == 'shot':
            self.shot(rest)
        elif word == 'add':
            self.add(rest)
        elif word == 'remove':
            self.remove()
        else:
            raise ValueError(f'no such command: {word}')


def main(layout, shell=False):
    outputs = []
    for item in layout.split(','):
        m = re.fullmatch(r'([\w-]+)=(\d+)x(\d+)\+(\d+)\+0', item)
        if not m:
            raise SystemExit(f'mutter_input: not an output: {item}')
        outputs.append((m[1], int(m[2]), int(m[3]), int(m[4])))
    # The test ends this process with SIGTERM: the readers of the streams
    # of the outputs added end with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    desktop = Desktop(outputs, shell)
    print('ready', flush=True)
    try:
        for line in sys.stdin:
            try:
                desktop.do(line.strip())
                print('ok', flush=True)
            except Exception as e:  # the test reads why and stops
                print(f'error {e}', flush=True)
    finally:
        while desktop.added:
            desktop.remove()


if __name__ == '__main__':
    if len(sys.argv) > 2 and sys.argv[2] != 'shell':
        raise SystemExit(f'mutter_input: not an option: {sys.argv[2]}')
    main(sys.argv[1], len(sys.argv) > 2)
