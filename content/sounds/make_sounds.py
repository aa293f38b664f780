#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loop into assets/Sounds/ as 16-bit mono WAV.

Every sound is made here from sine, square, triangle and noise voices with simple envelopes, so
the output is the same on every run (fixed noise seeds). Run from anywhere:
    python3 content/sounds/make_sounds.py [output-folder]
    python3 content/sounds/make_sounds.py --check   # fails when a packaged sound is not current

Loudness: each effect is scaled so that its loudest 100 ms (the RMS of that window, in dB below
full scale) sits at its level in LEVELS, the effects that come often a little under the rare
ones; the music's whole loop sits well under them so they carry over it. No peak goes above
-1 dBFS.
The figures of every sound are printed as it is made.
"""
import functools
import math
import os
import random
import struct
import sys
import tempfile
import wave

RATE = 22050


def note(name):
    """Frequency of a note such as 'C5' or 'F#4' (A4 = 440 Hz)."""
    steps = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}
    semis = steps[name[0]] + (1 if '#' in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(buf, part, at):
    start = int(at * RATE)
    if len(buf) < start + len(part):
        buf.extend([0.0] * (start + len(part) - len(buf)))
    for i, v in enumerate(part):
        buf[start + i] += v


@functools.lru_cache(maxsize=None)
def _tone(freq_from, seconds, freq_to, shape, attack, decay, gain):
    return tuple(_voice(freq_from, seconds, freq_to, shape, attack, decay, gain))


def tone(freq_from, seconds, freq_to=None, shape='sine', attack=0.005, decay=None, gain=1.0):
    """A voice gliding from freq_from to freq_to with an attack and an exponential decay (the
    same voice asked for again is made once)."""
    freq_to = freq_from if freq_to is None else freq_to
    decay = seconds / 4 if decay is None else decay
    return list(_tone(freq_from, seconds, freq_to, shape, attack, decay, gain))


def _voice(freq_from, seconds, freq_to, shape, attack, decay, gain):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq_from + (freq_to - freq_from) * (i / max(1, n - 1))
        phase += 2 * math.pi * f / RATE
        if shape == 'sine':
            v = math.sin(phase)
        elif shape == 'square':
            # A softened square: odd harmonics up to the 7th.
            v = sum(math.sin(k * phase) / k for k in (1, 3, 5, 7)) * 0.8
        else:  # triangle
            v = 2 / math.pi * math.asin(math.sin(phase))
        env = min(1.0, t / attack) * math.exp(-t / decay)
        # Fade the last 5 ms so every sound ends on zero.
        env *= min(1.0, (n - i) / (0.005 * RATE))
        out.append(v * env * gain)
    return out


def noise(seconds, decay, cutoff=0.2, gain=1.0, rng=None):
    """Low-passed noise burst; `cutoff` is the one-pole filter's coefficient (0..1)."""
    rng = rng or random.Random(7)
    n = int(seconds * RATE)
    out, y = [], 0.0
    for i in range(n):
        y += cutoff * (rng.uniform(-1, 1) - y)
        t = i / RATE
        env = math.exp(-t / decay) * min(1.0, (n - i) / (0.005 * RATE))
        out.append(y * env * gain * 3)
    return out


def tap():
    return tone(900, 0.07, 300, decay=0.02, gain=0.8)


def colision():
    buf = tone(140, 0.18, 60, decay=0.05, gain=0.8)
    mix_into(buf, noise(0.08, 0.02, cutoff=0.35, gain=0.5), 0)
    return buf


def explosion():
    buf = noise(0.7, 0.18, cutoff=0.08, gain=1.0)
    mix_into(buf, tone(80, 0.5, 40, decay=0.15, gain=0.6), 0)
    return buf


