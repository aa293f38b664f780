#!/usr/bin/env python3
"""Puts every packaged thumbnail on one PNG, a row per gallery in album order with each design's
name under its picture, to look the content over at a glance.

    python3 content/thumbnails/contact_sheet.py [-o build/contact-sheet.png] [--cell 128]
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the content programs

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'designs'))
sys.path.insert(0, HERE)

import catalogue  # noqa: E402
import png  # noqa: E402

# A 3 x 5 pixel font: each glyph is five rows of three bits.
FONT = {
    'a': '010101111101101', 'b': '110101110101110', 'c': '011100100100011', 'd': '110101101101110',
    'e': '111100110100111', 'f': '111100110100100', 'g': '011100101101011', 'h': '101101111101101',
    'i': '111010010010111', 'j': '001001001101010', 'k': '101101110101101', 'l': '100100100100111',
    'm': '101111111101101', 'n': '110101101101101', 'o': '010101101101010', 'p': '110101110100100',
    'q': '010101101110011', 'r': '110101110101101', 's': '011100010001110', 't': '111010010010010',
    'u': '101101101101111', 'v': '101101101101010', 'w': '101101111111101', 'x': '101101010101101',
    'y': '101101010010010', 'z': '111001010100111', '0': '111101101101111', '1': '010110010010111',
    '2': '110001010100111', '3': '110001010001110', '4': '101101111001001', '5': '111100110001110',
    '6': '011100110101010', '7': '111001010010010', '8': '010101010101010', '9': '010101011001110',
    '_': '000000000000111', '-': '000000111000000', ' ': '000000000000000', '(': '010100100100010',
    ')': '010001001001010', ',': '000000000010100',
}
BACK = (46, 40, 64, 255)
CARD = (70, 62, 96, 255)
INK = (235, 230, 245, 255)


def text_width(s, scale):
    return len(s) * 4 * scale


def draw_text(canvas, s, x, y, scale, colour=INK):
    for ch in s.lower():
        bits = FONT.get(ch, FONT[' '])
        for r in range(5):
            for c in range(3):
                if bits[r * 3 + c] == '1':
                    for dy in range(scale):
                        for dx in range(scale):
                            yy, xx = y + r * scale + dy, x + c * scale + dx
                            if 0 <= yy < len(canvas) and 0 <= xx < len(canvas[0]):
                                canvas[yy][xx] = colour
        x += 4 * scale


def paste(canvas, picture, x0, y0, cell):
    """Scales the picture to cell x cell (nearest sample of a box average) over the card colour."""
    h, w = len(picture), len(picture[0])
    for y in range(cell):
        for x in range(cell):
            sy0, sy1 = y * h // cell, max(y * h // cell + 1, (y + 1) * h // cell)
            sx0, sx1 = x * w // cell, max(x * w // cell + 1, (x + 1) * w // cell)
            acc = [0, 0, 0, 0]
            n = 0
            for sy in range(sy0, sy1):
                for sx in range(sx0, sx1):
                    p = picture[sy][sx]
                    for i in range(3):
                        acc[i] += p[i] * p[3]
                    acc[3] += p[3]
                    n += 1
            a = acc[3] / (255.0 * n)
            src = [acc[i] / acc[3] if acc[3] else 0 for i in range(3)]
            canvas[y0 + y][x0 + x] = tuple(int(round(src[i] * a + CARD[i] * (1 - a))) for i in range(3)) + (255,)


def main():
    root = os.path.normpath(os.path.join(HERE, '..', '..'))
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('-o', '--output', default=os.path.join(root, 'build', 'contact-sheet.png'))
    ap.add_argument('--cell', type=int, default=128)
    args = ap.parse_args()
    cell, pad, label = args.cell, 8, 16
    rows = [(label + ' - ' + catalogue.theme(label) + '  (' + folder + ')', [n for n, _ in designs], folder)
            for label, folder, designs in catalogue.galleries()]
    columns = max(len(r[1]) for r in rows)
    head = 20
    width = pad + columns * (cell + pad)
    height = pad + len(rows) * (head + cell + label + pad)
    canvas = [[BACK] * width for _ in range(height)]
    missing = []
    y = pad
    for title, names, folder in rows:
        draw_text(canvas, title, pad, y + 3, 2)
        y += head
        for i, name in enumerate(names):
            x = pad + i * (cell + pad)
            path = os.path.join(catalogue.ASSETS, folder, name + '.png')
            if os.path.exists(path):
                paste(canvas, png.read(path), x, y, cell)
            else:
                missing.append(name)
                for yy in range(y, y + cell):
                    canvas[yy][x:x + cell] = [CARD] * cell
            short = name[4:] if len(name) > 4 and name[3] == '_' else name
            scale = 2 if text_width(short, 2) <= cell else 1
            draw_text(canvas, short, x + max(0, (cell - text_width(short, scale)) // 2), y + cell + 3, scale)
        y += cell + label + pad
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    png.write(args.output, canvas)
    print('%s: %d thumbnails%s' % (args.output, sum(len(r[1]) for r in rows) - len(missing),
                                   (', missing ' + ', '.join(missing)) if missing else ''))
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
