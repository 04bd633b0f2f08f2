#!/usr/bin/env python3
"""Summarise a headless run's report (one CSV line per game minute) as the long-game curve.

    tools/curve_summary.py REPORT.csv [--runs]

Prints the first fall, the record wave at fixed game times, when waves 100, 300 and 1,000 were
first reached, the longest stretch without a new record, the money collected per minute around
fixed times (needs the report's moneyCollected column) and, with --runs, one line per run: when
it fell, the highest wave it reached and the medals that fall paid. Standard library only.
"""

import csv
import sys

HOUR = 3600.0
CHECKPOINTS = [("20 min", 1200), ("1 h", HOUR), ("2 h", 2 * HOUR), ("3 h", 3 * HOUR), ("6 h", 6 * HOUR),
               ("12 h", 12 * HOUR), ("1 day", 24 * HOUR), ("2 days", 48 * HOUR), ("4 days", 96 * HOUR),
               ("8 days", 192 * HOUR), ("1,000,000 s", 1e6)]
MILESTONES = [40, 100, 200, 300, 500, 1000]


def read(path):
    with open(path, newline="") as handle:
        rows = []
        for row in csv.DictReader(handle):
            rows.append({key: float(value) for key, value in row.items() if value not in (None, "")})
        return rows


def records(rows):
    """(time, record wave) at each minute: the highest wave seen so far."""
    best = 0
    out = []
    for row in rows:
        best = max(best, row["wave"])
        out.append((row["time"], best))
    return out


def record_at(curve, seconds):
    value = 0
    for time, best in curve:
        if time > seconds:
            break
        value = best
    return value


def first_reached(curve, wave):
    for time, best in curve:
        if best >= wave:
            return time
    return None


def longest_flat(curve):
    """The longest stretch of game time without a new record, and where it started."""
    last_change, last_best, longest, start = 0.0, 0, 0.0, 0.0
    for time, best in curve:
        if best > last_best:
            if time - last_change > longest:
                longest, start = time - last_change, last_change
            last_change, last_best = time, best
    if curve and curve[-1][0] - last_change > longest:
        longest, start = curve[-1][0] - last_change, last_change
    return longest, start


def runs(rows):
    """One entry per ended run: fall time, the run's highest wave, the medals that fall paid."""
    out = []
    peak, record, previous = 0, 0, 0
    for row in rows:
        if row["prestiges"] > previous:
            medals = max(0.0, peak ** 2.2 / 100.0)
            if peak > record:
                medals *= 1.25
            out.append((row["time"], peak, int(medals)))
            record = max(record, peak)
            previous = row["prestiges"]
            peak = row["wave"]
        else:
            peak = max(peak, row["wave"])
    return out


def money_per_minute(rows, seconds, window=600.0):
    """Money collected per game minute over the ten minutes that end at the given time."""
    if not rows or "moneyCollected" not in rows[0]:
        return None
    inside = [row for row in rows if seconds - window <= row["time"] <= seconds]
    if len(inside) < 2:
        return None
    first, last = inside[0], inside[-1]
    return (last["moneyCollected"] - first["moneyCollected"]) / ((last["time"] - first["time"]) / 60.0)


def clock(seconds):
    if seconds is None:
        return "never"
    if seconds == 0:
        return "0"
    hours = seconds / HOUR
    return f"{seconds / 60:.0f} min" if hours < 1 else f"{hours:.1f} h"


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    rows = read(argv[1])
    curve = records(rows)
    ended = runs(rows)
    if ended:
        print(f"first fall: {clock(ended[0][0])} at wave {ended[0][1]:.0f}")
    print("record wave: " + ", ".join(f"{name} {record_at(curve, t):.0f}" for name, t in CHECKPOINTS
                                      if not curve or t <= curve[-1][0] + 60))
    print("first reached: " + ", ".join(f"wave {w} {clock(first_reached(curve, w))}" for w in MILESTONES))
    flat, start = longest_flat(curve)
    print(f"longest stretch without a new record: {flat / HOUR:.1f} h (from {clock(start)})")
    money = [(name, money_per_minute(rows, min(t, curve[-1][0]))) for name, t in CHECKPOINTS
             if not curve or t <= curve[-1][0] + 60]
    if all(value is not None for _, value in money):
        print("money per minute: " + ", ".join(f"{name} {value:,.0f}" for name, value in money))
    print(f"falls: {len(ended)}")
    periods = [(0, HOUR), (HOUR, 3 * HOUR), (3 * HOUR, 6 * HOUR), (6 * HOUR, 24 * HOUR), (24 * HOUR, 96 * HOUR),
               (96 * HOUR, 1e9)]
    spans = []
    for start, end in periods:
        inside = [(peak, medals) for time, peak, medals in ended if start <= time < end]
        if inside:
            spans.append(f"{clock(start)}-{clock(end) if end < 1e9 else 'end'}: {len(inside)} falls, "
                         f"mean peak {sum(p for p, _ in inside) / len(inside):.0f}, "
                         f"mean medals {sum(m for _, m in inside) / len(inside):,.0f}")
    if spans:
        print("runs by period: " + "; ".join(spans))
    if "--runs" in argv:
        for time, peak, medals in ended:
            print(f"  fell at {clock(time)}: wave {peak:.0f}, {medals} medals")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
