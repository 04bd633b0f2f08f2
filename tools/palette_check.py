#!/usr/bin/env python3
"""How far apart the battlefield's meaningful colours stay for players with the three common
colour deficiencies, measured on a screenshot of the game.

    tools/palette_check.py SHOT.png [--palette normal|safe]

The colours that carry meaning are listed below for both palettes (as the game draws them: the
normal one, and the colour-blind one of the options window). Each is looked for in the picture
(pixels within a small distance of it); what is found there is measured as drawn, what is not on
the screen is measured from the list. The field is the picture's most common colour. Each pair
that must stay apart (health bar against shield bar, attacker kinds against each other and
against the field, loot against the field) is reported as a CIE76 colour difference (Delta E;
about 2 is just noticeable, above 10 is plainly different) for normal vision and after
simulating protanopia, deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, full
severity). Only the standard library: the PNG is decoded with zlib.
"""

import argparse
import collections
import itertools
import struct
import sys
import zlib

# name: (normal colour, colour-blind palette colour), 0..1 RGB as the game gives them.
COLOURS = {
    "health bar full": ((0.2, 0.85, 0.25), (0.94, 0.89, 0.26)),
    "health bar low": ((0.9, 0.15, 0.1), (0.84, 0.37, 0.0)),
    "shield bar full": ((0.45, 0.8, 1.0), (0.3, 0.6, 1.0)),
    "shield bar low": ((0.2, 0.3, 0.85), (0.1, 0.3, 0.8)),
    "plain attacker": ((0.45, 0.85, 0.3), (0.0, 0.55, 0.35)),
    "dodging attacker": ((0.3, 0.9, 0.9), (0.5, 0.85, 1.0)),
    "absorbing attacker": ((0.65, 0.45, 0.25), (0.8, 0.47, 0.65)),
    "shielded attacker": ((0.35, 0.5, 1.0), (0.0, 0.3, 0.75)),
    "reflecting attacker": ((0.85, 0.85, 0.95), (0.95, 0.95, 0.95)),
    "exploding attacker": ((1.0, 0.4, 0.1), (0.84, 0.37, 0.0)),
    "coin": ((1.0, 0.82, 0.1), (0.94, 0.89, 0.26)),
    "crystal": ((0.6, 0.35, 1.0), (0.85, 0.7, 1.0)),
}
ATTACKERS = [name for name in COLOURS if name.endswith("attacker")]
PAIRS = (
    [("health bar full", "shield bar full"), ("health bar low", "shield bar low"),
     ("health bar full", "shield bar low"), ("health bar low", "shield bar full")]
    + list(itertools.combinations(ATTACKERS, 2))
    + [(name, "field") for name in ATTACKERS]
    + [("coin", "field"), ("crystal", "field"), ("coin", "crystal")]
)

# Linear-RGB matrices for full-severity dichromacy.
SIMULATIONS = {
    "normal": None,
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}


def read_png(path):
    """Width, height and rows of (r, g, b) tuples of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace != 0:
        sys.exit(f"{path}: only 8-bit RGB or RGBA PNG without interlacing is read")
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + predictor) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(1.0, max(0.0, c))
    return c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def simulate(rgb, matrix):
    if matrix is None:
        return rgb
    lin = [to_linear(c) for c in rgb]
    return tuple(to_srgb(sum(m * c for m, c in zip(row, lin))) for row in matrix)


def lab(rgb):
    r, g, b = (to_linear(c) for c in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = [t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116 for t in (x, y, z)]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])


def delta_e(a, b):
    return sum((p - q) ** 2 for p, q in zip(lab(a), lab(b))) ** 0.5


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("png")
    parser.add_argument("--palette", choices=("normal", "safe"), default="normal",
                        help="which palette the screenshot was taken with")
    args = parser.parse_args()
    _, _, rows = read_png(args.png)
    counts = collections.Counter(pixel for row in rows for pixel in row)
    field = tuple(c / 255 for c in counts.most_common(1)[0][0])
    which = 0 if args.palette == "normal" else 1
    drawn = {"field": field}
    found = {"field": True}
    for name, colours in COLOURS.items():
        reference = colours[which]
        # Pixels within 0.06 of the colour in every channel: the colour as drawn, not a blend.
        near = [(pixel, n) for pixel, n in counts.items()
                if all(abs(p / 255 - r) <= 0.06 for p, r in zip(pixel, reference))]
        total = sum(n for _, n in near)
        found[name] = total >= 4
        if found[name]:
            drawn[name] = tuple(sum(p[i] / 255 * n for p, n in near) / total for i in range(3))
        else:
            drawn[name] = reference
    print(f"{args.png} ({args.palette} palette); field {tuple(round(c * 255) for c in field)}")
    print("on screen: " + ", ".join(name for name in COLOURS if found[name]))
    print("from the palette list: " + ", ".join(name for name in COLOURS if not found[name]))
    print()
    print(f"{'pair':<44}" + "".join(f"{name:>13}" for name in SIMULATIONS))
    lowest = {name: (1e9, None) for name in SIMULATIONS}
    for a, b in PAIRS:
        figures = []
        for sim, matrix in SIMULATIONS.items():
            d = delta_e(simulate(drawn[a], matrix), simulate(drawn[b], matrix))
            figures.append(d)
            if d < lowest[sim][0]:
                lowest[sim] = (d, f"{a} / {b}")
        print(f"{a + ' / ' + b:<44}" + "".join(f"{d:13.1f}" for d in figures))
    print()
    for sim, (d, pair) in lowest.items():
        print(f"closest pair, {sim}: {pair} at {d:.1f}")


if __name__ == "__main__":
    main()
