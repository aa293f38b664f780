"""Gallery 0, food: the gentle first gallery. Round, bright, one idea each; small grids."""
import math

from voxels import Model, Detail, shade, mix, dot


def manzana():
    red, dark = (206, 32, 38), (150, 20, 30)
    m = Model(seed=100)
    # A round apple, a little wider than tall, with a dip around the stem.
    m.ellipsoid(0, 0, 0, 4.6, 4.2, 4.6, lambda x, y, z: red if (x + 2 * z + y) % 5 else dark,
                cut=lambda x, y, z: y >= 3 and x * x + z * z <= 2.5)
    m.paint(lambda x, y, z: x <= -2 and y >= 1 and z <= -2, (236, 80, 70))  # the shine
    m.box(0, 0, 3, 6, 0, 0, (110, 70, 35))
    m.box(1, 3, 5, 5, 0, 0, (70, 160, 50))
    m.box(2, 3, 6, 6, 0, 0, (90, 185, 60))
    m.hollow(2)
    return m


def fresa():
    red, seed = (225, 40, 60), (250, 220, 90)
    m = Model(seed=101)
    # Rows from the tip up: the radius grows, then rounds off under the leaves.
    profile = [1, 2, 3, 3.4, 4, 4.3, 4.4, 4.2, 3.6]
    for i, r in enumerate(profile):
        m.cylinder('y', 0, 0, r, i, i, lambda x, y, z: seed if (x * 3 + y * 2 + z * 5) % 7 == 0 else red)
    leaf = (60, 150, 50)
    for a in range(6):
        ang = a * math.pi / 3
        for t in range(1, 5):
            m.set(round(math.cos(ang) * t), 9, round(math.sin(ang) * t), leaf)
    m.box(-1, 1, 9, 9, -1, 1, leaf)
    m.box(0, 0, 10, 11, 0, 0, (90, 120, 40))
    m.hollow(2)
    return m


def cerezas():
    red, glint, stem = (190, 20, 40), (240, 120, 130), (80, 130, 40)
    m = Model(seed=102)
    for cx in (-3, 3):
        m.sphere(cx, 0, 0, 2.6, red)
        m.set(cx - 1, 1, -2, glint)
    # Two stems rising from the cherries and meeting under a leaf.
    for t in range(0, 8):
        m.set(-3 + round(t * 3 / 8), 3 + t, 0, stem)
        m.set(3 - round(t * 3 / 8), 3 + t, 0, stem)
    m.box(0, 0, 10, 11, 0, 0, stem)
    m.box(1, 4, 11, 12, -1, 1, (70, 170, 60))
    m.box(2, 3, 13, 13, 0, 0, (70, 170, 60))
    return m


def piruleta():
    pink, white, stick = (235, 70, 150), (255, 245, 250), (240, 235, 225)
    m = Model(seed=103)
    r = 5.6

    def swirl(x, y, z):
        a = math.atan2(y - 8, x)
        d = math.hypot(x, y - 8)
        return pink if int((d * 1.1 + a / math.pi * 1.8) % 2) == 0 else white
    m.fill((-6, 2, -1), (6, 14, 1), lambda x, y, z: math.hypot(x, y - 8) <= r - abs(z) * 0.6, swirl)
    m.box(0, 0, -5, 2, 0, 0, stick)
    m.box(-1, 1, -5, -5, 0, 0, (230, 60, 60))  # a ribbon at the stick's end
    return m


def helado():
    cone, line = (215, 150, 80), (165, 105, 50)
    m = Model(seed=104)
    for i in range(9):
        r = 0.6 + i * 0.42
        m.cylinder('y', 0, 0, r, i, i, lambda x, y, z: line if (x + y) % 3 == 0 or (x - y) % 3 == 0 else cone)
    m.sphere(0, 10, 0, 3.9, (240, 130, 170))  # strawberry
    m.sphere(0, 14, 0, 3.2, (150, 225, 190))  # mint
    m.paint(lambda x, y, z: y == 9 and (x + z) % 3 == 0, (250, 170, 200))
    m.sphere(0, 18, 0, 1.2, (200, 20, 40))  # the cherry
    m.box(0, 0, 19, 20, 0, 0, (80, 130, 40))
    m.hollow(2)
    return m


def donut():
    dough, icing = (215, 160, 90), (245, 120, 175)
    sprinkles = [(255, 255, 255), (90, 180, 240), (255, 220, 60), (120, 210, 110)]
    m = Model(seed=105)
    R, r = 5.0, 2.4

    def inside(x, y, z):
        q = math.hypot(x, y) - R
        return q * q + z * z <= r * r

    def colour(x, y, z):
        if z <= -1:
            if (x * 7 + y * 3) % 11 == 0:
                return sprinkles[(x + y) % 4]
            return icing
        return dough
    m.fill((-8, -8, -3), (8, 8, 3), inside, colour)
    return m


