#!/usr/bin/env python3
"""kwin_shot.py FILE: a PNG of kwin's whole desktop (every output, as laid
out), through its screenshot interface (kwin offers it only with OpenGL
compositing, and to any caller only with
KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1). kwin writes the raw image into a
pipe and answers with its size and layout."""
import os
import subprocess
import sys
import threading

import dbus

# QImage formats kwin sends, by number, and how ImageMagick reads their bytes.
FORMATS = {4: 'bgra', 5: 'bgra', 6: 'bgra'}  # RGB32, ARGB32, ARGB32_Premultiplied


def main(path):
    read_end, write_end = os.pipe()
    data = bytearray()
    reader = threading.Thread(target=lambda: [data.extend(chunk) for chunk in chunks(read_end)], daemon=True)
    reader.start()
    shot = dbus.Interface(dbus.SessionBus().get_object('org.kde.KWin', '/org/kde/KWin/ScreenShot2'),
                          'org.kde.KWin.ScreenShot2')
    try:
        # kwin still starting up may take the call and never answer it.
        info = shot.CaptureWorkspace({'native-resolution': True}, dbus.types.UnixFd(write_end), timeout=5)
    finally:
        os.close(write_end)
    reader.join(timeout=5)
    if reader.is_alive():
        raise SystemExit('kwin_shot: kwin wrote no whole image')
    width, height, stride = int(info['width']), int(info['height']), int(info['stride'])
    layout = FORMATS.get(int(info['format']))
    if layout is None:
        raise SystemExit(f'kwin_shot: image format {int(info["format"])} not known')
    rows = b''.join(bytes(data[y * stride:y * stride + width * 4]) for y in range(height))
    subprocess.run(['convert', '-size', f'{width}x{height}', '-depth', '8', f'{layout}:-',
                    '-alpha', 'off', path], input=rows, check=True)


def chunks(fd):
    while chunk := os.read(fd, 1 << 20):
        yield chunk
    os.close(fd)


if __name__ == '__main__':
    main(sys.argv[1])
