#!/usr/bin/env python3
"""Draws the packaged thumbnail of every gallery design with `vantor-designs thumbnail`, the
game's own renderer working offscreen, into the gallery folders of catalogue.py, and every
gallery's card icon into assets/Galerias: its chosen design in colour, and the same picture as a
flat grey silhouette.

    python3 content/thumbnails/make_thumbnails.py [--bin build/vantor-designs]
    python3 content/thumbnails/make_thumbnails.py --check   # fails when one is not current

--check draws every thumbnail again into a scratch folder and compares: a packaged thumbnail is
current when it has the same size and no more than TOLERANT_PIXELS of its pixels differ from the
fresh one by more than TOLERANCE in a channel (alpha included). Renders on one driver repeat
byte for byte; the margin lets another OpenGL driver round cube edges its own way, and is far
smaller than the few hundred pixels that one recoloured cube changes. It also fails when a
gallery folder holds a picture no design of the catalogue makes (without --check, such
pictures are removed), or misses one.
"""
import argparse
import atexit
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the content programs
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'designs'))
sys.path.insert(0, HERE)

import catalogue  # noqa: E402
import png  # noqa: E402

SIZE = 256
ICON_SIZE = 128
SILHOUETTE = (128, 128, 136)
TOLERANCE = 16
TOLERANT_PIXELS = 64


def render(binary, text, out, size):
    env = dict(os.environ, SDL_VIDEODRIVER='offscreen')
    r = subprocess.run([binary, 'thumbnail', text, '-o', out, '--size', str(size)],
                       capture_output=True, text=True, env=env)
    return r.returncode, (r.stdout + r.stderr).strip()


def silhouette(colour, grey):
    """The grey card icon: the colour icon's outline filled with one grey, its alpha kept."""
    png.write(grey, [[SILHOUETTE + (p[3],) for p in row] for row in png.read(colour)])


def differing_pixels(a, b):
    if len(a) != len(b) or len(a[0]) != len(b[0]):
        return None
    n = 0
    for ra, rb in zip(a, b):
        for pa, pb in zip(ra, rb):
            if max(abs(pa[i] - pb[i]) for i in range(4)) > TOLERANCE:
                n += 1
    return n


def main():
    root = os.path.normpath(os.path.join(HERE, '..', '..'))
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--bin', default=os.path.join(root, 'build', 'vantor-designs'))
    ap.add_argument('--check', action='store_true')
    ap.add_argument('--jobs', type=int, default=min(6, os.cpu_count() or 1))
    args = ap.parse_args()
    if not os.path.exists(args.bin):
        print('no %s: build the project first' % args.bin)
        return 1
    entries = catalogue.entries()
    icons = catalogue.icons()
    scratch = tempfile.mkdtemp(prefix='thumbnails-') if args.check else None
    if scratch:
        atexit.register(shutil.rmtree, scratch, True)
    # (label, design text, packaged picture, size) of every picture drawn.
    jobs = [(name, text, thumb, SIZE) for _, name, _, text, thumb in entries]
    jobs += [(icon + '_color', text, colour, ICON_SIZE) for icon, text, colour, _ in icons]

    def one(job):
        label, text, packaged, size = job
        out = os.path.join(scratch, label + '.png') if scratch else packaged
        os.makedirs(os.path.dirname(out), exist_ok=True)
        return job, render(args.bin, text, out, size), out

    def compare(label, packaged, fresh):
        if not os.path.exists(packaged):
            problems.append('%s: no packaged picture %s' % (label, os.path.relpath(packaged, root)))
            return
        n = differing_pixels(png.read(packaged), png.read(fresh))
        if n is None:
            problems.append('%s: the packaged picture has another size' % label)
        elif n > TOLERANT_PIXELS:
            problems.append('%s: %d pixels differ from a fresh render' % (label, n))

    problems = []
    with ThreadPoolExecutor(args.jobs) as pool:
        for (label, _, packaged, _), (status, message), out in pool.map(one, jobs):
            if status != 0:
                problems.append('%s: thumbnail failed: %s' % (label, message))
            elif args.check:
                compare(label, packaged, out)
            else:
                print(os.path.relpath(packaged, root))
    for icon, _, colour, grey in icons:
        fresh_colour = os.path.join(scratch, icon + '_color.png') if scratch else colour
        if not os.path.exists(fresh_colour):
            continue
        fresh_grey = os.path.join(scratch, icon + '_gris.png') if scratch else grey
        silhouette(fresh_colour, fresh_grey)
        if args.check:
            compare(icon + '_gris', grey, fresh_grey)
        else:
            print(os.path.relpath(grey, root))
    # Every picture in a gallery folder is a design of the catalogue.
    made = {os.path.normpath(e[4]) for e in entries}
    made |= {os.path.normpath(p) for _, _, colour, grey in icons for p in (colour, grey)}
    for folder in sorted({os.path.dirname(p) for p in made}):
        for f in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            p = os.path.normpath(os.path.join(folder, f))
            if f.endswith('.png') and p not in made:
                if args.check:
                    problems.append('%s: no design of the catalogue makes it' % os.path.relpath(p, root))
                else:
                    os.remove(p)
                    print('%s: removed' % os.path.relpath(p, root))
    for p in problems:
        print(p)
    if args.check:
        print('%d thumbnails and %d card icons checked, %d problems' % (len(entries), 2 * len(icons), len(problems)))
    if problems:
        if args.check:
            print('make them again with: python3 content/thumbnails/make_thumbnails.py')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
