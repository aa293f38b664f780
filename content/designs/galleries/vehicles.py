"""Gallery 2, vehicles: things that sail, drive, fly and climb. Most stand side on, facing the
player's left, with wheels and windows on both sides."""
import math

from voxels import Model, shade, porthole

TYRE = (40, 40, 45)
HUB = (200, 200, 210)
GLASS = (140, 205, 240)


def wheel(m, x, y, z0, z1, r=2.2):
    """A wheel turning about z, centred (x, y), from z0 to z1, with a light hub."""
    m.cylinder('z', x, y, r, z0, z1, lambda a, b, c: HUB if (a - x) ** 2 + (b - y) ** 2 <= (r * 0.45) ** 2 else TYRE)


def barco():
    hull, stripe, sail, mast, sea = (200, 50, 40), (250, 250, 245), (252, 250, 240), (130, 85, 45), (60, 140, 210)
    m = Model(seed=400)
    # The hull: wider at the top, pointed at the bow (left).
    for y in range(0, 4):
        half_z = 1.5 + y * 0.7
        for x in range(-8, 8):
            taper = 1 if x >= -5 else max(0.0, 1 - (-5 - x) * 0.28)
            if x < -8 + (3 - y):
                continue
            for z in range(-4, 5):
                if abs(z) <= half_z * taper + 0.3:
                    m.set(x, y, z, stripe if y == 2 else hull)
    m.hollow(1)
    m.box(-4, 6, 4, 4, -3, 3, (190, 150, 100))                  # the deck
    m.box(0, 0, 5, 17, 0, 0, mast)
    # The mainsail behind the mast and a jib in front, both triangles.
    for y in range(6, 17):
        w = int((17 - y) * 0.62)
        m.box(1, 1 + w, y, y, 0, 0, sail)
        wj = int((16 - y) * 0.45)
        if wj > 0:
            m.box(-wj, -1, y, y, 0, 0, shade(sail, 0.93))
    m.box(0, 2, 18, 18, 0, 0, (230, 60, 50))                     # a pennant
    m.box(-10, 10, -1, -1, -6, 6, lambda x, y, z: sea if (x + 2 * z) % 4 else shade(sea, 1.3))
    return m


def coche():
    body, dark, light = (220, 40, 40), (170, 25, 30), (255, 240, 150)
    m = Model(seed=401)
    m.box(-8, 8, 2, 4, -3, 3, body)                              # the lower body
    m.box(-4, 4, 5, 7, -3, 3, body)                              # the cabin
    m.box(-5, 5, 5, 5, -3, 3, body)
    for x in (-3, 3):                                            # side windows
        for z in (-3, 3):
            m.box(x - 1 if x < 0 else x, x if x < 0 else x + 1, 5, 6, z, z, GLASS)
    m.box(-4, -4, 5, 6, -2, 2, GLASS)                            # windscreen and back glass
    m.box(4, 4, 5, 6, -2, 2, GLASS)
    m.paint(lambda x, y, z: y == 2, dark)
    m.box(-9, -9, 3, 3, -2, -2, light)                           # headlights
    m.box(-9, -9, 3, 3, 2, 2, light)
    m.box(9, 9, 3, 3, -2, -2, (230, 60, 40))                     # tail lights
    m.box(9, 9, 3, 3, 2, 2, (230, 60, 40))
    m.box(-9, -9, 2, 2, -3, 3, (150, 150, 160))                  # bumpers
    m.box(9, 9, 2, 2, -3, 3, (150, 150, 160))
    for x in (-5, 5):
        wheel(m, x, 2, -4, -3, 1.9)
        wheel(m, x, 2, 3, 4, 1.9)
    m.remove(lambda x, y, z: y < 0)
    m.box(-1, 1, 3, 3, -4, -4, dark)                             # door handle line
    m.hollow(2)
    return m


