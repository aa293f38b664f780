#!/usr/bin/env python3
"""Writes the packaged designs as design texts: the galleries of catalogue.py (drawn with the
voxel kit in voxels.py, one module per gallery under galleries/) and the small samples the
tests build (corazon, hongo, casita, ejemplo, estrella, arbol), drawn below.

A cell can hold a finer grid of its own (a subdivided cell), as the house's windows do.
    python3 content/designs/make_designs.py           # writes every design text
    python3 content/designs/make_designs.py --check   # fails when a packaged text is not current
"""
import math
import os
import re
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the content programs

import catalogue
from voxels import check_offset

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))


class Design:
    def __init__(self, n):
        self.n = n
        self.cells = {}  # (x, y, z) -> colour tuple or Design (a subdivided cell)

    def put(self, x, y, z, value):
        if 0 <= x < self.n and 0 <= y < self.n and 0 <= z < self.n:
            self.cells[(x, y, z)] = value

    def records(self, top=True):
        out = []
        if top:
            out.append("main;%d,%d,%d;0;0,0,0" % (self.n, self.n, self.n))
        for (x, y, z), v in sorted(self.cells.items()):
            if isinstance(v, Design):
                out.append("cube;%d,%d,%d;0,0,0,0;%d,%d,%d" % (v.n, v.n, v.n, x, y, z))
                out.extend(v.records(top=False))
                out.append("child_end")
            else:
                out.append("cube;0,0,0;%d,%d,%d,%d;%d,%d,%d" % (v + (x, y, z)))
        return out

    def text(self):
        return "|".join(self.records())


RED = (214, 36, 48, 255)
WHITE = (245, 245, 240, 255)
BEIGE = (236, 214, 170, 255)
BROWN = (140, 86, 44, 255)
WALL = (232, 200, 150, 255)
ROOF = (178, 54, 40, 255)
DOOR = (96, 58, 30, 255)
GLASS = (120, 190, 235, 255)
FRAME = (250, 250, 250, 255)
GOLD = (250, 200, 40, 255)
GREEN = (60, 160, 70, 255)


def heart():
    rows = [
        ".##...##.",
        "####.####",
        "#########",
        "#########",
        ".#######.",
        "..#####..",
        "...###...",
        "....#....",
    ]
    d = Design(9)
    for r, line in enumerate(rows):
        y = len(rows) - 1 - r
        for x, ch in enumerate(line):
            if ch == "#":
                for z in (3, 4, 5):
                    # Rounder at the front and back: the outline cells keep only the middle slice.
                    edge = x in (0, 8) or r in (0, 7)
                    if edge and z != 4:
                        continue
                    d.put(x, y, z, RED)
    return d


def mushroom():
    d = Design(8)
    c = 3.5
    for x in range(8):
        for z in range(8):
            r = math.hypot(x - c, z - c)
            if r <= 1.3:
                for y in range(0, 3):
                    d.put(x, y, z, BEIGE)
            for y in range(3, 8):
                h = (y - 2.5) * 1.25
                inside = r * r + h * h <= 18
                # A dome shell with a full underside row; the stem shows below it.
                if inside and (y == 3 or r * r + h * h >= 7):
                    spot = (x + 2 * y + 3 * z) % 7 == 0 and y > 3
                    d.put(x, y, z, WHITE if spot else RED)
    return d


def window():
    w = Design(2)
    for x in range(2):
        for y in range(2):
            w.put(x, y, 0, FRAME if (x + y) % 2 == 0 else GLASS)
            w.put(x, y, 1, GLASS)
    return w


def house():
    d = Design(8)
    for x in range(1, 7):
        for z in range(1, 7):
            for y in range(0, 4):
                if x in (1, 6) or z in (1, 6):
                    d.put(x, y, z, WALL)
    for y in range(0, 2):
        d.put(3, y, 1, DOOR)
    d.put(5, 2, 1, window())
    d.put(1, 2, 3, window())
    for step in range(4):
        y = 4 + step
        for x in range(step, 8 - step):
            for z in range(0, 8):
                if x in (step, 7 - step) or y == 7:
                    d.put(x, y, z, ROOF)
    d.put(5, 6, 5, BROWN)  # chimney
    return d