def victoria():
    buf = silence(0.05)
    for i, n in enumerate(['C5', 'E5', 'G5', 'C6']):
        mix_into(buf, tone(note(n), 0.45 if i == 3 else 0.2, shape='square', decay=0.12 if i < 3 else 0.3, gain=0.35), 0.11 * i)
    return buf


def derrota():
    buf = silence(0.05)
    for i, n in enumerate(['G4', 'F#4', 'F4', 'E4']):
        mix_into(buf, tone(note(n), 0.5 if i == 3 else 0.22, shape='triangle', decay=0.15 if i < 3 else 0.35, gain=0.5), 0.2 * i)
    return buf


def monedas():
    buf = tone(note('B5'), 0.1, decay=0.05, gain=0.45)
    mix_into(buf, tone(note('E6'), 0.3, decay=0.1, gain=0.45), 0.07)
    return buf


def opening_gift():
    buf = tone(300, 0.5, 1200, shape='triangle', attack=0.05, decay=0.3, gain=0.4)
    for i, n in enumerate(['E6', 'G6', 'B6']):
        mix_into(buf, tone(note(n), 0.18, decay=0.06, gain=0.25), 0.35 + 0.08 * i)
    return buf


def select_skin():
    buf = tone(note('A5'), 0.06, decay=0.03, gain=0.5)
    mix_into(buf, tone(note('D6'), 0.08, decay=0.03, gain=0.5), 0.05)
    return buf


# --- the music loop -----------------------------------------------------------------------------
#
# 64 seconds at 120 beats a minute: 32 bars in four sections of eight, each with its own chords,
# melody and instruments, so that ten minutes of play hear the loop fewer than ten times and no
# two bars in a row repeat. A: the tune over bass alone; B: new chords, an arpeggio and drums;
# A2: the tune again, higher in places, with drums; C: a calm bridge of long notes over held
# chords that leads back to A. Notes that ring past the end are folded onto the start, so the
# loop joins without a seam.

BEAT = 0.5
BAR = 4 * BEAT
CHORDS = {  # the triads of C major, lowest note first
    'C': ('C', 'E', 'G'), 'Dm': ('D', 'F', 'A'), 'Em': ('E', 'G', 'B'), 'F': ('F', 'A', 'C'),
    'G': ('G', 'B', 'D'), 'Am': ('A', 'C', 'E'),
}
SECTIONS = [
    ('A', ['C', 'Am', 'F', 'G', 'C', 'Am', 'Dm', 'G']),
    ('B', ['F', 'G', 'Em', 'Am', 'F', 'G', 'C', 'C']),
    ('A2', ['C', 'Am', 'F', 'G', 'C', 'Am', 'Dm', 'G']),
    ('C', ['Am', 'Em', 'F', 'C', 'Dm', 'Em', 'F', 'G']),
]
SCALE = ['C', 'D', 'E', 'F', 'G', 'A', 'B']
# Rhythms of one bar in eighths: (start, length) of each note.
RHYTHMS = [
    [(0, 2), (2, 1), (3, 1), (4, 2), (6, 2)],
    [(0, 1), (1, 1), (2, 2), (4, 1), (5, 1), (6, 2)],
    [(0, 3), (3, 1), (4, 3), (7, 1)],
    [(0, 2), (2, 2), (4, 1), (5, 1), (6, 1), (7, 1)],
    [(1, 1), (2, 1), (3, 1), (4, 4)],
]
CALM = [[(0, 4), (4, 4)], [(0, 6), (6, 2)], [(0, 2), (2, 2), (4, 4)]]


