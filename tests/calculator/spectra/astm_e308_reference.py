#!/usr/bin/env python3
"""Tristimulus values of test spectra by ASTM E308, computed in double precision from the CIE
tables, as a check of the calculator's weighting factors made another way.

The choices are the standards' own: the illuminant's 5 nm power interpolated linearly to every
nanometre (CIE 15), A from Planck's law at every nanometre, and a range shorter than E308's
tables (360 to 780 nm) weighted by the whole range's weights, those of the wavelengths not
measured added to the first and last measured ones; optionally the Stearns & Stearns bandpass
correction of the measured values first.

How it differs from the calculator's way: the calculator folds interpolation, truncation and
correction into one weight per measured wavelength, computed once per sampling, and applies the
bandpass correction to those weights. This script works on each spectrum instead: it corrects
the measured values, continues the spectrum over the whole range with its end values (which
weighs the unmeasured wavelengths with the end values, the same as adding their weights to the
ends), interpolates it to every nanometre (cubic Lagrange through the four nearest values,
quadratic in the first and last interval, the end values held beyond the range), multiplies by
the power and the colour-matching functions, and sums. The perfect diffuser is then scaled to
the calculator's white point, as the calculator does, so the two can be compared value by value.

Writes one CSV row per case: observer, illuminant code, first nm, interval, count, bandpass
(0 none, 1 Stearns), X, Y, Z, then the spectrum's values.
"""
import csv
import math
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[3]
DATA = ROOT / "resources" / "cie"

# Illuminant codes of the calculator's white-point table that have published power.
ILLUMINANTS = {1: "A", 2: "C", 3: "D65", 4: "B", 8: "D50", 9: "D55", 10: "D75", 11: "F2",
               12: "F7", 13: "F11"}
TABLE_FIRST, TABLE_LAST = 360, 780  # the range of E308's tables of weights
RANGES = [(360, 830), (360, 780), (400, 700), (380, 730), (380, 780)]
INTERVALS = [1, 5, 10, 20]
SPECTRA = {
    "grey": lambda nm: 50.0,
    "wave": lambda nm: 50 + 40 * math.sin((nm - 380) / 60),
    "yellow edge": lambda nm: 5 + 85 / (1 + math.exp(-(nm - 520) / 15)),
    "blue peak": lambda nm: 10 + 70 * math.exp(-((nm - 450) / 30) ** 2),
}
STEARNS_ALPHA = 0.083


def read_table(path):
    with open(path) as f:
        rows = list(csv.reader(f))[1:]
    return {int(r[0]): [float(v) for v in r[1:]] for r in rows}


def table_whites():
    text = (ROOT / "calculator" / "reference_tables.h").read_text()
    whites = {}
    rows = re.findall(r'\{"([\w-]+)",\s*([\d.]+)f,\s*([\d.]+)f,\s*([\d.]+)f,\s*([\d.]+)f\}', text)
    for code, row in enumerate(rows):
        whites[code] = {1: (float(row[1]), float(row[2])), 2: (float(row[3]), float(row[4]))}
    return whites


def planck_a(nm):
    """CIE illuminant A at nm, as CIE 15 defines it (c2 = 1.435e7 nm K, 2848 K, 100 at 560 nm)."""
    c2, t = 1.435e7, 2848.0
    return 100.0 * (560.0 / nm) ** 5 * (math.exp(c2 / (t * 560)) - 1) / (math.exp(c2 / (t * nm)) - 1)


def illuminant_1nm(name):
    if name == "A":
        return {nm: planck_a(nm) for nm in range(360, 831)}
    table = read_table(DATA / f"illuminant_{name}_5nm.csv")
    first, last = min(table), max(table)
    power = {}
    for nm in range(360, 831):
        held = min(max(nm, first), last)
        below = held - (held - first) % 5
        above = min(below + 5, last)
        f = (held - below) / 5
        power[nm] = (1 - f) * table[below][0] + f * table[above][0]
    return power


def stearns(values):
    a, n = STEARNS_ALPHA, len(values)
    out = [(1 + a) * values[0] - a * values[1]]
    out += [(1 + 2 * a) * values[i] - a * (values[i - 1] + values[i + 1]) for i in range(1, n - 1)]
    out.append((1 + a) * values[-1] - a * values[-2])
    return out


def continued(first, step, values):
    """The spectrum over the whole range of its interval: the end values repeated at the
    wavelengths not measured, towards 360 nm and, short of 780 nm, towards 780 nm."""
    below = (first - TABLE_FIRST) // step
    last = first + step * (len(values) - 1)
    above = (TABLE_LAST - last) // step if last < TABLE_LAST else 0
    return first - below * step, [values[0]] * below + list(values) + [values[-1]] * above


def lagrange_value(nodes, values, x):
    total = 0.0
    for i, (xi, vi) in enumerate(zip(nodes, values)):
        term = vi
        for m, xm in enumerate(nodes):
            if m != i:
                term *= (x - xm) / (xi - xm)
        total += term
    return total


def reflectance_1nm(first, step, values):
    n, last = len(values), first + step * (len(values) - 1)
    out = {}
    for nm in range(360, 831):
        if nm <= first:
            out[nm] = values[0]
            continue
        if nm >= last:
            out[nm] = values[-1]
            continue
        j, offset = divmod(nm - first, step)
        if offset == 0:
            out[nm] = values[j]
            continue
        if j == 0:
            idx = [0, 1, 2]
        elif j == n - 2:
            idx = [n - 3, n - 2, n - 1]
        else:
            idx = [j - 1, j, j + 1, j + 2]
        out[nm] = lagrange_value([first + step * i for i in idx], [values[i] for i in idx], nm)
    return out


def tristimulus(products, reflectance):
    return [sum(p[k] * reflectance[nm] for nm, p in products.items()) for k in range(3)]


def main():
    whites = table_whites()
    writer = csv.writer(sys.stdout, lineterminator="\n")
    samplings = [(lo, step, (hi - lo) // step + 1) for lo, hi in RANGES for step in INTERVALS]
    for observer, cmf_file in ((1, "cmf_1931_2deg_1nm.csv"), (2, "cmf_1964_10deg_1nm.csv")):
        cmf = read_table(DATA / cmf_file)
        powers = {0: {nm: 1.0 for nm in range(360, 831)}}
        powers.update({code: illuminant_1nm(name) for code, name in ILLUMINANTS.items()})
        for code, power in powers.items():
            products = {nm: [power[nm] * c for c in cmf[nm]] for nm in range(360, 831)}
            diffuser = tristimulus(products, {nm: 1.0 for nm in range(360, 831)})
            k = 100 / diffuser[1]
            if code == 0:
                scale = None
            else:
                xn, zn = whites[code][observer]
                scale = (xn / (k * diffuser[0]), 1.0, zn / (k * diffuser[2]))
            for first, step, count in samplings:
                for spectrum in SPECTRA.values():
                    values = [round(spectrum(first + step * i), 4) for i in range(count)]
                    for bandpass in (0, 1):
                        measured = stearns(values) if bandpass else values
                        whole_first, whole = continued(first, step, measured)
                        raw = tristimulus(products, reflectance_1nm(whole_first, step, whole))
                        if scale is None:
                            xyz = [100 * v / raw[1] for v in raw]
                        else:
                            xyz = [k * v * s / 100 for v, s in zip(raw, scale)]
                        writer.writerow([observer, code, first, step, count, bandpass] +
                                        [f"{v:.10g}" for v in xyz] + values)


if __name__ == "__main__":
    main()
