"""The packaged galleries: which design goes in which folder, in play order.

Standard gallery w: design texts in assets/Disenos/<name>.txt, thumbnails in
assets/Disenos/galeria<w>/<name>.png. The special album: texts in assets/Especial/<name>.txt,
thumbnails in assets/Especial/album0/<name>.png. A design's name is the gallery's letter, two
digits for the design's level in the gallery (levels 5 and 11 are the bonus levels, which have
no picture, so a standard gallery's ten designs take levels 0-4 and 6-10) and its word, so a
folder listed by name is in play order: a00_cerezas ... a04_helado, a06_queso ... a10_hamburguesa.
Each gallery module lists its designs in play order, growing in size.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from galleries import animals, buildings, characters, food, special, vehicles  # noqa: E402

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets'))
BONUS_LEVELS = (5, 11)

# (letter, text folder, thumbnail folder, module) of every gallery, the standard ones in album order.
STANDARD = [
    ('a', 'Disenos', 'Disenos/galeria0', food),
    ('b', 'Disenos', 'Disenos/galeria1', animals),
    ('c', 'Disenos', 'Disenos/galeria2', vehicles),
    ('d', 'Disenos', 'Disenos/galeria3', characters),
    ('e', 'Disenos', 'Disenos/galeria4', buildings),
]
SPECIAL = ('s', 'Especial', 'Especial/album0', special)

# The card icon of every gallery: the design it shows, drawn in colour into
# assets/Galerias/<icon>_color.png and as a grey silhouette into <icon>_gris.png.
ICONS = [
    ('comida', 'a10_hamburguesa'),
    ('animales', 'b06_panda'),
    ('vehiculos', 'c02_cohete'),
    ('personajes', 'd03_robot'),
    ('edificios', 'e10_castillo'),
    ('especial', 's02_trofeo'),
]


def levels(count, standard):
    """The level of each design of a gallery, in play order."""
    out, level = [], 0
    while len(out) < count:
        if not (standard and level in BONUS_LEVELS):
            out.append(level)
        level += 1
    return out


def theme(label):
    """The gallery's theme in a word (the module its designs are drawn in): 'food', 'special'."""
    for w, (_, _, _, module) in enumerate(STANDARD + [SPECIAL]):
        if label == ('galeria%d' % w if w < len(STANDARD) else 'especial'):
            return module.__name__.rsplit('.', 1)[-1]
    return label


def galleries():
    """(label, thumbnail folder, [(name, builder)]) of every gallery, the special album last."""
    out = []
    for w, (letter, _, thumbs, module) in enumerate(STANDARD + [SPECIAL]):
        standard = w < len(STANDARD)
        words = module.DESIGNS
        names = ['%s%02d_%s' % (letter, lv, word) for lv, (word, _) in zip(levels(len(words), standard), words)]
        out.append(('galeria%d' % w if standard else 'especial', thumbs,
                    [(n, make) for n, (_, make) in zip(names, words)]))
    return out


def entries():
    """(gallery label, name, builder, text path, thumbnail path) of every design."""
    out = []
    for (label, thumbs, designs), (_, texts, _, _) in zip(galleries(), STANDARD + [SPECIAL]):
        for name, make in designs:
            out.append((label, name, make, os.path.join(ASSETS, texts, name + '.txt'),
                        os.path.join(ASSETS, thumbs, name + '.png')))
    return out


def icons():
    """(icon, design text path, colour picture path, grey picture path) of every gallery card."""
    texts = {name: text for _, name, _, text, _ in entries()}
    folder = os.path.join(ASSETS, 'Galerias')
    return [(icon, texts[design], os.path.join(folder, icon + '_color.png'), os.path.join(folder, icon + '_gris.png'))
            for icon, design in ICONS]
