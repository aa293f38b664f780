"""The special album: treasures and toys, played at any time, each with its own level."""
import math

from voxels import Model, shade

GOLD = (250, 195, 40)
GOLD_DARK = (205, 150, 25)


def regalo():
    box, ribbon, bow = (60, 150, 230), (240, 60, 80), (255, 90, 110)
    m = Model(seed=600)
    m.box(-5, 5, 0, 8, -5, 5, lambda x, y, z: ribbon if x in (-1, 0, 1) or z in (-1, 0, 1) else box)
    m.paint(lambda x, y, z: (x + y + z) % 6 == 0 and not (x in (-1, 0, 1) or z in (-1, 0, 1)), shade(box, 1.25))
    m.box(-6, 6, 9, 10, -6, 6, lambda x, y, z: ribbon if x in (-1, 0, 1) or z in (-1, 0, 1) else shade(box, 0.9))
    m.hollow(2)
    # The bow: two loops and the hanging ends.
    for s in (-1, 1):
        m.ellipsoid(s * 2.6, 12.5, 0, 2.2, 1.8, 1.2, bow, cut=lambda x, y, z: abs(x) < 1 and False)
        m.remove(lambda x, y, z, s=s: y == 12 and z == 0 and x == s * 3)
    m.box(-1, 1, 11, 13, -1, 1, ribbon)
    return m


def dado():
    white, pip = (250, 248, 245), (30, 30, 40)
    m = Model(seed=601)
    n = 10
    # A rounded die: the corners and edges trimmed off.
    m.fill((0, 0, 0), (n - 1, n - 1, n - 1), lambda x, y, z: sum(
        1 for v in (x, y, z) if v in (0, n - 1)) < 2, white)
    m.hollow(2)

    def pips(points, face):
        for (a, b) in points:
            for da in (0, 1):
                for db in (0, 1):
                    u, v = a + da, b + db
                    if face == 'front':
                        m.set(u, v, 0, pip)
                    elif face == 'top':
                        m.set(u, n - 1, v, pip)
                    elif face == 'left':
                        m.set(0, v, u, pip)
                    elif face == 'right':
                        m.set(n - 1, v, u, pip)
                    elif face == 'back':
                        m.set(u, v, n - 1, pip)
    pips([(4, 4)], 'front')                                              # one, in red
    m.paint(lambda x, y, z: z == 0 and m.get(x, y, z) == pip, (220, 40, 40))
    pips([(2, 6), (4, 4), (6, 2)], 'top')                               # three
    pips([(2, 2), (6, 6), (2, 6), (6, 2)], 'left')                      # four
    pips([(2, 2), (6, 6)], 'right')                                      # two
    pips([(2, 2), (2, 4), (2, 6), (6, 2), (6, 4), (6, 6)], 'back')      # six
    return m


def corona():
    jewels = [(220, 30, 50), (40, 120, 220), (40, 180, 90)]
    velvet = (160, 30, 60)
    m = Model(seed=602)
    R = 7.0
    m.fill((-8, 0, -8), (8, 4, 8), lambda x, y, z: R - 1.6 <= math.hypot(x, z) <= R + 0.4,
           lambda x, y, z: GOLD_DARK if y in (0, 4) else GOLD)
    # Eight points round the band, each tipped with a pearl.
    for k in range(8):
        a = k * math.pi / 4
        cx, cz = R * math.cos(a), R * math.sin(a)
        for y in range(5, 10):
            w = (9 - y) * 0.45 + 0.5
            m.fill((cx - 2, y, cz - 2), (cx + 2, y, cz + 2),
                   lambda x, yy, z: math.hypot(x - cx, z - cz) <= w and R - 1.6 <= math.hypot(x, z) <= R + 0.4, GOLD)
        m.set(round(cx), 10, round(cz), (250, 250, 240))
        # A jewel on the band under every point.
        m.set(round((R + 0.6) * math.cos(a)), 2, round((R + 0.6) * math.sin(a)), jewels[k % 3])
    m.ellipsoid(0, 5, 0, 5.6, 5.0, 5.6, velvet, cut=lambda x, y, z: y < 4)      # the velvet cap
    m.hollow(2)
    m.sphere(0, 10.5, 0, 1.2, GOLD)                                     # the cross on top
    m.box(0, 0, 11, 14, 0, 0, GOLD)
    m.box(-1, 1, 13, 13, 0, 0, GOLD)
    return m