def globo():
    colours = [(230, 50, 50), (250, 200, 40), (60, 150, 220), (250, 250, 245)]
    basket, rope = (160, 105, 55), (110, 80, 50)
    m = Model(seed=402)
    # The envelope: a sphere tapering to a neck, in coloured gores.

    def gore(x, y, z):
        a = (math.atan2(z, x) + math.pi) / (2 * math.pi)
        return colours[int(a * 12) % 4]
    m.ellipsoid(0, 14, 0, 7.0, 7.2, 7.0, gore)
    for y in range(5, 9):
        m.cylinder('y', 0, 0, 2.0 + (y - 5) * 0.9, y, y, gore)
    m.hollow(2)
    for x in (-2, 2):                                            # ropes
        for z in (-2, 2):
            m.box(x, x, 2, 4, z, z, rope)
    m.box(-2, 2, 0, 2, -2, 2, basket)
    m.paint(lambda x, y, z: y == 2 and m.has(x, y, z) and (abs(x) == 2 or abs(z) == 2), shade(basket, 0.75))
    return m


def cohete():
    white, red, window, flame = (245, 245, 250), (220, 40, 40), (60, 160, 230), (255, 170, 30)
    m = Model(seed=403)
    m.cylinder('y', 0, 0, 3.3, 4, 15, white)                     # the body
    for i, r in enumerate((3.0, 2.6, 2.1, 1.5, 0.9)):            # the nose cone
        m.cylinder('y', 0, 0, r, 16 + i, 16 + i, red)
    m.paint(lambda x, y, z: y in (6, 13), red)
    for ang in (0, 120, 240):                                    # three fins
        a = math.radians(ang + 90)
        for t in range(3, 6):
            for y in range(2, 9 - t):
                m.set(round(math.cos(a) * t), y, round(math.sin(a) * t), red)
    m.cylinder('y', 0, 0, 2.2, 3, 3, (90, 90, 100))              # the nozzle
    m.cylinder('y', 0, 0, 1.6, 1, 2, flame)
    m.set(0, 0, 0, (255, 230, 90))
    m.hollow(2)
    m.sticker(0, 11, porthole(window, (60, 60, 70), r=0.34, ring=0.5))
    return m


def submarino():
    yellow, dark, glass = (250, 200, 30), (210, 150, 20), (120, 200, 240)
    m = Model(seed=404)
    m.ellipsoid(0, 4, 0, 9.0, 3.6, 3.6, yellow)                  # the hull along x
    m.box(-3, 2, 8, 10, -2, 2, yellow)                           # the tower
    m.box(-2, -2, 11, 13, 0, 0, (120, 120, 130))                 # periscope
    m.box(-3, -2, 13, 13, 0, 0, (120, 120, 130))
    m.box(9, 11, 1, 7, 0, 0, dark)                               # the tail and propeller
    m.box(10, 10, 4, 4, -3, 3, dark)
    m.box(8, 8, 4, 4, -1, 1, (90, 90, 100))
    m.paint(lambda x, y, z: y == 4 and abs(x) < 9, dark)
    m.hollow(2)
    for x in (-5, 0, 5):                                         # portholes on both sides
        for z in (-4, 4):
            m.set(x, 5, z, glass)
            for dx, dy in ((-1, 0), (1, 0), (0, 1), (0, -1), (-1, -1), (1, 1), (-1, 1), (1, -1)):
                m.set(x + dx, 5 + dy, z, (90, 90, 100))
    for i in range(3):                                           # bubbles rising from the tail
        m.set(10 + i, 8 + 2 * i, -1, (200, 235, 255))
    return m


