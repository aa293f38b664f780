"""Gallery 4, buildings: from a tent to a castle. Windows and doors sit on the front; the
smallest ones are stickers of finer cells so they keep a frame and glass."""
import math

from voxels import Model, Detail, shade, window_pane

GLASS = (130, 200, 240)
FRAME = (250, 250, 245)


def iglu():
    ice, mortar, dark = (245, 250, 255), (190, 215, 240), (40, 60, 95)
    m = Model(seed=300)

    def bricks(x, y, z):
        if y % 3 == 2:
            return mortar
        a = (math.atan2(z, x) + math.pi) / (2 * math.pi) * 28 + (y // 3) * 1.5
        return mortar if int(a) % 3 == 0 else ice
    m.ellipsoid(0, 0, 0, 6.5, 6.5, 6.5, bricks, cut=lambda x, y, z: y < 0)
    m.hollow(2)
    # The entrance tunnel: an arch coming out of the front, its doorway dark.
    m.fill((-3, 0, -9), (3, 3, -5), lambda x, y, z: x * x + y * y <= 10,
           lambda x, y, z: mortar if z in (-9, -7) else ice)
    m.remove(lambda x, y, z: -9 <= z <= -8 and x * x + y * y <= 5)
    m.fill((-2, 0, -7), (2, 2, -7), lambda x, y, z: x * x + y * y <= 5, dark)
    m.box(-8, 8, -1, -1, -10, 8, (252, 253, 255))               # snow it stands on
    return m


def tienda():
    canvas, dark, pole = (240, 110, 40), (200, 80, 30), (120, 80, 50)
    m = Model(seed=301)
    # A ridge tent: a triangle facing the player, drawn back along z.
    for y in range(0, 8):
        half = 7 - y
        for x in range(-half, half + 1):
            for z in range(0, 12):
                edge = abs(x) >= half - 0 or z in (0, 11)
                if edge:
                    m.set(x, y, z, dark if abs(x) == half and (z % 3 == 0) else canvas)
    # The door flaps: open in the middle of the front.
    m.remove(lambda x, y, z: z == 0 and abs(x) <= 2 - y // 3 and y <= 5)
    m.fill((-3, 0, 1), (3, 5, 1), lambda x, y, z: abs(x) <= 3 - y // 2, (60, 40, 40))
    for x in (-3, 3):                                             # tied-back flaps
        m.set(x, 1, -1, dark)
        m.set(x, 2, -1, dark)
    m.box(0, 0, 8, 9, 0, 0, pole)
    m.box(0, 0, 8, 9, 11, 11, pole)
    m.box(0, 0, 10, 10, 0, 0, (250, 220, 60))                    # a little flag
    m.box(1, 2, 9, 10, 0, 0, (250, 220, 60))
    m.box(-9, 9, -1, -1, -3, 13, (90, 170, 70))                  # grass
    m.jitter(0.06, where=lambda x, y, z: y == -1)
    return m


def casa():
    wall, roof, door, trim = (245, 225, 180), (200, 60, 45), (120, 70, 40), (250, 250, 245)
    m = Model(seed=302)
    m.box(-6, 6, 0, 7, 0, 8, wall)
    m.hollow(1)
    # A pitched roof with eaves, drawn back along z.
    for i in range(7):
        y = 8 + i
        for x in range(-7 + i, 8 - i):
            for z in range(-1, 10):
                if abs(x) >= 6 - i or y == 14 or z in (-1, 9):
                    m.set(x, y, z, roof if (y + (1 if abs(x) == 7 - i else 0)) % 2 else shade(roof, 0.85))
    m.fill((-5, 8, 0), (5, 13, 0), lambda x, y, z: abs(x) <= 12 - y, wall)
    m.box(3, 4, 11, 16, 5, 6, (150, 80, 60))                    # chimney
    m.box(-1, 1, 0, 4, -1, -1, door)
    m.set(1, 2, -2, (250, 210, 60))
    m.box(-2, 2, 5, 5, -1, -1, trim)
    for x in (-4, 4):                                            # windows
        m.set(x, 3, -1, Detail(window_pane(trim, GLASS), layer='back'))
        m.set(x, 4, -1, Detail(window_pane(trim, GLASS), layer='back'))
        m.set(x + (1 if x > 0 else -1), 3, -1, Detail(window_pane(trim, GLASS), layer='back'))
        m.set(x + (1 if x > 0 else -1), 4, -1, Detail(window_pane(trim, GLASS), layer='back'))
    m.set(0, 10, -1, Detail(window_pane(trim, GLASS), layer='back'))  # attic window
    m.box(-8, 8, -1, -1, -4, 11, (100, 180, 80))                 # lawn
    m.box(-1, 1, -1, -1, -4, -2, (200, 190, 170))                # path
    return m


def faro():
    red, white, stone = (215, 40, 40), (248, 248, 248), (150, 150, 160)
    m = Model(seed=303)
    m.cylinder('y', 0, 0, 6.0, 0, 2, stone, r2=5.4)              # rock base
    m.jitter(0.08, where=lambda x, y, z: y <= 2)
    for y in range(3, 20):
        r = 4.0 - (y - 3) * 0.09
        m.cylinder('y', 0, 0, r, y, y, red if (y - 3) // 3 % 2 == 0 else white)
    m.hollow(1)
    m.cylinder('y', 0, 0, 4.4, 20, 20, (60, 60, 70))             # gallery floor
    m.fill((-4, 21, -4), (4, 21, 4), lambda x, y, z: 3.2 <= math.hypot(x, z) <= 4.4, (60, 60, 70))  # railing
    m.cylinder('y', 0, 0, 2.4, 21, 23, (255, 230, 110))          # the lamp room
    m.paint(lambda x, y, z: 21 <= y <= 23 and (x + z) % 3 == 0, (60, 60, 70))
    m.cylinder('y', 0, 0, 3.0, 24, 24, red)                      # cap
    m.cylinder('y', 0, 0, 1.6, 25, 25, red)
    m.set(0, 26, 0, (60, 60, 70))
    m.box(-1, 1, 3, 5, -4, -4, (90, 60, 40))                     # door
    for y in (9, 15):
        m.set(0, y, -4, Detail(window_pane(FRAME, (60, 70, 100), bars=False), layer='back'))
    return m


def molino():
    wall, roof, blade, cloth = (235, 220, 190), (130, 70, 50), (120, 85, 55), (250, 245, 235)
    m = Model(seed=304)
    for y in range(0, 14):
        m.cylinder('y', 0, 0, 5.2 - y * 0.16, y, y, wall)
    m.hollow(1)
    m.ellipsoid(0, 14, 0, 3.9, 3.5, 3.9, roof, cut=lambda x, y, z: y < 14)
    m.box(-1, 1, 0, 3, -6, -5, (110, 70, 40))                    # door
    m.set(0, 8, -5, Detail(window_pane(FRAME, GLASS), layer='back'))
    m.box(0, 0, 14, 14, -6, -4, (80, 60, 40))                    # the hub
    # Four sails in an X in front of the tower.
    for ang in (45, 135, 225, 315):
        a = math.radians(ang)
        for t in range(1, 11):
            cx, cy = t * math.cos(a), 14 + t * math.sin(a)
            m.set(round(cx), round(cy), -6, blade)
            if t >= 3:
                # the cloth of the sail, to one side of the spar
                for w in (1, 2):
                    px = cx + w * math.cos(a + math.pi / 2)
                    py = cy + w * math.sin(a + math.pi / 2)
                    if not m.has(round(px), round(py), -6):
                        m.set(round(px), round(py), -6, cloth)
    m.box(-8, 8, -1, -1, -8, 7, (110, 175, 70))
    return m


def granero():
    red, white, roof, hay = (190, 40, 35), (250, 248, 240), (90, 90, 100), (240, 200, 80)
    m = Model(seed=305)
    m.box(-7, 7, 0, 8, 0, 11, red)
    m.hollow(2)
    # A gambrel roof: steep at the sides, flatter at the top.
    profile = [(9, 8), (10, 8), (11, 7), (12, 6), (13, 4), (14, 2)]
    for y, half in profile:
        for x in range(-half, half + 1):
            for z in range(-1, 13):
                if abs(x) >= half - 1 or y == 14 or z in (-1, 12):
                    m.set(x, y, z, roof)
    m.fill((-7, 9, 0), (7, 13, 0), lambda x, y, z: abs(x) <= dict(profile).get(y, 0) - 1, red)
    # The big doors: a white frame with a white X across them.
    m.box(-4, 4, 0, 7, -1, -1, red)
    m.paint(lambda x, y, z: z == -1 and (abs(x) == 4 or y == 7 or x == 0 or
                                        abs(x) == round(abs(y - 3.5) * 4 / 3.5)), white)
    m.paint(lambda x, y, z: z == 0 and (abs(x) == 7 or y == 8), white)
    m.box(-1, 1, 10, 12, -1, -1, white)                          # hay loft door
    m.box(0, 0, 11, 11, -1, -1, hay)
    m.box(-9, 9, -1, -1, -4, 13, (110, 170, 70))
    return m


def templo():
    marble, shadow, roof = (240, 235, 225), (200, 195, 185), (225, 215, 195)
    m = Model(seed=306)
    m.box(-10, 10, 0, 0, -4, 12, shadow)                         # three steps
    m.box(-9, 9, 1, 1, -3, 11, marble)
    m.box(-8, 8, 2, 2, -2, 10, shadow)
    # Columns along the front and sides.
    for x in range(-7, 8, 2):
        for z in (-1, 9):
            m.cylinder('y', x, z, 0.8, 3, 12, marble)
            m.set(x, 3, z, shadow)
            m.set(x, 12, z, shadow)
    for z in range(1, 9, 2):
        for x in (-7, 7):
            m.cylinder('y', x, z, 0.8, 3, 12, marble)
    m.box(-5, 5, 3, 11, 1, 8, shadow)                            # the inner hall
    m.hollow(1)
    m.box(-8, 8, 13, 14, -2, 10, marble)                         # the beam
    m.paint(lambda x, y, z: y == 14 and x % 2 == 0 and z == -2, shadow)
    # The triangular pediment and roof.
    for i in range(5):
        y = 15 + i
        for x in range(-8 + 2 * i, 9 - 2 * i):
            for z in range(-2, 11):
                m.set(x, y, z, roof if z in (-2, 10) else shade(roof, 0.9))
    m.fill((-5, 15, -3), (5, 17, -3), lambda x, y, z: abs(x) <= 6 - 2 * (y - 15) - 1 and (x + y) % 2 == 0, shadow)
    m.hollow(1)
    return m


def castillo():
    stone, dark, roof, gate = (175, 170, 160), (135, 130, 125), (70, 90, 170), (90, 60, 40)

    def masonry(x, y, z):
        return dark if (x * 7 + y * 3 + z * 5) % 11 == 0 else stone
    m = Model(seed=307)
    m.box(-8, 8, 0, 8, 0, 9, masonry)                           # the keep's walls
    m.hollow(1)
    for x in range(-8, 9, 2):                                    # battlements
        m.set(x, 9, 0, masonry(x, 9, 0))
        m.set(x, 9, 9, masonry(x, 9, 9))
    for z in range(0, 10, 2):
        m.set(-8, 9, z, stone)
        m.set(8, 9, z, stone)
    # Four round towers with pointed roofs.
    for tx in (-8, 8):
        for tz in (0, 9):
            m.cylinder('y', tx, tz, 2.4, 0, 12, masonry)
            for i in range(6):
                m.cylinder('y', tx, tz, 3.0 - i * 0.55, 13 + i, 13 + i, roof if i % 2 == 0 else shade(roof, 0.85))
            m.set(tx, 19, tz, (250, 210, 40))
    # The gate with its arch and portcullis, and arrow slits.
    m.remove(lambda x, y, z: z == 0 and abs(x) <= 2 and (y <= 4 or (y == 5 and abs(x) <= 1)))
    m.fill((-2, 0, 1), (2, 5, 1), lambda x, y, z: y <= 4 or abs(x) <= 1,
           lambda x, y, z: (60, 60, 65) if x % 2 == 0 or y % 2 == 0 else gate)
    for x in (-5, 5):
        m.box(x, x, 5, 7, -1, -1, (40, 40, 45))
    m.box(0, 0, 9, 12, 5, 5, (110, 80, 50))                      # a flag on the keep
    m.box(1, 3, 11, 12, 5, 5, (220, 40, 40))
    m.box(-11, 11, -1, -1, -4, 12, (100, 165, 70))
    m.box(-4, 4, -1, -1, -4, -1, (200, 190, 170))
    return m


def rascacielos():
    steel, glass, top = (110, 125, 150), (120, 180, 230), (230, 60, 50)
    m = Model(seed=308)

    def facade(x, y, z):
        edge = (abs(x) in (4, 5) and abs(z) in (4, 5))
        if edge or y % 3 == 0:
            return steel
        return glass if (x + z) % 2 else shade(glass, 0.85)
    # Three stacked blocks, each narrower than the one below, and a spire.
    for (half, y0, y1) in ((5, 0, 14), (4, 15, 24), (3, 25, 31)):
        m.box(-half, half, y0, y1, -half, half, lambda x, y, z, h=half: (
            steel if (abs(x) == h and abs(z) == h) or y % 3 == 0 else (glass if (x + z + y // 3) % 2 else shade(glass, 0.85))))
    m.hollow(1)
    m.box(-1, 1, 32, 33, -1, 1, steel)
    m.box(0, 0, 34, 38, 0, 0, steel)
    m.set(0, 39, 0, top)
    m.box(-2, 2, 0, 2, -6, -6, (70, 80, 100))                     # the entrance
    m.box(-1, 1, 0, 1, -6, -6, (250, 220, 120))
    m.box(-7, 7, -1, -1, -7, 7, (150, 150, 150))
    return m


def pagoda():
    wall, roof, trim, gold = (200, 50, 40), (50, 90, 80), (245, 225, 180), (250, 200, 50)
    m = Model(seed=309)
    m.box(-8, 8, 0, 1, -8, 8, (190, 185, 175))                  # the stone platform
    # Five storeys, each smaller, under wide roofs whose corners curl up.
    y = 2
    for level, half in enumerate((6, 5, 4, 3, 2)):
        m.box(-half, half, y, y + 2, -half, half, wall)
        for x in range(-half + 1, half, 2):
            m.set(x, y + 1, -half, Detail(window_pane(trim, (90, 40, 30), bars=False), layer='back') if level == 0 and abs(x) <= 1 else trim)
        y += 3
        r = half + 2
        m.box(-r, r, y, y, -r, r, roof)
        for cx in (-r, r):
            for cz in (-r, r):
                m.set(cx, y + 1, cz, roof)
        m.box(-r + 1, r - 1, y + 1, y + 1, -r + 1, r - 1, shade(roof, 0.85))
        y += 2
    m.hollow(1)
    m.box(0, 0, y, y + 4, 0, 0, gold)                            # the spire
    for k in range(3):
        m.box(-1, 1, y + 1 + k, y + 1 + k, 0, 0, gold)
        m.box(0, 0, y + 1 + k, y + 1 + k, -1, 1, gold)
    m.box(-10, 10, -1, -1, -10, 10, (110, 165, 80))
    return m


DESIGNS = [
    ("tienda", tienda),
    ("faro", faro),
    ("molino", molino),
    ("iglu", iglu),
    ("casa", casa),
    ("rascacielos", rascacielos),
    ("templo", templo),
    ("granero", granero),
    ("pagoda", pagoda),
    ("castillo", castillo),
]
