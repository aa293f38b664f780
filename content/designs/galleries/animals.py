"""Gallery 1, animals: round friendly animals, facing the player or standing side on; eyes are
stickers of finer cells so they keep a pupil and a glint."""
import math

from voxels import Model, shade, eye

WHITE = (250, 250, 250)
BLACK = (25, 25, 30)


def pollito():
    yellow, orange = (255, 215, 40), (245, 140, 30)
    m = Model(seed=200)
    m.ellipsoid(0, 4, 0, 4.4, 4.0, 4.0, yellow)              # body
    m.sphere(0, 9.5, -0.5, 3.0, yellow)                      # head
    m.paint(lambda x, y, z: y >= 2 and y <= 5 and abs(x) >= 4, shade(yellow, 0.9))  # wings
    m.box(-1, 1, 11, 13, 0, 0, yellow)                       # a tuft
    m.box(0, 0, 13, 13, -1, 1, yellow)
    for x in (-1, 1):
        m.set(x, 9, -4, orange)
    m.set(0, 9, -4, orange)
    m.set(0, 9, -5, orange)                                  # beak
    m.set(0, 8, -4, orange)
    for x in (-2, 2):
        m.sticker(x, 10, eye(WHITE, BLACK, size=0.3, rim=0.48))
    for x in (-2, 2):                                        # feet
        m.box(x - 1, x + 1, 0, 0, -3, -1, orange)
        m.set(x, 1, -1, orange)
    m.hollow(2)
    return m


def pez():
    orange, white, black = (250, 120, 30), (250, 250, 245), (30, 30, 35)
    m = Model(seed=201)
    # A round body along x with the head to the left; stripes run round it.

    def body(x, y, z):
        d = ((x - 0) / 6.5) ** 2 + ((y - 5) / 4.2) ** 2 + (z / 2.6) ** 2
        return d <= 1

    def stripes(x, y, z):
        if x in (-3, 2):
            return white
        if x in (-4, 1, -2, 3) and (x in (-4, 3)):
            return black
        return orange
    m.fill((-7, 0, -3), (7, 10, 3), body, stripes)
    # The tail: a fan to the right.
    for x in range(6, 10):
        spread = x - 5
        for y in range(5 - spread, 6 + spread):
            m.set(x, y, 0, orange if x < 9 else black)
    m.box(7, 7, 3, 7, -1, 1, orange)
    # Fins on top and below.
    m.box(-1, 2, 9, 10, 0, 0, orange)
    m.box(0, 1, 11, 11, 0, 0, black)
    m.box(0, 1, 0, 0, 0, 0, orange)
    m.set(1, -1, 0, black)
    m.sticker(-5, 6, eye(WHITE, BLACK, size=0.3, rim=0.48))
    m.sticker(-5, 6, eye(WHITE, BLACK, size=0.3, rim=0.48), back=True)
    m.set(-7, 4, 0, (220, 80, 40))                             # the mouth
    return m


def pinguino():
    black, white, orange = (35, 40, 55), (248, 248, 250), (250, 150, 30)
    m = Model(seed=202)
    m.ellipsoid(0, 6, 0, 4.6, 6.0, 4.0, black)                 # body
    m.sphere(0, 12.5, 0, 3.4, black)                           # head
    # The white belly and face on the front.
    m.paint(lambda x, y, z: z <= -1 and ((x / 3.4) ** 2 + ((y - 5) / 4.8) ** 2 <= 1), white)
    m.paint(lambda x, y, z: z <= -1 and y >= 11 and y <= 13 and abs(x) <= 2, white)
    for x in (-1, 1):
        m.sticker(x, 12, eye(WHITE, BLACK, size=0.3, rim=0.48))
    m.set(0, 11, -4, orange)
    m.set(0, 11, -5, orange)                                   # beak
    for s in (-1, 1):                                          # flippers
        m.box(s * 5, s * 5, 3, 8, -1, 1, black)
        m.box(s * 6, s * 6, 3, 5, 0, 0, black)
    for x in (-2, 2):                                          # feet
        m.box(x - 1, x + 1, 0, 0, -4, -2, orange)
    m.hollow(2)
    return m


def rana():
    green, light, dark, pink = (80, 185, 60), (170, 225, 100), (50, 130, 40), (235, 100, 120)
    m = Model(seed=203)
    m.ellipsoid(0, 3.5, 0, 6.5, 3.8, 5.0, green, cut=lambda x, y, z: y < 0)   # a squat body
    m.paint(lambda x, y, z: z <= -2 and y <= 3 and abs(x) <= 4, light)        # pale belly
    # The wide mouth across the front.
    m.paint(lambda x, y, z: y == 4 and abs(x) <= 4 and z <= -3, dark)
    m.paint(lambda x, y, z: y == 4 and abs(x) <= 1 and z <= -3, pink)
    # Eyes on bumps at the top.
    for x in (-3, 3):
        m.sphere(x, 7.5, -1.5, 2.0, green)
        m.sticker(x, 8, eye(WHITE, BLACK, size=0.32, rim=0.5))
    # Spots on the back.
    m.paint(lambda x, y, z: z >= 1 and (x * 3 + z * 7 + y) % 11 == 0, dark)
    for s in (-1, 1):                                          # folded legs and feet
        m.ellipsoid(s * 6, 1.5, 1, 2.0, 1.6, 3.0, green)
        m.box(s * 7 - 1, s * 7 + 1, 0, 0, -4, -2, green)
        m.box(s * 3 - 1, s * 3 + 1, 0, 0, -6, -4, green)
    m.hollow(2)
    return m