def autobus():
    yellow, black, glass = (250, 195, 20), (40, 40, 45), GLASS
    m = Model(seed=405)
    m.box(-11, 11, 2, 9, -4, 4, yellow)
    m.paint(lambda x, y, z: y in (2, 5), black)
    m.box(-12, -12, 2, 5, -4, 4, yellow)                         # the bonnet at the front (left)
    m.box(-13, -13, 2, 4, -3, 3, yellow)
    m.hollow(1)
    for x in range(-9, 11, 3):                                   # the row of windows, both sides
        for z in (-4, 4):
            m.box(x, x + 1, 6, 8, z, z, glass)
    m.box(-11, -11, 6, 8, -3, 3, glass)                          # windscreen
    m.box(-9, -8, 2, 8, -4, -4, (80, 80, 90))                    # the door
    m.box(-14, -14, 3, 3, -3, -3, (255, 245, 170))
    m.box(-14, -14, 3, 3, 3, 3, (255, 245, 170))
    m.box(-14, -14, 2, 2, -3, 3, black)
    m.box(-11, 11, 10, 10, -3, 3, shade(yellow, 0.9))            # the roof
    for x in (-8, 7):
        wheel(m, x, 2, -5, -4, 2.1)
        wheel(m, x, 2, 4, 5, 2.1)
    m.remove(lambda x, y, z: y < 0)
    return m


def tren():
    green, red, black, gold, steam = (40, 130, 70), (200, 40, 40), (40, 40, 45), (240, 200, 60), (235, 235, 240)
    m = Model(seed=406)
    m.box(-10, 10, 2, 3, -3, 3, black)                           # the frame
    m.cylinder('x', 7, 0, 3.2, -10, 2, green)                    # the boiler, front to the left
    m.box(-11, -11, 4, 10, -3, 3, black)                         # smokebox front
    m.paint(lambda x, y, z: x in (-6, -1) and y >= 4, gold)      # bands on the boiler
    m.box(3, 10, 4, 13, -3, 3, green)                            # the cab
    m.box(2, 11, 14, 14, -4, 4, red)                             # its roof
    m.box(5, 8, 9, 11, -3, -3, GLASS)
    m.box(5, 8, 9, 11, 3, 3, GLASS)
    m.hollow(1)
    m.cylinder('y', -8, 0, 1.3, 10, 14, black)                   # chimney
    m.cylinder('y', -8, 0, 1.9, 15, 15, black)
    m.sphere(-3, 11, 0, 1.3, gold)                               # the dome
    for i, r in enumerate((1.6, 2.2, 2.6)):                      # puffs of steam
        m.sphere(-9 + i * 2, 18 + i * 2, 0, r, steam)
    m.box(-13, -12, 2, 3, -2, 2, red)                            # cowcatcher
    m.box(-14, -14, 2, 2, -2, 2, red)
    m.box(-12, -12, 8, 8, 0, 0, (255, 245, 170))                 # headlamp
    for x in (-7, -2, 6):
        wheel(m, x, 2, -4, -4, 2.2 if x < 6 else 2.6)
        wheel(m, x, 2, 4, 4, 2.2 if x < 6 else 2.6)
    m.paint(lambda x, y, z: abs(z) == 4 and y == 2 and x in range(-7, 7), red)  # the coupling rods
    m.remove(lambda x, y, z: y < 0)
    return m


