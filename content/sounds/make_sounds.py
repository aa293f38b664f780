#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loop into assets/Sounds/ as 16-bit mono WAV.

Every sound is made here from sine, square and noise voices with simple envelopes, so the
output is the same on every run (fixed noise seed). Run from anywhere:
    python3 content/sounds/make_sounds.py [output-folder]
"""
import math
import os
import random
import struct
import sys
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


def tone(freq_from, seconds, freq_to=None, shape='sine', attack=0.005, decay=None, gain=1.0):
    """A voice gliding from freq_from to freq_to with an attack and an exponential decay."""
    freq_to = freq_from if freq_to is None else freq_to
    n = int(seconds * RATE)
    decay = seconds / 4 if decay is None else decay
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


def music():
    """An 8-second loop at 120 beats a minute: bass on the beats, a melody in eighths."""
    beat = 0.5
    bars = ['C3', 'A2', 'F2', 'G2']
    melody = ['E5', 'G5', 'C6', 'G5', 'A5', 'C6', 'E6', 'C6',
              'F5', 'A5', 'C6', 'A5', 'G5', 'B5', 'D6', 'B5']
    buf = silence(8.0)
    for bar, root in enumerate(bars):
        for b in range(4):
            at = (bar * 4 + b) * beat
            mix_into(buf, tone(note(root), 0.45, shape='triangle', decay=0.2, gain=0.45), at)
    for i, n in enumerate(melody * 2):
        mix_into(buf, tone(note(n), 0.24, shape='square', decay=0.09, gain=0.12), i * beat / 2)
    del buf[int(8.0 * RATE):]  # exactly the loop's length, so it joins without a gap
    return buf


SOUNDS = {
    'Tap1': tap, 'Colision1': colision, 'Explosion1': explosion, 'Victoria1': victoria,
    'Derrota1': derrota, 'Monedas1': monedas, 'OpeningGIF': opening_gift, 'SelectSkin': select_skin,
    'Music': music,
}


def write(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = 0.89 / peak if peak > 0.89 else 1.0  # keep below full scale
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b''.join(struct.pack('<h', int(round(v * scale * 32767))) for v in samples))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'assets', 'Sounds')
    os.makedirs(out, exist_ok=True)
    for name, make in SOUNDS.items():
        path = os.path.join(out, name + '.wav')
        samples = make()
        write(path, samples)
        print(f'{path}: {len(samples) / RATE:.2f} s')


if __name__ == '__main__':
    main()
