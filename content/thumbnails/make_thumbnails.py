#!/usr/bin/env python3
"""Draws the packaged thumbnail of every gallery design with `vantor-designs thumbnail`, the
game's own renderer working offscreen, into the gallery folders of catalogue.py.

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
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'designs'))
sys.path.insert(0, HERE)

import catalogue  # noqa: E402
import png  # noqa: E402

SIZE = 256
TOLERANCE = 16
TOLERANT_PIXELS = 64


def render(binary, text, out):
    env = dict(os.environ, SDL_VIDEODRIVER='offscreen')
    r = subprocess.run([binary, 'thumbnail', text, '-o', out, '--size', str(SIZE)],
                       capture_output=True, text=True, env=env)
    return r.returncode, (r.stdout + r.stderr).strip()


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
    scratch = tempfile.mkdtemp(prefix='thumbnails-') if args.check else None

    def one(e):
        _, name, _, text, thumb = e
        out = os.path.join(scratch, name + '.png') if scratch else thumb
        os.makedirs(os.path.dirname(out), exist_ok=True)
        return e, render(args.bin, text, out), out

    problems = []
    with ThreadPoolExecutor(args.jobs) as pool:
        for (_, name, _, _, thumb), (status, message), out in pool.map(one, entries):
            if status != 0:
                problems.append('%s: thumbnail failed: %s' % (name, message))
                continue
            if not args.check:
                print(os.path.relpath(thumb, root))
                continue
            if not os.path.exists(thumb):
                problems.append('%s: no packaged thumbnail %s' % (name, os.path.relpath(thumb, root)))
                continue
            n = differing_pixels(png.read(thumb), png.read(out))
            if n is None:
                problems.append('%s: the packaged thumbnail has another size' % name)
            elif n > TOLERANT_PIXELS:
                problems.append('%s: %d pixels differ from a fresh render' % (name, n))
    # Every picture in a gallery folder is a design of the catalogue.
    made = {os.path.normpath(e[4]) for e in entries}
    for folder in sorted({os.path.dirname(p) for p in made}):
        for f in sorted(os.listdir(folder)):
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
        print('%d thumbnails checked, %d problems' % (len(entries), len(problems)))
    if problems:
        if args.check:
            print('make them again with: python3 content/thumbnails/make_thumbnails.py')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
