"""A small voxel modelling kit for the game's designs, and the writer of their design texts.

A Model is a set of unit cells on an integer grid: x to the right, y up, z away from the player
(z = 0 is the front the player sees first). A cell holds a colour, or is a detailed cell whose
inside is a finer grid drawn by a function (eyes, windows, buttons). Shapes are added with
solid primitives (boxes, ellipsoids, cylinders, cones, extruded pixel art, turned profiles) and
recoloured with paint functions; `text()` writes the design text the game reads.

How the text is laid out, and why:
- The main grid is n x ny x n with n the larger of the model's width and depth, so the design
  stands centred on the turntable (the builder centres x and z on the grid's middle).
- A detailed cell becomes a subdivided cell of n x n x n: the builder makes a subdivided cell's
  cells 1/n of the parent's size (the parent grid's x count), so n of them span it exactly.
- The builder shifts every cell index, at every depth, by the offset that centres the used
  index range. Empty subdivided cells at two opposite corners of the main grid (they hold no
  cube) stretch the used range to the whole grid, so that offset is zero and the finer cells of
  a detailed cell stay inside it.
"""
import math
import random


def rgb(hex_or_tuple):
    if isinstance(hex_or_tuple, tuple):
        return hex_or_tuple
    h = hex_or_tuple.lstrip('#')
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def shade(c, f):
    """The colour c made lighter (f > 1) or darker (f < 1)."""
    c = rgb(c)
    if f >= 1:
        return tuple(min(255, int(round(v + (255 - v) * (f - 1)))) for v in c)
    return tuple(max(0, int(round(v * f))) for v in c)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Detail:
    """The inside of a detailed cell: fn(u, v, w) gives a colour or None at the finer cell whose
    centre is (u, v, w), each in 0..1 across the cell (u right, v up, w away from the front).
    With `shell`, only the finer cells on the cell's open faces are kept (the others are hidden
    inside the model anyway); `base` colours those the function leaves empty. With layer 'back'
    (or 'front'), only the cell's back (or front) layer is drawn: a sticker lying on the surface
    behind (or in front of) the cell."""

    def __init__(self, fn, base=None, shell=True, layer=None):
        self.fn, self.base, self.shell, self.layer = fn, base, shell, layer


