"""Gallery 3, characters: figures from stories and fancy dress, standing and facing the player;
eyes are stickers of finer cells where a grid cell is too coarse."""
import math

from voxels import Model, shade, eye

WHITE = (250, 250, 250)
BLACK = (25, 25, 30)
SKIN = (245, 200, 160)


def face(m, cx, y_eyes, y_mouth, skin=SKIN, eye_colour=BLACK, mouth=(190, 60, 60), gap=2, nose=True):
    """Two sticker eyes, a nose and a smile on the front of a head centred on x = cx."""
    for s in (-1, 1):
        m.sticker(cx + s * gap, y_eyes, eye(WHITE, eye_colour, size=0.3, rim=0.48))
    if nose:
        z = m.front_z(cx, y_eyes - 1)
        if z is not None:
            m.set(cx, y_eyes - 1, z - 1, shade(skin, 0.9))
    for x in range(cx - gap + 1, cx + gap):
        m.paint_front(x, y_mouth, mouth)
    m.paint_front(cx - gap, y_mouth + 1, mouth)
    m.paint_front(cx + gap, y_mouth + 1, mouth)


def legs(m, colour, shoe, height, gap=2, width=2, depth=(-1, 1)):
    for s in (-1, 1):
        x0 = s * gap if s > 0 else -gap - width + 1
        m.box(x0, x0 + width - 1, 0, height, depth[0], depth[1], colour)
        m.box(x0, x0 + width - 1, 0, 0, depth[0] - 1, depth[1], shoe)


def fantasma():
    white, shadow, blue = (245, 248, 255), (205, 215, 235), (40, 50, 90)
    m = Model(seed=500)
    m.ellipsoid(0, 10, 0, 5.4, 6.5, 4.4, white, cut=lambda x, y, z: y < 10)   # the round head
    m.fill((-6, 2, -5), (6, 10, 5), lambda x, y, z: (x * x) / 29 + (z * z) / 19.5 <= 1, white)
    # The wavy hem: tongues of sheet hanging to different lengths.
    m.fill((-6, 0, -5), (6, 1, 5), lambda x, y, z: (x * x) / 29 + (z * z) / 19.5 <= 1 and
           (math.atan2(z, x) * 8 / math.pi) % 2 < (1 if y == 0 else 1.6), shadow)
    m.hollow(2)
    for s in (-1, 1):                                             # arms raised to spook
        m.box(s * 6, s * 7, 8, 9, -1, 0, white)
        m.box(s * 7, s * 7, 10, 11, -1, 0, white)
    m.carve([".##...##.",
             ".##...##.",
             ".##...##.",
             ".........",
             "...###...",
             "...#.#...",
             "...###..."], {'#': blue}, -4, 6)
    m.paint(lambda x, y, z: z >= 2 and y > 3, shadow)
    return m