def degree_note(degree):
    """The note name of scale degree `degree` (0 = C4, 7 = C5, ...)."""
    return SCALE[degree % 7] + str(4 + degree // 7)


def chord_degrees(chord):
    return [SCALE.index(n) for n in CHORDS[chord]]


def melody(chords, seed, calm=False, start=9):
    """(eighth, length in eighths, scale degree) of a melody over `chords`: strong beats on chord
    tones, steps between them, drifting around degree 7 to 14 (C5 to C6)."""
    rng = random.Random(seed)
    notes, degree = [], start
    for bar, chord in enumerate(chords):
        tones = chord_degrees(chord)
        rhythm = rng.choice(CALM if calm else RHYTHMS)
        for at, length in rhythm:
            strong = at % 4 == 0
            if strong or calm:
                # The chord tone nearest to a small step from where the tune is.
                target = degree + rng.choice((-2, -1, 1, 2))
                candidates = [t + 7 * o for t in tones for o in (0, 1, 2)]
                degree = min(candidates, key=lambda c: (abs(c - target), c))
            else:
                degree += rng.choice((-1, 1, 1, -1, 2))
            degree = max(7, min(14, degree))
            notes.append((bar * 8 + at, length, degree))
    return notes


def music():
    buf = silence(len(SECTIONS) * 8 * BAR)
    tunes = {'A': melody(SECTIONS[0][1], 11)}
    for s, (name, chords) in enumerate(SECTIONS):
        t0 = s * 8 * BAR
        drums = name in ('B', 'A2')
        # Bass: the root on every beat, the fifth on beats 2 and 4 once the drums come in.
        for bar, chord in enumerate(chords):
            root, _, fifth = CHORDS[chord]
            for b in range(4):
                n = (fifth if drums and b % 2 else root) + ('3' if (fifth if drums and b % 2 else root) in 'CD' else '2')
                mix_into(buf, tone(note(n), 0.45, shape='triangle', decay=0.2, gain=0.42), t0 + bar * BAR + b * BEAT)
        # Tune.
        if name == 'A':
            tune, shape, gain = tunes['A'], 'square', 0.11
        elif name == 'A2':
            # The same tune with bars 3 and 4 an octave up (as far as E6) and its last two bars new.
            tune = [(a, l, d + 7 if 16 <= a < 32 and d + 7 <= 16 else d) for a, l, d in tunes['A'] if a < 48]
            tune += [(a + 48, l, d) for a, l, d in melody(chords[6:], 23, start=tune[-1][2])]
            shape, gain = 'square', 0.1
        elif name == 'B':
            tune, shape, gain = melody(chords, 17), 'triangle', 0.2
        else:
            tune, shape, gain = melody(chords, 29, calm=True), 'sine', 0.22
        for at, length, degree in tune:
            mix_into(buf, tone(note(degree_note(degree)), length * BEAT / 2 * 0.95, shape=shape,
                               decay=0.09 * length + 0.05, gain=gain), t0 + at * BEAT / 2)
        # Arpeggio in eighths over the chords of B and A2.
        if drums:
            for bar, chord in enumerate(chords):
                degrees = chord_degrees(chord)
                for e, k in enumerate((0, 1, 2, 1, 0, 1, 2, 1) if name == 'B' else (0, 2, 1, 2, 0, 2, 1, 2)):
                    mix_into(buf, tone(note(degree_note(degrees[k])), 0.22, decay=0.07, gain=0.07),
                             t0 + bar * BAR + e * BEAT / 2)
        # Held chords under the bridge.
        if name == 'C':
            for bar, chord in enumerate(chords):
                for d in chord_degrees(chord):
                    mix_into(buf, tone(note(degree_note(d)), BAR, shape='triangle', attack=0.3, decay=1.5, gain=0.06),
                             t0 + bar * BAR)
        # Drums: a soft kick on beats 1 and 3, a closed hat on the off-beats.
        if drums:
            for bar in range(8):
                for b in (0, 2):
                    mix_into(buf, tone(130, 0.16, 45, decay=0.05, gain=0.5), t0 + bar * BAR + b * BEAT)
                for b in range(4):
                    mix_into(buf, noise(0.05, 0.012, cutoff=0.9, gain=0.08, rng=random.Random(3)),
                             t0 + bar * BAR + b * BEAT + BEAT / 2)
    # Fold what rings past the loop's end onto its start.
    length = int(len(SECTIONS) * 8 * BAR * RATE)
    for i, v in enumerate(buf[length:]):
        buf[i] += v
    del buf[length:]
    return buf


SOUNDS = {
    'Tap1': tap, 'Colision1': colision, 'Explosion1': explosion, 'Victoria1': victoria,
    'Derrota1': derrota, 'Monedas1': monedas, 'OpeningGIF': opening_gift, 'SelectSkin': select_skin,
    'Music': music,
}

# The loudness of each sound in dB below full scale: the RMS of an effect's loudest 100 ms, of
# the music's whole loop. Shots and hits come many times a level and sit under the rare events;
# the music sits under them all.
LEVELS = {
    'Tap1': -15.0, 'Colision1': -14.0, 'Explosion1': -12.0, 'Victoria1': -12.0, 'Derrota1': -12.0,
    'Monedas1': -14.0, 'OpeningGIF': -12.0, 'SelectSkin': -16.0, 'Music': -22.0,
}
PEAK_CEILING = 10 ** (-1.0 / 20)  # -1 dBFS
WINDOW = int(0.1 * RATE)


def loudest_window_rms(samples):
    """The RMS of the loudest 100 ms of `samples` (all of them when shorter)."""
    w = min(WINDOW, len(samples))
    squares = [v * v for v in samples]
    total = sum(squares[:w])
    best = total
    for i in range(w, len(squares)):
        total += squares[i] - squares[i - w]
        best = max(best, total)
    return math.sqrt(max(best, 0.0) / w)


def db(v):
    return 20 * math.log10(max(v, 1e-9))


def rms(samples):
    return math.sqrt(sum(v * v for v in samples) / max(1, len(samples)))


def loudness(name, samples):
    """What LEVELS sets: the loudest 100 ms of an effect, the whole of the music."""
    return rms(samples) if name == 'Music' else loudest_window_rms(samples)


def balance(name, samples):
    """Scales the sound to its level, keeping every peak under the ceiling."""
    target = 10 ** (LEVELS[name] / 20)
    gain = target / max(loudness(name, samples), 1e-9)
    peak = max(abs(v) for v in samples)
    gain = min(gain, PEAK_CEILING / peak)
    return [v * gain for v in samples]


def encode(samples):
    return b''.join(struct.pack('<h', max(-32767, min(32767, int(round(v * 32767))))) for v in samples)


def write(path, frames):
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def figures(samples):
    return '%6.2f s, loudest 100 ms %6.1f dBFS, whole %6.1f dBFS, peak %5.1f dBFS' % (
        len(samples) / RATE, db(loudest_window_rms(samples)), db(rms(samples)), db(max(abs(v) for v in samples)))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    packaged = os.path.join(root, 'assets', 'Sounds')
    args = sys.argv[1:]
    check = '--check' in args
    args = [a for a in args if a != '--check']
    out = tempfile.mkdtemp(prefix='sounds-') if check else (args[0] if args else packaged)
    os.makedirs(out, exist_ok=True)
    stale = []
    for name, make in SOUNDS.items():
        samples = balance(name, make())
        frames = encode(samples)
        path = os.path.join(out, name + '.wav')
        write(path, frames)
        print('%-11s %s' % (name, figures([v / 32767 for v in struct.unpack('<%dh' % (len(frames) // 2), frames)])))
        if check:
            mine = os.path.join(packaged, name + '.wav')
            with open(path, 'rb') as a:
                fresh = a.read()
            current = os.path.exists(mine) and open(mine, 'rb').read() == fresh
            if not current:
                stale.append(name)
            os.remove(path)
    if check:
        os.rmdir(out)
        for name in stale:
            print('%s.wav is not what this program makes: run python3 content/sounds/make_sounds.py' % name)
        return 1 if stale else 0
    return 0


if __name__ == '__main__':
    sys.exit(main())