def buho():
    brown, tan, beak = (140, 95, 60), (230, 200, 150), (245, 170, 40)
    m = Model(seed=204)
    m.ellipsoid(0, 6.5, 0, 5.2, 6.5, 4.4, brown)
    m.paint(lambda x, y, z: z <= -1 and (x / 3.4) ** 2 + ((y - 4.5) / 3.8) ** 2 <= 1,
            lambda x, y, z: shade(tan, 0.85) if (x + y) % 2 == 0 and y % 2 == 0 else tan)
    # Large eyes in pale rims.
    for x in (-2, 2):
        m.paint(lambda a, b, c, x=x: c <= -2 and (a - x) ** 2 + (b - 9) ** 2 <= 3.2, tan)
    for x in (-2, 2):
        m.sticker(x, 9, eye((255, 210, 60), BLACK, size=0.3, rim=0.5))
    m.set(0, 7, m.front_z(0, 7) - 1, beak)
    m.set(0, 8, m.front_z(0, 8), beak)
    for s in (-1, 1):                                          # ear tufts and wings
        m.box(s * 4, s * 4, 12, 14, 0, 1, brown)
        m.box(s * 3, s * 3, 12, 13, 0, 1, brown)
        m.paint(lambda x, y, z, s=s: x * s >= 4 and y <= 8, shade(brown, 0.75))
    m.box(-3, -1, 0, 0, -4, -3, beak)                          # talons on a branch
    m.box(1, 3, 0, 0, -4, -3, beak)
    m.box(-7, 7, -1, -1, -3, -2, (110, 75, 45))
    m.hollow(2)
    return m


def cerdo():
    pink, dark = (248, 170, 180), (225, 120, 140)
    m = Model(seed=205)
    m.ellipsoid(0, 7, 0, 7.5, 4.8, 4.6, pink)                   # body along x
    m.sphere(-7.5, 8.5, 0, 3.6, pink)                           # head to the left
    m.cylinder('x', 7.5, 0, 1.8, -12, -10, dark)                # snout
    m.set(-12, 8, -1, (150, 60, 80))
    m.set(-12, 8, 1, (150, 60, 80))
    for z in (-2, 2):                                           # ears
        m.box(-8, -7, 12, 12, z, z, dark)
        m.set(-9, 11, z, dark)
    m.sticker(-9, 9, eye(WHITE, BLACK, size=0.3, rim=0.48))
    m.sticker(-9, 9, eye(WHITE, BLACK, size=0.3, rim=0.48), back=True)
    for x in (-4, 4):                                           # legs
        for z in (-2, 2):
            m.box(x - 1, x, 0, 3, z - 1 if z < 0 else z, z if z < 0 else z + 1, pink)
            m.box(x - 1, x, 0, 0, z - 1 if z < 0 else z, z if z < 0 else z + 1, (150, 90, 90))
    # A curly tail.
    for (x, y) in ((8, 8), (9, 9), (9, 10), (8, 10), (8, 9)):
        m.set(x, y, 0, dark)
    m.hollow(2)
    return m


def tortuga():
    shell, rim, skin = (70, 140, 60), (200, 170, 80), (140, 195, 90)
    m = Model(seed=206)

    def plate(x, y, z):
        # Six-sided plates: darker lines along three directions.
        a = x * 0.8 + z * 0.46
        b = -x * 0.8 + z * 0.46
        if int(abs(a) + 0.5) % 3 == 0 or int(abs(b) + 0.5) % 3 == 0 or abs(z) % 3 == 0 and y > 6:
            return shade(shell, 0.7)
        return shell
    m.ellipsoid(0, 3, 0, 7.0, 6.0, 6.0, plate, cut=lambda x, y, z: y < 3)
    m.cylinder('y', 0, 0, 7.2, 2, 2, rim)
    m.ellipsoid(0, 2, 0, 6.4, 1.4, 5.6, (230, 210, 140), cut=lambda x, y, z: y > 2)   # belly plate
    m.sphere(-9, 4, -0.5, 2.4, skin)                           # head to the left
    m.sticker(-10, 5, eye(WHITE, BLACK, size=0.3, rim=0.48))
    m.sticker(-10, 5, eye(WHITE, BLACK, size=0.3, rim=0.48), back=True)
    m.paint(lambda x, y, z: x <= -11 and y == 3, shade(skin, 0.7))
    for x in (-4, 4):                                          # legs
        for z in (-4, 4):
            m.box(x - 1, x + 1, 0, 2, z - 1, z + 1, skin)
    m.box(7, 9, 2, 2, 0, 0, skin)                              # tail
    m.hollow(2)
    return m


