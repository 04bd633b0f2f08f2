#!/usr/bin/env python3
"""Plot the record wave against game time for one or more headless reports, as an SVG.

    tools/curve_plot.py OUT.svg REPORT.csv:LABEL [REPORT.csv:LABEL ...]

Each report is the CSV the scripted player writes with --report (one line per game minute).
The record wave is the highest wave seen so far. The time axis is in game hours on a square-root
scale (so the first hours, where the pace is set, are not squeezed against the axis); the wave
axis is logarithmic, since the curve is meant to climb by orders of magnitude. Standard library
only: no plotting package is needed.
"""

import csv
import math
import sys

WIDTH, HEIGHT = 760, 460
LEFT, RIGHT, TOP, BOTTOM = 70, 170, 30, 60
COLOURS = ["#c0392b", "#2471a3", "#229954", "#b9770e", "#7d3c98"]
HOUR_TICKS = [0, 1, 3, 6, 12, 24, 48, 96, 192, 278]
WAVE_TICKS = [1, 10, 30, 100, 300, 1000, 3000]


def record_curve(path):
    points, best = [], 0
    with open(path, newline="") as handle:
        for row in csv.DictReader(handle):
            best = max(best, int(float(row["wave"])))
            points.append((float(row["time"]) / 3600.0, best))
    return points


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip())
        return 2
    out, series = argv[1], []
    for item in argv[2:]:
        path, _, label = item.partition(":")
        series.append((label or path, record_curve(path)))
    max_hours = max(points[-1][0] for _, points in series if points)
    max_wave = max(max(best for _, best in points) for _, points in series if points)
    top_wave = next((tick for tick in WAVE_TICKS if tick >= max_wave), max_wave)
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM

    def x(hours):
        return LEFT + plot_w * math.sqrt(max(hours, 0.0) / max_hours)

    def y(wave):
        return TOP + plot_h * (1.0 - math.log10(max(wave, 1)) / math.log10(top_wave))

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
             f'font-family="DejaVu Sans, sans-serif" font-size="12">',
             f'<rect width="{WIDTH}" height="{HEIGHT}" fill="white"/>']
    for hours in HOUR_TICKS:
        if hours > max_hours:
            continue
        px = x(hours)
        parts.append(f'<line x1="{px:.1f}" y1="{TOP}" x2="{px:.1f}" y2="{TOP + plot_h}" stroke="#e5e5e5"/>')
        parts.append(f'<text x="{px:.1f}" y="{TOP + plot_h + 18}" text-anchor="middle">{hours}</text>')
    for wave in WAVE_TICKS:
        if wave > top_wave:
            continue
        py = y(wave)
        parts.append(f'<line x1="{LEFT}" y1="{py:.1f}" x2="{LEFT + plot_w}" y2="{py:.1f}" stroke="#e5e5e5"/>')
        parts.append(f'<text x="{LEFT - 8}" y="{py + 4:.1f}" text-anchor="end">{wave}</text>')
    parts.append(f'<rect x="{LEFT}" y="{TOP}" width="{plot_w}" height="{plot_h}" fill="none" stroke="#444"/>')
    parts.append(f'<text x="{LEFT + plot_w / 2:.1f}" y="{HEIGHT - 18}" text-anchor="middle">'
                 'game hours (square-root scale)</text>')
    parts.append(f'<text x="18" y="{TOP + plot_h / 2:.1f}" text-anchor="middle" '
                 f'transform="rotate(-90 18 {TOP + plot_h / 2:.1f})">record wave (log scale)</text>')
    for index, (label, points) in enumerate(series):
        colour = COLOURS[index % len(COLOURS)]
        path = " ".join(f"{'M' if i == 0 else 'L'}{x(h):.1f},{y(w):.1f}" for i, (h, w) in enumerate(points))
        parts.append(f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="2"/>')
        ly = TOP + 20 + 22 * index
        parts.append(f'<line x1="{LEFT + plot_w + 14}" y1="{ly}" x2="{LEFT + plot_w + 40}" y2="{ly}" '
                     f'stroke="{colour}" stroke-width="3"/>')
        parts.append(f'<text x="{LEFT + plot_w + 46}" y="{ly + 4}">{label}</text>')
    parts.append("</svg>")
    with open(out, "w") as handle:
        handle.write("\n".join(parts) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
