# Marks an MSI's summary information with the code page its texts are
# written in: summary_codepage.py MSI CODEPAGE. Windows Installer and
# Explorer read the summary's texts in that code page, an ANSI one (932
# for Japanese; UTF-8 is none); wixl always marks 1252. msibuild -s writes
# the bytes it is given, so the caller gives it texts in that code page.
# The code page is a number of fixed size, so the stream keeps its size
# and is rewritten in place.
import struct
import sys

import olefile

SUMMARY = "\x05SummaryInformation"
CODEPAGE, VT_I2 = 1, 2


def codepage_at(data):
    """Where the value of the code page property lies in the stream."""
    (section,) = struct.unpack_from("<I", data, 44)
    _, count = struct.unpack_from("<II", data, section)
    for i in range(count):
        pid, offset = struct.unpack_from("<II", data, section + 8 + 8 * i)
        kind, = struct.unpack_from("<I", data, section + offset)
        if pid == CODEPAGE and kind == VT_I2:
            return section + offset + 4
    return None


def mark(path, codepage):
    with olefile.OleFileIO(path, write_mode=True) as msi:
        data = bytearray(msi.openstream(SUMMARY).read())
        at = codepage_at(data)
        if at is None:
            sys.exit(f"summary_codepage: {path} has no code page in its summary")
        struct.pack_into("<I", data, at, codepage)
        msi.write_stream(SUMMARY, bytes(data))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: summary_codepage.py MSI CODEPAGE")
    mark(sys.argv[1], int(sys.argv[2]))