def panda():
    white, black = (248, 248, 245), (35, 35, 40)
    m = Model(seed=207)
    m.ellipsoid(0, 5.5, 0.5, 6.0, 5.5, 5.0, white)             # sitting body
    m.paint(lambda x, y, z: y >= 7 and y <= 9, black)          # the dark band over the shoulders
    m.sphere(0, 13.5, -0.5, 4.4, white)                        # head
    for s in (-1, 1):
        m.sphere(s * 3.6, 17, 0, 1.6, black)                   # ears
        m.ellipsoid(s * 5, 6, -2, 1.8, 3.2, 1.8, black)        # arms
        m.ellipsoid(s * 3.5, 1.5, -3.5, 2.0, 1.6, 2.2, black)  # feet
        m.set(s * 3.5, 1.5, -5.5, (200, 170, 170))
    # Eye patches with eyes, and the nose and mouth.
    for s in (-1, 1):
        m.paint(lambda x, y, z, s=s: z <= -2 and (x - s * 2) ** 2 + (y - 14) ** 2 <= 2.3, black)
        m.sticker(s * 2, 14, eye(WHITE, BLACK, size=0.26, rim=0.45, look=(s * -0.08, 0)))
    m.paint_front(0, 12, black)
    m.set(0, 12, m.front_z(0, 12) - 1, black)
    m.paint_front(0, 11, shade(white, 0.85))
    m.hollow(2)
    return m


def elefante():
    grey, dark, tusk = (150, 155, 170), (110, 115, 130), (250, 245, 230)
    m = Model(seed=208)
    m.ellipsoid(1, 7.5, 0, 6.6, 4.4, 4.4, grey)                 # body
    m.sphere(-6, 9, 0, 3.5, grey)                               # head
    # The trunk: down and curling forward at the tip.
    for i, (x, y) in enumerate(((-9, 8), (-10, 7), (-10, 6), (-10, 5), (-10, 4), (-10, 3),
                                (-11, 2), (-12, 2), (-12, 3))):
        m.box(x, x + (1 if i < 6 else 0), y, y, -1, 0, grey)
    for z in (-2, 1):                                            # tusks
        m.box(-9, -9, 5, 6, z, z, tusk)
        m.set(-10, 5, z, tusk)
    # Big ears, flat against the sides of the head.
    for s in (-1, 1):
        for x in range(-8, -1):
            for y in range(5, 15):
                if (x + 5) ** 2 / 9 + (y - 9.5) ** 2 / 16 <= 1:
                    m.set(x, y, s * 4, grey)
                    m.set(x, y, s * 5, dark)
    m.sticker(-8, 10, eye(WHITE, BLACK, size=0.3, rim=0.48))
    m.sticker(-8, 10, eye(WHITE, BLACK, size=0.3, rim=0.48), back=True)
    for x in (-3, 4):                                            # legs
        for z in (-3, 2):
            m.box(x - 1, x + 1, 0, 4, z, z + 1, grey)
            m.box(x - 1, x + 1, 0, 0, z, z + 1, tusk)
    m.box(8, 9, 7, 7, 0, 0, dark)                               # tail
    m.set(9, 6, 0, dark)
    m.hollow(2)
    return m


def jirafa():
    yellow, spot, hoof = (245, 195, 80), (165, 95, 40), (90, 60, 40)

    def coat(x, y, z):
        if (x * 5 + y * 3 + z * 7) % 9 in (0, 1) or (x * 2 + y * 5) % 13 == 0:
            return spot
        return yellow
    m = Model(seed=209)
    m.ellipsoid(1, 12, 0, 6.0, 3.4, 3.4, coat)                  # body
    # The long neck rising to the left, then the head.
    for i in range(11):
        m.box(-4 - i // 3, -2 - i // 3, 13 + i, 13 + i, -1, 1, coat)
    m.ellipsoid(-8, 25, 0, 3.0, 1.8, 1.8, coat)
    m.box(-11, -10, 24, 25, -1, 1, shade(yellow, 0.9))          # muzzle
    for z in (-1, 1):
        m.box(-7, -7, 27, 28, z, z, hoof)                       # horns
        m.set(-6, 26, z * 2, yellow)                            # ears
    m.sticker(-8, 25, eye(WHITE, BLACK, size=0.3, rim=0.48))
    m.sticker(-8, 25, eye(WHITE, BLACK, size=0.3, rim=0.48), back=True)
    for i in range(4):                                          # the mane
        m.set(-2 - i // 2, 15 + i * 2, 0, spot)
    for x in (-3, 5):                                           # legs
        for z in (-2, 1):
            m.box(x, x + 1, 0, 9, z, z + 1, coat)
            m.box(x, x + 1, 0, 0, z, z + 1, hoof)
    m.box(7, 7, 8, 12, 0, 0, spot)                              # tail
    m.hollow(2)
    return m


DESIGNS = [
    ("pollito", pollito),
    ("pinguino", pinguino),
    ("pez", pez),
    ("buho", buho),
    ("rana", rana),
    ("panda", panda),
    ("jirafa", jirafa),
    ("tortuga", tortuga),
    ("cerdo", cerdo),
    ("elefante", elefante),
]