class Model:
    def __init__(self, seed=1):
        self.cells = {}
        self.rng = random.Random(seed)

    # --- cells -------------------------------------------------------------------------------

    def set(self, x, y, z, c):
        self.cells[(int(x), int(y), int(z))] = c if isinstance(c, Detail) else rgb(c)

    def get(self, x, y, z):
        return self.cells.get((x, y, z))

    def has(self, x, y, z):
        return (x, y, z) in self.cells

    def clear(self, x, y, z):
        self.cells.pop((x, y, z), None)

    def bounds(self):
        xs = [p[0] for p in self.cells]
        ys = [p[1] for p in self.cells]
        zs = [p[2] for p in self.cells]
        return (min(xs), min(ys), min(zs)), (max(xs), max(ys), max(zs))

    def count(self):
        return len(self.cells)

    # --- solids --------------------------------------------------------------------------------

    def fill(self, lo, hi, inside, colour):
        """Sets every cell of the box lo..hi (inclusive) whose centre passes inside(x, y, z);
        colour is a colour or a function of (x, y, z)."""
        for x in range(int(math.floor(lo[0])), int(math.ceil(hi[0])) + 1):
            for y in range(int(math.floor(lo[1])), int(math.ceil(hi[1])) + 1):
                for z in range(int(math.floor(lo[2])), int(math.ceil(hi[2])) + 1):
                    if inside(x, y, z):
                        c = colour(x, y, z) if callable(colour) else colour
                        if c is not None:
                            self.set(x, y, z, c)

    def box(self, x0, x1, y0, y1, z0, z1, colour):
        self.fill((x0, y0, z0), (x1, y1, z1), lambda x, y, z: True, colour)

    def ellipsoid(self, cx, cy, cz, rx, ry, rz, colour, cut=None):
        """Cells whose centres lie inside the ellipsoid; cut(x, y, z) True drops a cell."""
        def inside(x, y, z):
            d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 + ((z - cz) / rz) ** 2
            return d <= 1.0 and not (cut and cut(x, y, z))
        self.fill((cx - rx, cy - ry, cz - rz), (cx + rx, cy + ry, cz + rz), inside, colour)

    def sphere(self, cx, cy, cz, r, colour, cut=None):
        self.ellipsoid(cx, cy, cz, r, r, r, colour, cut)

    def cylinder(self, axis, c1, c2, r, lo, hi, colour, r2=None):
        """A cylinder along 'x', 'y' or 'z' with its centre line at (c1, c2) on the other two axes
        (in x, y, z order), from lo to hi along the axis; r2 makes it a cone frustum (radius r at
        lo, r2 at hi)."""
        r2 = r if r2 is None else r2

        def radius(t):
            return r + (r2 - r) * ((t - lo) / (hi - lo) if hi != lo else 0)

        if axis == 'y':
            self.fill((c1 - max(r, r2), lo, c2 - max(r, r2)), (c1 + max(r, r2), hi, c2 + max(r, r2)),
                      lambda x, y, z: (x - c1) ** 2 + (z - c2) ** 2 <= radius(y) ** 2, colour)
        elif axis == 'x':
            self.fill((lo, c1 - max(r, r2), c2 - max(r, r2)), (hi, c1 + max(r, r2), c2 + max(r, r2)),
                      lambda x, y, z: (y - c1) ** 2 + (z - c2) ** 2 <= radius(x) ** 2, colour)
        else:
            self.fill((c1 - max(r, r2), c2 - max(r, r2), lo), (c1 + max(r, r2), c2 + max(r, r2), hi),
                      lambda x, y, z: (x - c1) ** 2 + (y - c2) ** 2 <= radius(z) ** 2, colour)

    def lathe(self, cx, cz, profile, colour, y0=0):
        """A solid turned about the vertical line (cx, cz): profile[i] is the radius of row y0 + i
        (0 or less leaves the row empty)."""
        for i, r in enumerate(profile):
            if r > 0:
                self.cylinder('y', cx, cz, r, y0 + i, y0 + i, colour)

    def extrude(self, rows, palette, z0, z1, x0=0, y0=0, depth=None):
        """Pixel art drawn as strings, top row first: each character names a colour in palette
        ('.' and ' ' are empty). The art fills z0..z1; depth, a dict of character -> (z0, z1),
        gives some characters their own depth range."""
        h = len(rows)
        for r, line in enumerate(rows):
            y = y0 + h - 1 - r
            for i, ch in enumerate(line):
                if ch in '. ' or ch not in palette:
                    continue
                a, b = (depth or {}).get(ch, (z0, z1))
                for z in range(a, b + 1):
                    self.set(x0 + i, y, z, palette[ch])

    def relief(self, rows, palette, heights, z_back, x0=0, y0=0):
        """Pixel art standing out of a back plane at z_back: character ch fills from
        z_back - heights[ch] + 1 to z_back (a larger height comes further to the front)."""
        h = len(rows)
        for r, line in enumerate(rows):
            y = y0 + h - 1 - r
            for i, ch in enumerate(line):
                if ch in '. ' or ch not in palette:
                    continue
                for z in range(z_back - heights.get(ch, 1) + 1, z_back + 1):
                    self.set(x0 + i, y, z, palette[ch])

    # --- colour and editing --------------------------------------------------------------------

    def paint(self, where, colour):
        """Recolours the existing plain cells where(x, y, z) is True; colour may be a function."""
        for p, c in list(self.cells.items()):
            if isinstance(c, Detail) or not where(*p):
                continue
            self.cells[p] = rgb(colour(*p) if callable(colour) else colour)

    def paint_front(self, x, y, colour, depth=1):
        """Recolours the first `depth` cells met from the front along the column (x, y)."""
        zs = sorted(z for (cx, cy, z) in self.cells if cx == x and cy == y)
        for z in zs[:depth]:
            self.set(x, y, z, colour)

    def front_z(self, x, y):
        zs = [z for (cx, cy, z) in self.cells if cx == x and cy == y]
        return min(zs) if zs else None

    def decal(self, rows, palette, x0, y0, depth=1, push=0):
        """Paints pixel art onto the front surface: each pixel recolours the frontmost cells of
        its column; push > 0 also builds the pixel `push` cells out in front of the surface."""
        h = len(rows)
        for r, line in enumerate(rows):
            y = y0 + h - 1 - r
            for i, ch in enumerate(line):
                if ch in '. ' or ch not in palette:
                    continue
                z = self.front_z(x0 + i, y)
                if z is None:
                    continue
                for k in range(depth):
                    if self.has(x0 + i, y, z + k):
                        self.set(x0 + i, y, z + k, palette[ch])
                for k in range(1, push + 1):
                    self.set(x0 + i, y, z - k, palette[ch])

    def sticker(self, x, y, fn, back=False):
        """Lays a sticker drawn by fn(u, v, w) on the surface of column (x, y), on its front or
        (back=True, drawn mirrored) on its back: a detailed cell just outside the surface whose
        layer against it alone holds the finer cells."""
        zs = [z for (cx, cy, z) in self.cells if cx == x and cy == y and not isinstance(self.cells[(cx, cy, z)], Detail)]
        if back:
            self.set(x, y, max(zs) + 1, Detail(lambda u, v, w: fn(1 - u, v, w), layer='front'))
        else:
            self.set(x, y, min(zs) - 1, Detail(fn, layer='back'))

    def carve(self, rows, palette, x0, y0, depth=1):
        """Cuts pixel art into the front surface: each pixel takes away the first `depth` cells
        of its column and colours the cell it uncovers (eyes of a carved pumpkin)."""
        h = len(rows)
        for r, line in enumerate(rows):
            y = y0 + h - 1 - r
            for i, ch in enumerate(line):
                if ch in '. ' or ch not in palette:
                    continue
                z = self.front_z(x0 + i, y)
                if z is None:
                    continue
                for k in range(depth):
                    self.clear(x0 + i, y, z + k)
                self.set(x0 + i, y, z + depth, palette[ch])

    def remove(self, where):
        for p in [p for p in self.cells if where(*p)]:
            del self.cells[p]

    def mirror_x(self, axis_x):
        """Copies every cell to the other side of the vertical plane x = axis_x (a half-integer
        for an even width)."""
        for (x, y, z), c in list(self.cells.items()):
            self.cells[(int(round(2 * axis_x - x)), y, z)] = c

    def jitter(self, amount=0.06, where=None):
        """Varies the brightness of plain cells a little, so large areas of one colour show grain."""
        for p, c in sorted(self.cells.items()):
            if isinstance(c, Detail) or (where and not where(*p)):
                continue
            self.cells[p] = shade(c, 1 + self.rng.uniform(-amount, amount))

    def hollow(self, keep=2):
        """Drops the cells that lie deeper than `keep` cells inside the model on every side: they
        can't be seen and only add to the count."""
        depth = {}
        frontier = [p for p in self.cells if any(
            (p[0] + dx, p[1] + dy, p[2] + dz) not in self.cells for dx, dy, dz in NEIGHBOURS)]
        for p in frontier:
            depth[p] = 1
        while frontier:
            nxt = []
            for p in frontier:
                for dx, dy, dz in NEIGHBOURS:
                    q = (p[0] + dx, p[1] + dy, p[2] + dz)
                    if q in self.cells and q not in depth:
                        depth[q] = depth[p] + 1
                        nxt.append(q)
            frontier = nxt
        for p in [p for p, d in depth.items() if d > keep and not isinstance(self.cells[p], Detail)]:
            del self.cells[p]

    def moved(self, dx, dy, dz):
        m = Model()
        m.cells = {(x + dx, y + dy, z + dz): c for (x, y, z), c in self.cells.items()}
        return m

    def add(self, other, dx=0, dy=0, dz=0):
        for (x, y, z), c in other.cells.items():
            self.cells[(x + dx, y + dy, z + dz)] = c

    # --- the design text -----------------------------------------------------------------------

    def layout(self):
        """The main grid (n, ny), the shift from model to grid indices and the corner anchors."""
        (x0, y0, z0), (x1, y1, z1) = self.bounds()
        w, h, d = x1 - x0 + 1, y1 - y0 + 1, z1 - z0 + 1
        n = max(w, d)
        # Centre x exactly (the player sees left and right); z within half a cell.
        if (n - w) % 2:
            n += 1
        ny = max(h, n)
        shift = (-x0 + (n - w) // 2, -y0, -z0 + (n - d) // 2)
        return n, ny, shift

    def records(self):
        n, ny, (sx, sy, sz) = self.layout()
        grid = {(x + sx, y + sy, z + sz): c for (x, y, z), c in self.cells.items()}
        out = ["main;%d,%d,%d;0;0,0,0" % (n, ny, n)]
        has_detail = any(isinstance(c, Detail) for c in grid.values())
        if has_detail:
            for corner in ((0, 0, 0), (n - 1, ny - 1, n - 1)):
                if corner not in grid:
                    out.append("cube;1,1,1;0,0,0,0;%d,%d,%d" % corner)
                    out.append("child_end")
        for (x, y, z) in sorted(grid):
            c = grid[(x, y, z)]
            if isinstance(c, Detail):
                subs = self._detail_cells(grid, (x, y, z), c, n)
                out.append("cube;%d,%d,%d;0,0,0,0;%d,%d,%d" % (n, n, n, x, y, z))
                for (i, j, k), sc in subs:
                    out.append("cube;0,0,0;%d,%d,%d,255;%d,%d,%d" % (sc + (i, j, k)))
                out.append("child_end")
            else:
                out.append("cube;0,0,0;%d,%d,%d,255;%d,%d,%d" % (c + (x, y, z)))
        return out

    def _detail_cells(self, grid, at, detail, n):
        x, y, z = at
        open_faces = [(dx, dy, dz) for dx, dy, dz in NEIGHBOURS if (x + dx, y + dy, z + dz) not in grid]
        cells = []
        for i in range(n):
            for j in range(n):
                ks = {'back': (n - 1,), 'front': (0,)}.get(detail.layer, range(n))
                for k in ks:
                    if detail.shell and not detail.layer:
                        on_face = any((dx == -1 and i == 0) or (dx == 1 and i == n - 1) or
                                      (dy == -1 and j == 0) or (dy == 1 and j == n - 1) or
                                      (dz == -1 and k == 0) or (dz == 1 and k == n - 1)
                                      for dx, dy, dz in open_faces)
                        if not on_face:
                            continue
                    c = detail.fn((i + 0.5) / n, (j + 0.5) / n, (k + 0.5) / n)
                    if c is None:
                        c = detail.base
                    if c is not None:
                        cells.append(((i, j, k), rgb(c)))
        return cells

    def text(self):
        return "|".join(self.records())

    def cube_count(self):
        return sum(1 for r in self.records() if r.startswith("cube;0,"))


NEIGHBOURS = ((1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1))


def check_offset(text):
    """The recentring offset the builder computes for a design text (zero for ours)."""
    lo, hi, size = None, None, None
    for rec in text.split('|'):
        f = rec.split(';')
        if f[0] == 'main':
            size = [int(v) for v in f[1].split(',')]
            lo, hi = list(size), [-size[0]] * 3
        elif f[0] == 'cube':
            p = [int(v) for v in f[3].split(',')]
            lo = [min(a, b) for a, b in zip(lo, p)]
            hi = [max(a, b) for a, b in zip(hi, p)]
    return tuple((size[i] - 1) / 2 - (lo[i] + hi[i]) / 2 for i in range(3))


# --- detail patterns -------------------------------------------------------------------------

def eye(white, pupil, shine=(255, 255, 255), look=(0.0, 0.0), size=0.34, rim=0.5):
    """A round eye: a pupil of radius `size` (with a glint) on a white disc of radius `rim`,
    both in cells; outside the disc is left empty (or to the Detail's base colour)."""
    def fn(u, v, w):
        du, dv = u - 0.5 - look[0], v - 0.5 - look[1]
        if (u - 0.5 - look[0] - size * 0.4) ** 2 + (v - 0.5 - look[1] - size * 0.45) ** 2 < (size * 0.32) ** 2:
            return shine
        if du * du + dv * dv < size * size:
            return pupil
        if (u - 0.5) ** 2 + (v - 0.5) ** 2 < rim * rim:
            return white
        return None
    return fn


def window_pane(frame, glass, bars=True, border=0.18):
    """A window on a cell's front: a frame around glass, with a cross of bars."""
    def fn(u, v, w):
        if w > 0.2:
            return None
        if u < border or u > 1 - border or v < border or v > 1 - border:
            return frame
        if bars and (abs(u - 0.5) < 0.07 or abs(v - 0.5) < 0.07):
            return frame
        return glass
    return fn


def porthole(glass, rim, r=0.3, ring=0.45):
    """A round window in a ring, for stickers; outside the ring is left empty."""
    def fn(u, v, w):
        d = (u - 0.5) ** 2 + (v - 0.5) ** 2
        if d <= r * r:
            return glass
        if d <= ring * ring:
            return rim
        return None
    return fn


def dot(colour, r=0.3, cu=0.5, cv=0.5):
    """A round spot on a cell's front (buttons, rivets, noses)."""
    def fn(u, v, w):
        if w <= 0.2 and (u - cu) ** 2 + (v - cv) ** 2 < r * r:
            return colour
        return None
    return fn