def star():
    d = Design(9)
    c = 4
    for x in range(9):
        for y in range(9):
            a = math.atan2(y - c, x - c) - math.pi / 2
            r = math.hypot(x - c, y - c)
            # A five-pointed outline: the radius swings between 2 and 4.4 with the angle.
            limit = 2.0 + 2.4 * abs(math.cos(2.5 * a))
            if r <= limit:
                d.put(x, y, 4, GOLD)
                if r <= 2.2:
                    d.put(x, y, 3, GOLD)
                    d.put(x, y, 5, GOLD)
    return d


def tree():
    d = Design(7)
    for y in range(0, 3):
        d.put(3, y, 3, BROWN)
    for y in range(2, 7):
        radius = (6 - y) * 0.75 + 0.6
        for x in range(7):
            for z in range(7):
                if math.hypot(x - 3, z - 3) <= radius:
                    d.put(x, y, z, GREEN)
    d.put(3, 6, 3, GOLD)
    return d


EXAMPLE = ("main;4,4,4;0;0,0,0|cube;0,0,0;255,0,0,255;0,0,0|cube;0,0,0;0,0,255,255;1,0,0|"
           "cube;2,2,2;0,0,0,0;1,1,0|cube;0,0,0;255,255,0,255;0,0,0|child_end")

DESIGNS = {
    "Disenos/ejemplo": EXAMPLE,
    "Disenos/corazon": heart().text(),
    "Disenos/hongo": mushroom().text(),
    "Disenos/casita": house().text(),
    "Especial/estrella": star().text(),
    "Especial/arbol": tree().text(),
}


# Every gallery design holds this many cubes, and each one more than the design before it.
MIN_CUBES, MAX_CUBES = 150, 2500
GALLERY_NAME = re.compile(r"^[a-z][0-9][0-9]_[a-z]+$")


def all_texts():
    """(path, text, cube count or None) of every packaged design."""
    out = [(os.path.join(ROOT, name + ".txt"), text, None) for name, text in DESIGNS.items()]
    previous = {}
    for gallery, name, make, path, _ in catalogue.entries():
        model = make()
        text = model.text()
        cubes = model.cube_count()
        if "child_end" in text and check_offset(text) != (0, 0, 0):
            raise SystemExit("%s: the grid is not anchored (offset %s)" % (name, check_offset(text)))
        if not MIN_CUBES <= cubes <= MAX_CUBES:
            raise SystemExit("%s: %d cubes, outside %d..%d" % (name, cubes, MIN_CUBES, MAX_CUBES))
        if cubes <= previous.get(gallery, (0, ""))[0]:
            raise SystemExit("%s: %d cubes, no more than %s before it" % (name, cubes, previous[gallery][1]))
        previous[gallery] = (cubes, name)
        out.append((path, text, cubes))
    return out


def stale_gallery_texts(made):
    """Gallery design texts in the asset folders that no design of the catalogue makes any more."""
    out = []
    for folder in ("Disenos", "Especial"):
        for f in sorted(os.listdir(os.path.join(ROOT, folder))):
            path = os.path.join(ROOT, folder, f)
            if f.endswith(".txt") and GALLERY_NAME.match(f[:-4]) and path not in made:
                out.append(path)
    return out


def main():
    check = "--check" in sys.argv[1:]
    texts = all_texts()
    stale = []
    for path in stale_gallery_texts({p for p, _, _ in texts}):
        if check:
            stale.append(os.path.relpath(path, ROOT) + " (no design makes it)")
        else:
            os.remove(path)
            print("%s: removed" % os.path.relpath(path, ROOT))
    for path, text, cubes in texts:
        name = os.path.relpath(path, ROOT)
        if check:
            try:
                with open(path, newline="") as f:
                    current = f.read() == text
            except OSError:
                current = False
            if not current:
                stale.append(name)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", newline="") as f:
            f.write(text)
        print("%s: %d records%s" % (name, text.count("|") + 1, "" if cubes is None else ", %d cubes" % cubes))
    if stale:
        print("not current (run content/designs/make_designs.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