def trofeo():
    base, plate = (90, 60, 45), (230, 230, 235)
    m = Model(seed=603)
    m.box(-5, 5, 0, 2, -5, 5, base)                                     # the plinth
    m.box(-3, 3, 1, 1, -6, -6, plate)                                   # its name plate
    m.box(-3, 3, 3, 3, -3, 3, GOLD_DARK)
    m.cylinder('y', 0, 0, 1.3, 4, 7, GOLD)                              # the stem
    m.cylinder('y', 0, 0, 2.4, 8, 8, GOLD_DARK)
    # The cup: widening upwards, hollow at the top.
    for i, r in enumerate((2.6, 3.6, 4.4, 5.0, 5.4, 5.6, 5.8, 6.0)):
        m.cylinder('y', 0, 0, r, 9 + i, 9 + i, GOLD if i % 3 else shade(GOLD, 1.15))
    m.remove(lambda x, y, z: y >= 13 and math.hypot(x, z) <= 4.4)
    m.fill((-5, 12, -5), (5, 12, 5), lambda x, y, z: math.hypot(x, z) <= 4.4, GOLD_DARK)
    m.hollow(2)
    for s in (-1, 1):                                                   # handles
        for (x, y) in ((6, 15), (7, 15), (8, 14), (8, 13), (8, 12), (7, 11), (6, 11)):
            m.set(s * x, y, 0, GOLD)
    m.set(0, 13, -6, (220, 40, 40))                                     # a star badge
    return m


def cofre():
    wood, dark, metal, gem = (150, 90, 45), (110, 65, 30), (240, 190, 50), (60, 200, 120)
    m = Model(seed=604)
    m.box(-8, 8, 0, 7, -5, 5, lambda x, y, z: dark if y in (0, 4) else wood)  # the chest
    # A curved lid, opened a little, with gold coins spilling.
    m.fill((-8, 8, -5), (8, 12, 5), lambda x, y, z: (y - 7) ** 2 + (z * 0.8) ** 2 <= 25, wood)
    m.paint(lambda x, y, z: abs(x) in (6, 7) or x == 0, metal)          # metal bands
    m.hollow(2)
    m.box(-1, 1, 5, 7, -6, -6, metal)                                   # the lock
    m.set(0, 6, -7, (40, 30, 20))
    m.fill((-9, 0, -9), (9, 2, -6), lambda x, y, z: (x * 3 + z * 5 + y) % 4 != 0 and y <= 2 - abs(x) // 4,
           lambda x, y, z: metal if (x + z) % 2 else shade(metal, 0.85))  # a heap of coins in front
    for x, c in ((-5, gem), (4, (220, 40, 60)), (7, (70, 120, 230))):
        m.set(x, 3, -7, c)
    return m


def guitarra():
    body, dark, neck, string, hole = (220, 110, 40), (150, 60, 25), (110, 70, 40), (240, 240, 230), (40, 25, 15)
    m = Model(seed=605)

    def shape(x, y, z):
        lower = ((x) / 6.0) ** 2 + ((y - 6) / 5.5) ** 2 <= 1
        upper = ((x) / 4.6) ** 2 + ((y - 14) / 4.2) ** 2 <= 1
        return lower or upper
    m.fill((-6, 0, 0), (6, 18, 2), shape, lambda x, y, z: dark if z == 2 or not shape(x, y + 1, z) or not shape(x, y - 1, z) else body)
    m.fill((-2, 11, 0), (2, 15, 0), lambda x, y, z: x * x + (y - 13) ** 2 <= 3.5, None)
    m.remove(lambda x, y, z: z == 0 and x * x + (y - 12) ** 2 <= 3.3)
    m.fill((-2, 10, 1), (2, 14, 1), lambda x, y, z: x * x + (y - 12) ** 2 <= 3.3, hole)
    m.box(-2, 2, 5, 5, -1, -1, dark)                                    # the bridge
    m.box(-1, 1, 17, 30, 0, 1, neck)                                    # the neck
    m.paint(lambda x, y, z: 17 <= y <= 30 and y % 3 == 0, (200, 200, 190))  # frets
    m.box(-2, 2, 31, 35, 0, 1, dark)                                    # the head
    for y in (32, 34):
        m.set(-3, y, 1, (230, 230, 230))
        m.set(3, y, 1, (230, 230, 230))
    m.box(-1, 1, 5, 31, -1, -1, lambda x, y, z: string if x != 0 or y % 2 else string)
    m.remove(lambda x, y, z: z == -1 and x == 0 and 6 <= y <= 31)
    return m