def muneco():
    snow, coal, carrot, scarf, hat = (250, 252, 255), (35, 35, 40), (250, 130, 30), (220, 40, 40), (40, 40, 50)
    m = Model(seed=501)
    m.sphere(0, 4.5, 0, 5.0, snow)                                # the three balls
    m.sphere(0, 11.5, 0, 3.8, snow)
    m.sphere(0, 17, 0, 3.0, snow)
    m.hollow(2)
    m.cylinder('y', 0, 0, 3.2, 14, 14, scarf)                     # scarf, with an end hanging
    m.box(1, 2, 10, 13, -4, -4, scarf)
    m.paint(lambda x, y, z: y == 12 and z == -4, shade(scarf, 0.8))
    m.cylinder('y', 0, 0, 3.4, 20, 20, hat)                       # top hat
    m.cylinder('y', 0, 0, 2.2, 21, 24, hat)
    m.cylinder('y', 0, 0, 2.25, 21, 21, (200, 40, 40))
    for s in (-1, 1):
        m.paint_front(s * 1, 18, coal)                            # eyes
    for x, y in ((-2, 16), (-1, 15), (0, 15), (1, 15), (2, 16)):   # a coal smile
        m.paint_front(x, y, coal)
    z = m.front_z(0, 17)
    for k in range(1, 4):                                         # carrot nose
        m.set(0, 17, z - k, carrot)
    for y in (6, 9, 12):                                          # buttons
        m.paint_front(0, y, coal)
    for s in (-1, 1):                                             # stick arms
        for t in range(0, 6):
            m.set(s * (4 + t), 12 + t // 2, 0, (120, 80, 45))
        m.set(s * 9, 15, 0, (120, 80, 45))
        m.set(s * 10, 14, 0, (120, 80, 45))
    return m


def calabaza():
    orange, dark, glow, stem = (245, 130, 20), (205, 95, 10), (255, 220, 80), (90, 120, 40)
    m = Model(seed=502)

    def ribs(x, y, z):
        a = (math.atan2(z, x) + math.pi) / (2 * math.pi) * 10
        return dark if abs(a - round(a)) < 0.18 else orange
    m.ellipsoid(0, 6, 0, 7.8, 6.0, 6.6, ribs)
    m.hollow(2)
    # A carved face, dark against the skin: triangle eyes, a triangle nose and a toothy grin.
    m.carve(["...#.....#...",
             "..###...###..",
             ".####...####.",
             "......#......",
             ".....###.....",
             ".............",
             "#############",
             ".##.#####.##.",
             "..#########..",
             ], {'#': (70, 30, 10)}, -6, 2, depth=1)
    m.box(0, 1, 12, 14, 0, 1, stem)
    m.box(2, 3, 13, 13, 0, 0, (70, 150, 50))                      # a leaf
    return m


def robot():
    steel, dark, blue, red, light = (175, 185, 200), (95, 105, 125), (60, 150, 230), (230, 60, 50), (250, 230, 90)
    m = Model(seed=503)
    m.box(-5, 5, 7, 15, -3, 3, steel)                             # body
    m.box(-4, 4, 16, 16, -2, 2, dark)                             # neck
    m.box(-4, 4, 17, 23, -3, 3, steel)                            # head
    m.hollow(1)
    m.box(-3, 3, 9, 13, -4, -4, dark)                             # chest panel
    m.set(-2, 12, -5, red)
    m.set(0, 12, -5, light)
    m.set(2, 12, -5, blue)
    m.box(-2, 2, 10, 10, -5, -5, blue)
    for s in (-1, 1):
        m.box(s * 2 - 1 if s < 0 else s * 2, s * 2 if s < 0 else s * 2 + 1, 20, 21, -4, -4, light)  # eyes
    m.box(-2, 2, 18, 18, -4, -4, dark)                            # grille mouth
    m.paint(lambda x, y, z: y == 18 and z == -4 and x % 2 == 0, (60, 60, 70))
    m.box(0, 0, 24, 26, 0, 0, dark)                               # antenna
    m.set(0, 27, 0, red)
    for s in (-1, 1):
        m.box(s * 5, s * 5, 19, 21, -1, 1, dark)                  # ear bolts
        m.box(s * 6, s * 7, 13, 15, -1, 1, dark)                  # shoulders
        m.box(s * 6, s * 7, 7, 12, -1, 1, steel)                  # arms
        m.box(s * 6, s * 7, 5, 6, -2, 1, dark)                    # claws
        m.set(s * 6, 4, -2, dark)
    legs(m, steel, dark, 6, gap=1, width=3, depth=(-2, 2))
    return m


def astronauta():
    suit, grey, visor, gold, flag = (245, 245, 248), (160, 165, 175), (40, 60, 110), (250, 190, 60), (220, 50, 50)
    m = Model(seed=504)
    m.box(-5, 5, 7, 16, -3, 3, suit)                              # body
    m.ellipsoid(0, 21, 0, 4.8, 4.6, 4.6, suit)                    # helmet
    m.hollow(2)
    # The visor: a dark oval on the front with a golden sheen at the top.
    m.paint(lambda x, y, z: z <= -2 and (x / 3.4) ** 2 + ((y - 21) / 2.6) ** 2 <= 1,
            lambda x, y, z: gold if y >= 22 and x <= -1 else visor)
    m.box(-3, 3, 10, 14, -4, -4, grey)                            # the chest control box
    m.set(-2, 13, -5, (60, 160, 230))
    m.set(0, 13, -5, flag)
    m.set(2, 13, -5, (90, 200, 90))
    m.box(-4, 4, 8, 19, 4, 6, grey)                               # the backpack
    for s in (-1, 1):
        m.box(s * 6, s * 7, 9, 16, -2, 2, suit)                   # arms
        m.box(s * 6, s * 7, 7, 8, -2, 2, grey)                    # gloves
    legs(m, suit, grey, 6, gap=1, width=4, depth=(-2, 2))
    m.paint(lambda x, y, z: y == 7 and abs(x) <= 5, grey)         # the belt
    # A flag patch on the right shoulder.
    m.paint(lambda x, y, z: x == 7 and 13 <= y <= 15, lambda x, y, z: flag if y % 2 else WHITE)
    m.paint(lambda x, y, z: x == 7 and y == 15 and z <= -1, (40, 70, 160))
    return m


def momia():
    wrap, shade_w, dark = (235, 225, 195), (200, 188, 155), (40, 35, 30)
    m = Model(seed=505)

    def bandage(x, y, z):
        return shade_w if (y * 3 + (x if z < 0 else -x)) % 5 == 0 else wrap
    m.box(-4, 4, 7, 16, -2, 2, bandage)                           # body
    m.ellipsoid(0, 20.5, 0, 3.8, 3.8, 3.4, bandage)               # head
    m.hollow(2)
    m.paint(lambda x, y, z: y == 20 and abs(x) <= 3, dark)        # the gap in the wrapping
    for s in (-1, 1):
        m.sticker(s * 2, 20, eye((250, 240, 120), (200, 40, 30), size=0.22, rim=0.42))
        m.box(s * 5, s * 6, 13, 15, -7, 0, bandage)               # arms held out in front
        m.box(s * 5, s * 6, 13, 15, -8, -8, shade_w)
    legs(m, wrap, shade_w, 6, gap=1, width=3, depth=(-2, 2))
    m.paint(lambda x, y, z: y < 7 and (y + x) % 3 == 0, shade_w)
    # A loose end of bandage trailing behind.
    for i in range(5):
        m.set(-3 + i // 2, 12 - i, 3, wrap)
    return m


def pirata():
    coat, shirt, hat, gold, skin = (170, 30, 40), (245, 240, 230), (35, 35, 45), (240, 190, 50), SKIN
    m = Model(seed=506)
    m.box(-5, 5, 7, 15, -3, 3, coat)                              # coat
    m.box(-2, 2, 9, 15, -3, -3, shirt)                            # shirt at the front
    m.box(-5, 5, 9, 9, -3, 3, (70, 45, 30))                       # belt
    m.box(-1, 1, 9, 9, -4, -4, gold)                              # buckle
    m.sphere(0, 19.5, -0.5, 4.0, skin)                            # head
    m.hollow(2)
    # A black beard, a patch over one eye, and a hat with a skull.
    m.paint(lambda x, y, z: y <= 18 and z <= -1 and abs(x) <= 3 and y >= 16, (50, 30, 20))
    m.sticker(1, 20, eye(WHITE, BLACK, size=0.3, rim=0.48))
    m.paint_front(-1, 20, BLACK)
    m.paint_front(-1, 21, BLACK)
    m.paint(lambda x, y, z: y == 21 and abs(x + 1) <= 4 and abs(x + 1) >= 1 and z <= -2 and x <= 0 and (x == -2 or x == -3), BLACK)
    m.set(0, 19, m.front_z(0, 19) - 1, shade(skin, 0.85))
    m.box(-1, 1, 17, 17, -5, -5, (200, 60, 60))
    m.box(-6, 6, 23, 23, -3, 3, hat)                              # the hat: a wide brim
    m.box(-4, 4, 24, 26, -2, 2, hat)
    m.fill((-6, 24, -3), (6, 25, -3), lambda x, y, z: abs(x) >= 5 - (y - 24), hat)  # upturned sides
    m.box(-1, 1, 24, 25, -3, -3, WHITE)                           # the skull
    m.set(0, 24, -3, BLACK)
    for s in (-1, 1):
        m.box(s * 6, s * 7, 9, 15, -1, 1, coat)                   # arms
        m.box(s * 6, s * 7, 7, 8, -1, 1, skin)
    # A hook for one hand, a sword in the other.
    m.box(7, 7, 5, 6, 0, 0, (190, 190, 200))
    m.set(8, 5, 0, (190, 190, 200))
    m.box(-7, -7, 8, 8, -3, 1, gold)
    m.box(-7, -7, 8, 8, -10, -4, (210, 210, 220))
    legs(m, (40, 40, 60), (30, 25, 20), 6, gap=1, width=3, depth=(-2, 2))
    return m


def rey():
    robe, fur, gold, jewel, skin = (120, 40, 160), (250, 248, 240), (245, 195, 40), (220, 30, 50), SKIN
    m = Model(seed=507)
    for y in range(0, 16):                                        # a robe widening to the floor
        r = 4.0 + (15 - y) * 0.18
        m.cylinder('y', 0, 0, r, y, y, robe)
    m.paint(lambda x, y, z: y >= 13, fur)                         # the fur collar
    m.paint(lambda x, y, z: abs(x) <= 0 and z < 0 and y < 13, fur)  # the fur trim down the front
    m.paint(lambda x, y, z: y == 0, fur)
    m.paint(lambda x, y, z: z >= 0 and y < 13 and y > 0, shade(robe, 0.85))
    m.sphere(0, 19, 0, 3.6, skin)                                 # head
    m.hollow(2)
    m.fill((-3, 15, -4), (3, 18, -1), lambda x, y, z: abs(x) <= 3 and z <= -2 and y <= 17 and
           (x * x) / 10 + ((y - 18) ** 2) / 10 <= 1, (240, 240, 235))  # a white beard
    face(m, 0, 20, 16, nose=True, mouth=(240, 240, 235), gap=1)
    m.cylinder('y', 0, 0, 3.4, 22, 23, gold)                      # the crown
    for ang in range(0, 360, 45):
        a = math.radians(ang)
        m.set(round(3 * math.cos(a)), 24, round(3 * math.sin(a)), gold)
    m.set(0, 23, -4, jewel)
    for s in (-1, 1):                                             # sleeves
        m.box(s * 5, s * 6, 9, 13, -1, 1, robe)
        m.box(s * 5, s * 6, 8, 8, -1, 1, skin)
    # The sceptre.
    m.box(7, 7, 4, 14, -2, -2, gold)
    m.sphere(7, 15, -2, 1.0, jewel)
    return m


def mago():
    robe, star, beard, skin, staff = (50, 70, 170), (250, 220, 60), (235, 235, 240), SKIN, (120, 80, 45)
    m = Model(seed=508)
    for y in range(0, 15):
        r = 3.8 + (14 - y) * 0.2
        m.cylinder('y', 0, 0, r, y, y, lambda x, yy, z: star if (x * 5 + yy * 3 + z * 7) % 17 == 0 else robe)
    m.sphere(0, 17.5, 0, 3.3, skin)
    m.hollow(2)
    # A long white beard over the robe.
    m.fill((-3, 6, -5), (3, 17, -2), lambda x, y, z: abs(x) <= 1 + (y - 6) * 0.2 and z >= -4 - (1 if y < 14 else 0) and
           z <= -3 + (0 if y < 15 else 1), beard)
    for s in (-1, 1):
        m.sticker(s * 1, 18, eye(WHITE, BLACK, size=0.3, rim=0.46))
    m.set(0, 17, m.front_z(0, 17) - 1, shade(skin, 0.85))
    # The pointed hat with a wide brim, tipping back.
    m.cylinder('y', 0, 0, 5.0, 20, 20, robe)
    for i in range(9):
        m.cylinder('y', 0, i * 0.25, 3.2 - i * 0.36, 21 + i, 21 + i,
                   lambda x, y, z: star if (x + y + z) % 5 == 0 else robe)
    for s in (-1, 1):
        m.box(s * 5, s * 6, 9, 13, -1, 1, robe)
        m.box(s * 5, s * 6, 8, 8, -1, 1, skin)
    m.box(-7, -7, 0, 17, -1, -1, staff)                           # the staff with a glowing orb
    m.sphere(-7, 19, -1, 1.3, (150, 230, 255))
    return m


def caballero():
    steel, dark, plume, shield, cross = (190, 195, 205), (120, 125, 140), (220, 40, 40), (40, 80, 170), (245, 200, 50)
    m = Model(seed=509)
    m.box(-5, 5, 7, 16, -3, 3, steel)                             # breastplate
    m.paint(lambda x, y, z: y in (7, 11), dark)
    m.box(-4, 4, 17, 24, -3, 3, steel)                            # helmet
    m.hollow(1)
    m.box(-3, 3, 21, 21, -4, -4, (30, 30, 35))                    # the visor slit
    m.paint(lambda x, y, z: z == -3 and y in (18, 19) and x % 2 == 0, (60, 60, 70))  # breathing holes
    m.box(0, 0, 25, 26, -2, 2, plume)                             # the plume
    m.box(0, 0, 24, 25, 3, 4, plume)
    for s in (-1, 1):
        m.box(s * 6, s * 7, 14, 16, -2, 2, dark)                  # pauldrons
        m.box(s * 6, s * 7, 8, 13, -1, 1, steel)
        m.box(s * 6, s * 7, 7, 7, -1, 1, dark)
    legs(m, steel, dark, 6, gap=1, width=3, depth=(-2, 2))
    # A shield on the left arm and a sword held up in the right hand.
    m.box(-10, -8, 5, 14, -4, -4, shield)
    m.box(-9, -9, 5, 14, -5, -5, shield)
    m.fill((-10, 5, -5), (-8, 14, -5), lambda x, y, z: x == -9 or y == 11, cross)
    m.box(8, 8, 8, 9, -4, -2, (120, 80, 45))                      # hilt
    m.box(7, 9, 10, 10, -3, -3, cross)                            # guard
    m.box(8, 8, 11, 22, -3, -3, (230, 232, 240))                  # blade
    return m


DESIGNS = [
    ("calabaza", calabaza),
    ("fantasma", fantasma),
    ("muneco", muneco),
    ("robot", robot),
    ("caballero", caballero),
    ("momia", momia),
    ("pirata", pirata),
    ("rey", rey),
    ("mago", mago),
    ("astronauta", astronauta),
]