def avion():
    white, blue, red, glass = (245, 245, 250), (40, 90, 190), (220, 40, 40), (60, 120, 200)
    m = Model(seed=407)
    m.cylinder('x', 6, 0, 2.6, -12, 10, white, r2=1.4)           # fuselage, nose to the left
    m.ellipsoid(-12, 6, 0, 2.2, 2.4, 2.4, white)                 # rounded nose
    m.paint(lambda x, y, z: y == 5 and x < 9, blue)              # a stripe along it
    # Wings swept back, through the middle, and the tail fins.
    for z in range(3, 13):
        for x in range(-3 + (z - 3) // 2, 2 + (z - 3) // 3):
            m.set(x, 5, z, white if z < 12 else red)
            m.set(x, 5, -z, white if z < 12 else red)
    for y in range(7, 13):
        m.box(7 + (y - 7) // 2, 10, y, y, 0, 0, blue)
    for z in range(1, 5):
        m.box(8 + z // 2, 10, 6, 6, -z, z, white)
    m.hollow(2)
    m.paint(lambda x, y, z: y == 7 and abs(z) >= 2 and -8 <= x <= 6 and x % 2 == 0, glass)  # windows
    m.box(-13, -12, 7, 7, -1, 1, glass)                          # the cockpit
    for s in (-1, 1):                                             # engines under the wings
        m.cylinder('x', 4, s * 6, 1.3, -3, 0, (170, 175, 185))
        m.set(-4, 4, s * 6, (60, 60, 70))
    m.box(-2, -2, 0, 3, 0, 0, (100, 100, 110))                   # landing gear
    m.box(4, 4, 0, 3, -2, -2, (100, 100, 110))
    m.box(4, 4, 0, 3, 2, 2, (100, 100, 110))
    m.set(-2, 0, 0, TYRE)
    m.set(4, 0, -2, TYRE)
    m.set(4, 0, 2, TYRE)
    return m


def helicoptero():
    red, dark, glass, grey = (220, 50, 40), (150, 30, 25), (140, 210, 245), (110, 110, 120)
    m = Model(seed=408)
    m.ellipsoid(-2, 7, 0, 6.0, 4.2, 3.6, red)                    # the cabin, nose to the left
    m.paint(lambda x, y, z: x <= -4 and y >= 7, glass)           # the bubble canopy
    m.hollow(2)
    m.box(3, 14, 7, 8, -1, 1, red)                               # the tail boom
    m.box(13, 15, 9, 12, 0, 0, dark)                             # tail fin
    m.box(14, 14, 8, 13, -1, -1, grey)                           # tail rotor
    m.box(13, 15, 10, 10, -1, -1, grey)
    m.box(-2, -1, 11, 12, -1, 1, grey)                           # the mast
    # The main rotor: two long blades crossing over the mast.
    for x in range(-14, 11):
        m.set(x, 13, 0, grey)
    for z in range(-9, 10):
        m.set(-2, 13, z, grey)
    for z in (-3, 3):                                            # skids
        m.box(-8, 4, 0, 0, z, z, grey)
        m.set(-9, 1, z, grey)
        m.box(-5, -5, 1, 3, z, z, grey)
        m.box(1, 1, 1, 3, z, z, grey)
    return m


def tractor():
    green, yellow, black, grey = (40, 150, 60), (250, 200, 30), (40, 40, 45), (120, 120, 130)
    m = Model(seed=409)
    m.box(-10, 0, 4, 8, -3, 3, green)                            # the bonnet, front to the left
    m.box(-11, -11, 5, 7, -2, 2, grey)                           # grille
    m.paint(lambda x, y, z: x == -11 and y == 6, black)
    m.box(1, 8, 3, 13, -4, 4, green)                             # the cab
    m.box(2, 7, 8, 12, -4, -4, GLASS)
    m.box(2, 7, 8, 12, 4, 4, GLASS)
    m.box(1, 1, 8, 12, -3, 3, GLASS)
    m.box(0, 9, 14, 14, -5, 5, yellow)                           # the roof
    m.hollow(1)
    m.cylinder('y', -6, 0, 0.8, 9, 12, black)                    # exhaust
    # A big wheel at the back, a small one at the front, on both sides.
    for z0, z1 in ((-6, -4), (4, 6)):
        m.cylinder('z', 5, 5, 5.2, z0, z1, lambda x, y, z: yellow if (x - 5) ** 2 + (y - 5) ** 2 <= 4 else black)
        m.cylinder('z', -7, 2.5, 2.8, z0 + (1 if z0 < 0 else 0), z1 - (1 if z1 > 0 else 0),
                   lambda x, y, z: yellow if (x + 7) ** 2 + (y - 2.5) ** 2 <= 1.2 else black)
    m.paint(lambda x, y, z: abs(z) >= 5 and y in (0, 10) and abs(x - 5) <= 1, (70, 70, 75))  # tread
    m.remove(lambda x, y, z: y < 0)
    return m


DESIGNS = [
    ("avion", avion),
    ("helicoptero", helicoptero),
    ("cohete", cohete),
    ("submarino", submarino),
    ("coche", coche),
    ("barco", barco),
    ("globo", globo),
    ("autobus", autobus),
    ("tren", tren),
    ("tractor", tractor),
]
