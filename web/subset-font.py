#!/usr/bin/env python3
# Cuts the game's font to the characters it draws (web/font-glyphs.txt), for the web build's
# download: python3 web/subset-font.py FONT GLYPHS OUT
# Fails, naming them, when the font lacks a character the list asks for.
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def code_points(path):
    points = set()
    for line in open(path, encoding='utf-8'):
        line = line.strip()
        if not line or line.startswith('#'):
            continue
        spec = line.split()[0]
        first, _, last = spec.partition('..')
        a = int(first[2:], 16)
        b = int(last[2:], 16) if last else a
        points.update(range(a, b + 1))
    return points


def main():
    if len(sys.argv) != 4:
        print('usage: subset-font.py FONT GLYPHS OUT', file=sys.stderr)
        return 2
    font_file, glyphs_file, out = sys.argv[1:]
    wanted = code_points(glyphs_file)
    cmap = TTFont(font_file).getBestCmap()
    # Latin-1's control-free range holds U+00AD (a soft hyphen) and others a font may draw as nothing.
    missing = sorted(p for p in wanted if p not in cmap and p not in (0xA0, 0xAD))
    if missing:
        print('subset-font: the font has no ' + ', '.join('U+%04X' % p for p in missing), file=sys.stderr)
        return 1
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.notdef_outline = True
    options.glyph_names = False
    font = TTFont(font_file)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted))
    subsetter.subset(font)
    font.save(out)
    print('subset-font: %d characters kept, %d glyphs' % (len(wanted), len(font.getGlyphOrder())))
    return 0


if __name__ == '__main__':
    sys.exit(main())