def queso():
    yellow, rind, hole = (252, 208, 62), (240, 172, 40), (196, 132, 20)
    m = Model(seed=106)
    # A wedge seen from its cut side: tall at the left, the top sloping down to a thin edge at
    # the right, six cells deep, with round holes sunk into the cut face.
    m.fill((0, 0, 0), (14, 9, 5), lambda x, y, z: y <= 9 - x * 0.62,
           lambda x, y, z: rind if z == 5 else yellow)
    for a, b, r in ((2.5, 2.5, 1.5), (7, 1.5, 1.1), (3, 6.5, 1.0), (6.5, 4.5, 0.8), (10.5, 1, 0.7)):
        def sunk(x, y, z, a=a, b=b, r=r):
            return (x - a) ** 2 + (y - b) ** 2 <= r * r
        m.remove(lambda x, y, z, s=sunk: z == 0 and s(x, y, z))
        m.paint(lambda x, y, z, s=sunk: z == 1 and s(x, y, z), hole)
    # One hole through the left side as well.
    m.remove(lambda x, y, z: x == 0 and (y - 4) ** 2 + (z - 3) ** 2 <= 1.2)
    m.paint(lambda x, y, z: x == 1 and (y - 4) ** 2 + (z - 3) ** 2 <= 1.2, hole)
    return m


def sandia():
    rind, pale, flesh, seed = (40, 130, 50), (225, 245, 200), (235, 55, 70), (30, 25, 25)
    m = Model(seed=107)
    R = 9.0
    # A half slice standing on its rind, four cells thick, the cut face towards the player.
    for x in range(-9, 10):
        for y in range(0, 10):
            d = math.hypot(x, 9.5 - y) if False else math.hypot(x, y - 9)
            if y > 9 or d > R:
                continue
            if d > R - 1.2:
                c = rind
            elif d > R - 2.1:
                c = pale
            else:
                c = flesh
            for z in range(0, 4):
                cz = c
                if c == flesh and z == 0 and (x * 5 + y * 3) % 13 == 0 and d < R - 3:
                    cz = seed
                if c == flesh and z > 0:
                    cz = shade(flesh, 0.92)
                m.set(x, 9 - y, z, cz)
    # Flip so the rind is the round bottom and the flat cut edge is on top.
    flipped = Model()
    for (x, y, z), c in m.cells.items():
        flipped.set(x, 9 - y, z, c)
    return flipped


def cupcake():
    paper, paper_dark = (90, 160, 230), (60, 120, 200)
    frost, frost_dark = (255, 190, 215), (240, 150, 190)
    m = Model(seed=108)
    for i in range(7):
        r = 3.6 + i * 0.28
        m.cylinder('y', 0, 0, r, i, i,
                   lambda x, y, z: paper_dark if int((math.atan2(z, x) + math.pi) / (2 * math.pi) * 16) % 2 else paper)
    # A swirl of frosting in three shrinking rings.
    for i, (r, h) in enumerate(((5.0, 2), (4.0, 2), (2.8, 2), (1.6, 1))):
        y0 = 7 + sum(hh for _, hh in ((5.0, 2), (4.0, 2), (2.8, 2), (1.6, 1))[:i])
        for k in range(h):
            m.cylinder('y', 0, 0, r - k * 0.4, y0 + k, y0 + k, frost_dark if (i + k) % 2 else frost)
    m.paint(lambda x, y, z: y >= 7 and (x * 5 + y * 7 + z * 3) % 17 == 0, (120, 200, 255))
    m.sphere(0, 15, 0, 1.3, (210, 20, 40))
    m.box(0, 1, 16, 17, 0, 0, (70, 120, 40))
    m.hollow(2)
    return m


def hamburguesa():
    bun, seed = (222, 145, 62), (252, 244, 215)
    m = Model(seed=109)
    R = 6.0
    m.cylinder('y', 0, 0, R - 0.4, 0, 1, shade(bun, 0.92))         # bottom bun
    m.cylinder('y', 0, 0, R, 2, 3, (105, 58, 34))                   # the patty
    m.box(-6, 6, 4, 4, -6, 6, (250, 200, 40))                        # cheese, square and wider
    for x, z in ((-6, -6), (6, -3), (-2, -6), (3, 6), (-6, 4)):
        m.set(x, 3, z, (250, 200, 40))                               # drips over the patty
    m.cylinder('y', 0, 0, R + 0.6, 5, 5,
               lambda x, y, z: (90, 195, 60) if (x + z) % 3 else (60, 150, 40))  # lettuce
    m.cylinder('y', 0, 0, R - 0.6, 6, 6, (225, 50, 45))             # tomato
    m.ellipsoid(0, 7, 0, R + 0.2, 4.6, R + 0.2,
                lambda x, y, z: seed if (x * 3 + z * 5 + y * 2) % 7 == 0 and y > 8 else bun,
                cut=lambda x, y, z: y < 7)
    m.jitter(0.04)
    m.hollow(2)
    return m


DESIGNS = [
    ("cerezas", cerezas),
    ("piruleta", piruleta),
    ("fresa", fresa),
    ("manzana", manzana),
    ("helado", helado),
    ("queso", queso),
    ("cupcake", cupcake),
    ("sandia", sandia),
    ("donut", donut),
    ("hamburguesa", hamburguesa),
]
