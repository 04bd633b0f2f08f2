#!/usr/bin/env python3
"""The table and the plot of a set of balance runs (tools/balance.sh).

Reads, from the runs folder, each run's report STRATEGY-seedN.csv (a progress line per game
minute) and its runs file STRATEGY-seedN.runs.csv (a row per run of the game, from one fall of the
Redoubt to the next), and writes:

  --table FILE  markdown: per run of the tool (a seed and a strategy) the first fall, the record
                wave of each run of the game, the medals collected and the money collected per
                minute; then per strategy the spread over the seeds
  --plot FILE   SVG: the record wave (the highest wave reached so far) against game time for
                each strategy, its median over the seeds as a line and its lowest and highest
                as a band

Plain Python 3 with nothing to install: the SVG is written by hand.
"""

import argparse
import csv
import math
import re
import statistics
import sys
from pathlib import Path

REPORT_NAME = re.compile(r"^(?P<strategy>[A-Za-z0-9_-]+)-seed(?P<seed>\d+)\.csv$")
# Colour-blind-safe (Okabe and Ito), in the order strategies are drawn.
COLOURS = ["#0072B2", "#D55E00", "#009E73", "#CC79A7", "#E69F00", "#56B4E9", "#F0E442", "#000000"]


def read_rows(path):
    with open(path, newline="") as file:
        return list(csv.DictReader(file))


class Run:
    """One process of the tool: a seed played by a strategy."""

    def __init__(self, strategy, seed, report, runs):
        self.strategy = strategy
        self.seed = seed
        self.samples = [(float(row["time"]), int(row["wave"])) for row in report]
        self.runs = [
            {
                "end": float(row["endSeconds"]),
                "recordWave": int(row["recordWave"]),
                "fell": row["fell"] == "1",
                "medalsCollected": float(row["medalsCollected"]),
                "moneyCollected": float(row["moneyCollected"]),
            }
            for row in runs
        ]
        self.seconds = self.runs[-1]["end"] if self.runs else (self.samples[-1][0] if self.samples else 0.0)

    def first_fall(self):
        falls = [run["end"] for run in self.runs if run["fell"]]
        return falls[0] if falls else None

    def medals(self):
        return self.runs[-1]["medalsCollected"] if self.runs else 0.0

    def money_per_minute(self):
        if not self.runs or self.seconds <= 0:
            return 0.0
        return self.runs[-1]["moneyCollected"] / (self.seconds / 60.0)

    def best_wave(self):
        return max([run["recordWave"] for run in self.runs] + [wave for _, wave in self.samples] + [0])

    def record_at(self, seconds):
        """The highest wave reached by that game time: the minute samples, and each run's own
        highest once it has ended (a fall between two samples is not missed)."""
        best = 0
        for time, wave in self.samples:
            if time <= seconds + 1e-6:
                best = max(best, wave)
        for run in self.runs:
            if run["end"] <= seconds + 1e-6:
                best = max(best, run["recordWave"])
        return best


def load_runs(folder):
    found = []
    for path in sorted(Path(folder).iterdir()):
        match = REPORT_NAME.match(path.name)
        if not match or path.name.endswith(".runs.csv"):
            continue
        runs_path = path.with_name(path.stem + ".runs.csv")
        if not runs_path.exists():
            print(f"balance_plot.py: {path.name} has no runs file beside it; left out", file=sys.stderr)
            continue
        found.append(Run(match["strategy"], int(match["seed"]), read_rows(path), read_rows(runs_path)))
    found.sort(key=lambda run: (run.strategy, run.seed))
    return found


def clock_text(seconds):
    if seconds is None:
        return "none"
    whole = int(round(seconds))
    hours, rest = divmod(whole, 3600)
    minutes, secs = divmod(rest, 60)
    return f"{hours}:{minutes:02d}:{secs:02d}" if hours else f"{minutes}:{secs:02d}"


def amount_text(value):
    """Three significant digits with the suffix of its thousands, as the game shows money."""
    suffixes = ["", "K", "M", "B", "T", "Qa", "Qi"]
    tier = 0
    while abs(value) >= 1000 and tier < len(suffixes) - 1:
        value /= 1000.0
        tier += 1
    digits = 0 if abs(value) >= 100 or tier == 0 and value == int(value) else 1 if abs(value) >= 10 else 2
    return f"{value:.{digits}f}{suffixes[tier]}"


def strategies_of(runs):
    seen = []
    for run in runs:
        if run.strategy not in seen:
            seen.append(run.strategy)
    return seen


def write_table(runs, hours, path):
    lines = [
        f"Balance runs: {len(runs)} runs of {hours} game hours each.",
        "",
        "| Strategy | Seed | First fall | Record wave of each run | Medals | Money per minute |",
        "|---|---:|---:|---|---:|---:|",
    ]
    for run in runs:
        waves = [str(r["recordWave"]) if r["fell"] else f"[{r['recordWave']}]" for r in run.runs]
        lines.append(
            f"| {run.strategy} | {run.seed} | {clock_text(run.first_fall())} | {', '.join(waves)} | "
            f"{amount_text(run.medals())} | {amount_text(run.money_per_minute())} |"
        )
    lines += [
        "",
        "First fall: game time (h:mm:ss) of the Redoubt's first fall. Record wave of each run: the "
        "highest wave of each run from one fall to the next; [ ] the run still under way at the end. "
        "Medals: collected over the whole time. Money per minute: money collected over the whole time "
        "per game minute.",
        "",
        "| Strategy | Seeds | First fall (median) | Best wave: median (lowest to highest) | Money per minute (median) |",
        "|---|---:|---:|---|---:|",
    ]
    for strategy in strategies_of(runs):
        mine = [run for run in runs if run.strategy == strategy]
        falls = [run.first_fall() for run in mine if run.first_fall() is not None]
        best = [run.best_wave() for run in mine]
        lines.append(
            f"| {strategy} | {len(mine)} | {clock_text(statistics.median(falls)) if falls else 'none'} | "
            f"{statistics.median(best):g} ({min(best)} to {max(best)}) | "
            f"{amount_text(statistics.median([run.money_per_minute() for run in mine]))} |"
        )
    Path(path).write_text("\n".join(lines) + "\n")


