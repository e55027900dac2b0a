"""Writes a copy of a TrueType font under another family name, in English
and in Japanese, as a Windows font of that name carries it.
Usage: rename_font.py SOURCE DESTINATION ENGLISH_NAME JAPANESE_NAME"""
import sys

from fontTools.ttLib import TTFont

source, destination, english, japanese = sys.argv[1:5]
font = TTFont(source)
names = font["name"]
# Family (1), full name (4), typographic family (16); the PostScript
# name (6) stays ASCII.
for record in list(names.names):
    if record.nameID in (1, 4, 6, 16, 17, 18, 21, 22):
        names.removeNames(nameID=record.nameID)
for language, name in ((0x409, english), (0x411, japanese)):
    names.setName(name, 1, 3, 1, language)
    names.setName(name, 4, 3, 1, language)
names.setName(english.replace(" ", "-"), 6, 3, 1, 0x409)
font.save(destination)
