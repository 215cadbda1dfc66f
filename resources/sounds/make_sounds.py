#!/usr/bin/env python3
"""Makes the client's sounds as tone WAV files and the resource file that compiles them in.

Usage: make_sounds.py OUTPUT_DIR    writes every sound and sounds.qrc there
       make_sounds.py --list        prints the sound names
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 0.5


def tone(freq, seconds, decay=6.0, attack=0.005, harmonics=((1, 1.0),), glide=1.0):
    """A plucked tone: fast attack, exponential decay, a few harmonics, an optional pitch glide."""
    count = int(RATE * seconds)
    samples = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq * glide ** (t / seconds)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        value = sum(weight * math.sin(phase * n) for n, weight in harmonics)
        samples.append(env * value)
    return normalise(samples)


def noise_burst(seconds, decay, seed):
    """Deterministic noise, so that every build makes the same files."""
    state = seed
    samples = []
    for i in range(int(RATE * seconds)):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        samples.append((state / 0x3FFFFFFF - 1.0) * math.exp(-decay * i / RATE))
    return samples


def normalise(samples, peak=1.0):
    top = max((abs(s) for s in samples), default=0.0)
    return [s * peak / top for s in samples] if top else samples


def mix(*parts):
    """Adds (start seconds, samples, gain) parts into one track."""
    length = max(int(start * RATE) + len(samples) for start, samples, _ in parts)
    track = [0.0] * length
    for start, samples, gain in parts:
        offset = int(start * RATE)
        for i, s in enumerate(samples):
            track[offset + i] += s * gain
    return normalise(track, PEAK)


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def notes(freqs, step, length, decay=5.0):
    return mix(*((i * step, tone(f, length, decay, harmonics=((1, 1.0), (2, 0.3))), 1.0)
                 for i, f in enumerate(freqs)))


def stone(gain):
    # A stone on wood: a short knock of noise over a low, quickly damped body.
    click = noise_burst(0.03, 160.0, 7)
    body = tone(420.0, 0.09, decay=55.0, attack=0.001, harmonics=((1, 1.0), (2.7, 0.4)))
    return [s * gain for s in mix((0.0, click, 0.6), (0.0, body, 1.0))]


def countdown(digit):
    # One second left ("wav0") sounds highest; each further second a whole tone lower.
    freq = 440.0 * 2 ** ((9 - digit) * 2 / 12)
    return normalise(tone(freq, 0.18, decay=9.0, harmonics=((1, 1.0), (2, 0.2))), PEAK)


def alarm():
    beeps = []
    for i in range(6):
        freq = 880.0 if i % 2 == 0 else 660.0
        beeps.append((i * 0.2, tone(freq, 0.18, decay=2.0, harmonics=((1, 1.0), (3, 0.2))), 1.0))
    return mix(*beeps)


def janggo():
    # The two strokes of the hourglass drum: a deep one, then a dry rim tap.
    deep = tone(140.0, 0.3, decay=14.0, attack=0.002, glide=0.6)
    tap = mix((0.0, noise_burst(0.05, 90.0, 11), 0.5),
              (0.0, tone(620.0, 0.08, decay=45.0, attack=0.001), 1.0))
    return mix((0.0, deep, 1.0), (0.22, tap, 0.7))


C5, D5, E5, F5, G5, A5, B5, C6 = 523.25, 587.33, 659.26, 698.46, 783.99, 880.0, 987.77, 1046.5

SOUNDS = {
    "wavstone": lambda: stone(1.0),
    "wavstonesmall": lambda: stone(0.45),
    "wavalarm": alarm,
    "wavstart": lambda: notes([C5, E5, G5], 0.12, 0.25),
    "wavlast": lambda: mix((0.0, tone(C6, 0.12, 10.0), 1.0), (0.16, tone(C6, 0.12, 10.0), 1.0)),
    "wavejanggo": janggo,
    "wavjumpstart": lambda: notes([G5 / 2, C5, E5, G5], 0.1, 0.3),
    "wavjumpsuccess": lambda: notes([E5, A5], 0.12, 0.25),
    "wavjumpperfect": lambda: notes([C5, E5, G5, C6, E5 * 2], 0.1, 0.45, decay=3.5),
    "wavjumpfailure": lambda: notes([E5, C5 * 0.75], 0.2, 0.4, decay=4.0),
    "wavjumpbye": lambda: notes([G5, E5, C5], 0.16, 0.3),
}
for _digit in range(10):
    SOUNDS["wav%d" % _digit] = (lambda d: lambda: countdown(d))(_digit)

# Tones carry no language: the Korean and the English editions share this one set.
PREFIX = "/wave/tone"


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def write_qrc(path, names):
    lines = ["<!DOCTYPE RCC>", '<RCC version="1.0">', '<qresource prefix="%s">' % PREFIX]
    lines += ["    <file>%s.wav</file>" % sound for sound in names]
    lines += ["</qresource>", "</RCC>"]
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def main(argv):
    if argv[1:] == ["--list"]:
        print("\n".join(sorted(SOUNDS)))
        return 0
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    folder = argv[1]
    os.makedirs(folder, exist_ok=True)
    names = sorted(SOUNDS)
    for name in names:
        write_wav(os.path.join(folder, name + ".wav"), SOUNDS[name]())
    write_qrc(os.path.join(folder, "sounds.qrc"), names)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