def nice_step(span, most_ticks):
    raw = span / max(most_ticks, 1)
    power = 10 ** math.floor(math.log10(raw)) if raw > 0 else 1
    for factor in (1, 2, 5, 10):
        if factor * power >= raw:
            return factor * power
    return 10 * power


def write_plot(runs, path):
    width, height = 860, 500
    left, right, top, bottom = 70, 30, 50, 60
    plot_w, plot_h = width - left - right, height - top - bottom
    grid = sorted({time for run in runs for time, _ in run.samples} | {run.seconds for run in runs})
    grid = [time for time in grid if time > 0] or [0.0]
    end_hours = max(grid) / 3600.0 or 1.0
    strategies = strategies_of(runs)
    curves = {}
    for strategy in strategies:
        mine = [run for run in runs if run.strategy == strategy]
        points = []
        for time in grid:
            values = [run.record_at(time) for run in mine if time <= run.seconds + 1e-6]
            if values:
                points.append((time / 3600.0, min(values), statistics.median(values), max(values)))
        curves[strategy] = (len(mine), points)
    top_wave = max([p[3] for _, points in curves.values() for p in points] + [1])
    y_step = nice_step(top_wave, 8)
    y_max = math.ceil(top_wave * 1.05 / y_step) * y_step
    x_step = nice_step(end_hours, 10)

    def x_of(hours):
        return left + plot_w * hours / end_hours

    def y_of(wave):
        return top + plot_h * (1 - wave / y_max)

    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}" font-family="DejaVu Sans, sans-serif" font-size="13">',
        f'<rect width="{width}" height="{height}" fill="white"/>',
        f'<text x="{width / 2}" y="24" text-anchor="middle" font-size="16">Record wave over game time: '
        f"median over the seeds (line), lowest to highest (band)</text>",
    ]
    wave = 0.0
    while wave <= y_max + 1e-9:
        y = y_of(wave)
        out.append(f'<line x1="{left}" y1="{y:.1f}" x2="{left + plot_w}" y2="{y:.1f}" stroke="#e4e4e4"/>')
        out.append(f'<text x="{left - 8}" y="{y + 4:.1f}" text-anchor="end">{wave:g}</text>')
        wave += y_step
    hours = 0.0
    while hours <= end_hours + 1e-9:
        x = x_of(hours)
        out.append(f'<line x1="{x:.1f}" y1="{top}" x2="{x:.1f}" y2="{top + plot_h}" stroke="#f0f0f0"/>')
        out.append(f'<text x="{x:.1f}" y="{top + plot_h + 20}" text-anchor="middle">{hours:g}</text>')
        hours += x_step
    out.append(f'<rect x="{left}" y="{top}" width="{plot_w}" height="{plot_h}" fill="none" stroke="#555"/>')
    out.append(f'<text x="{left + plot_w / 2}" y="{height - 15}" text-anchor="middle">game hours</text>')
    out.append(
        f'<text x="18" y="{top + plot_h / 2}" text-anchor="middle" '
        f'transform="rotate(-90 18 {top + plot_h / 2})">record wave</text>'
    )
    for index, strategy in enumerate(strategies):
        colour = COLOURS[index % len(COLOURS)]
        seeds, points = curves[strategy]
        if not points:
            continue
        band = [f"{x_of(h):.1f},{y_of(hi):.1f}" for h, _, _, hi in points]
        band += [f"{x_of(h):.1f},{y_of(lo):.1f}" for h, lo, _, _ in reversed(points)]
        out.append(f'<polygon points="{" ".join(band)}" fill="{colour}" fill-opacity="0.18" stroke="none"/>')
        line = " ".join(f"{x_of(h):.1f},{y_of(mid):.1f}" for h, _, mid, _ in points)
        out.append(f'<polyline points="{line}" fill="none" stroke="{colour}" stroke-width="2.2"/>')
        legend_y = top + 18 + 20 * index
        out.append(
            f'<line x1="{left + 12}" y1="{legend_y - 4}" x2="{left + 40}" y2="{legend_y - 4}" '
            f'stroke="{colour}" stroke-width="3"/>'
        )
        out.append(f'<text x="{left + 48}" y="{legend_y}">{strategy} ({seeds} seeds)</text>')
    out.append("</svg>")
    Path(path).write_text("\n".join(out) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", required=True, help="the folder of the runs' reports")
    parser.add_argument("--hours", default="?", help="game hours each run played, for the table's heading")
    parser.add_argument("--table", required=True)
    parser.add_argument("--plot", required=True)
    args = parser.parse_args()
    runs = load_runs(args.runs)
    if not runs:
        print(f"balance_plot.py: no reports in {args.runs}", file=sys.stderr)
        return 1
    write_table(runs, args.hours, args.table)
    write_plot(runs, args.plot)
    return 0


if __name__ == "__main__":
    sys.exit(main())