def despertador():
    red, face, hand, bell = (220, 45, 45), (250, 248, 240), (30, 30, 35), (240, 200, 60)
    m = Model(seed=606)
    m.cylinder('z', 0, 9, 7.0, -2, 3, red)                              # the round case
    m.cylinder('z', 0, 9, 5.8, -3, -3, face)                            # the dial
    m.hollow(2)
    for k in range(12):                                                 # hour marks
        a = k * math.pi / 6
        m.set(round(4.8 * math.cos(a)), round(9 + 4.8 * math.sin(a)), -3, hand if k % 3 else red)
    for t in range(0, 4):                                               # the hands: ten past two
        m.set(round(t * 0.8), 9 + t, -4, hand)
    for t in range(0, 5):
        m.set(t, 9 - round(t * 0.3), -4, hand)
    m.set(0, 9, -5, red)
    for s in (-1, 1):                                                   # two bells and a hammer
        m.sphere(s * 4.5, 16.5, 0.5, 2.4, bell, cut=lambda x, y, z: y < 16)
        m.box(s * 3, s * 3, 15, 15, 0, 1, hand)
        m.box(s * 5, s * 5, 0, 3, 0, 1, hand)                           # legs
    m.box(0, 0, 16, 18, 0, 1, hand)
    m.box(-1, 1, 19, 19, 0, 1, hand)
    return m


def arbolnavidad():
    green, dark, trunk, star = (40, 140, 60), (25, 100, 45), (110, 70, 40), (255, 220, 50)
    balls = [(230, 40, 50), (60, 140, 235), (250, 200, 40), (240, 240, 245)]
    m = Model(seed=607)
    m.cylinder('y', 0, 0, 1.5, 0, 3, trunk)
    # Three tiers, each a cone, with baubles and a garland.
    y = 3
    for r0, h in ((8.0, 7), (6.4, 6), (4.6, 6)):
        for i in range(h):
            r = r0 * (1 - i / h) + 0.6
            m.cylinder('y', 0, 0, r, y + i, y + i, lambda x, yy, z: dark if (x + z + yy) % 4 == 0 else green)
        y += h - 2
    m.hollow(2)
    for p, c in list(m.cells.items()):
        x, yy, z = p
        if yy > 4 and (x * 7 + yy * 5 + z * 3) % 23 == 0 and not m.has(x, yy + 1, z):
            m.set(x, yy, z, balls[(x + z) % 4])
    m.paint(lambda x, yy, z: (math.atan2(z, x) * 3 + yy * 0.9) % 6.3 < 0.5, (250, 215, 90))  # the garland
    top = max(p[1] for p in m.cells)
    for dx, dy in ((0, 1), (0, 2), (0, 3), (-1, 2), (1, 2), (-2, 2), (2, 2), (-1, 1), (1, 1), (-1, 3), (1, 3), (0, 4)):
        m.set(dx, top + dy, 0, star)
    for x, z, c in ((-5, -6, (220, 40, 50)), (4, -6, (60, 140, 235))):  # presents underneath
        m.box(x - 1, x + 1, 0, 2, z - 1, z + 1, c)
        m.box(x, x, 0, 2, z - 1, z + 1, (250, 220, 60))
    return m


DESIGNS = [
    ("guitarra", guitarra),
    ("dado", dado),
    ("trofeo", trofeo),
    ("despertador", despertador),
    ("corona", corona),
    ("arbolnavidad", arbolnavidad),
    ("regalo", regalo),
    ("cofre", cofre),
]
