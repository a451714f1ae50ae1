#!/usr/bin/env python3
"""Light sources of known correlated colour temperature and Duv, built from Planck's law, as a
check of the calculator's CCT made another way.

The calculator looks the nearest point up in a table of the Planckian locus and interpolates
(Ohno's triangular and parabolic solutions). This script does not: for each temperature it
integrates Planck's law against the CIE 1931 2-degree colour-matching functions at every
nanometre, finds the locus' direction there by a central difference over +-0.01 K, and steps
Duv along the normal. That point's nearest point on the locus is the temperature itself, so
the exact minimum-distance solution is known without solving for it.

It also carries out Robertson's method directly from his table of isotemperature lines, as his
paper describes it, so the calculator's Robertson result can be compared with it.

Writes one CSV row per source: kelvin, Duv, u, v, x, y, Robertson's kelvin.
"""
import csv
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[3]
CMF = ROOT / "resources" / "cie" / "cmf_1931_2deg_1nm.csv"
C2 = 1.4388e7  # nm K

def read_cmf():
    with open(CMF, newline="") as f:
        rows = list(csv.reader(f))[1:]
    return [(int(r[0]), float(r[1]), float(r[2]), float(r[3])) for r in rows]

CMF_ROWS = read_cmf()

def planck_uv(kelvin):
    X = Y = Z = 0.0
    for nm, xb, yb, zb in CMF_ROWS:
        m = nm ** -5 / math.expm1(C2 / (nm * kelvin))
        X += xb * m
        Y += yb * m
        Z += zb * m
    s = X + 15 * Y + 3 * Z
    return 4 * X / s, 6 * Y / s

def source_uv(kelvin, duv):
    u, v = planck_uv(kelvin)
    u1, v1 = planck_uv(kelvin + 0.01)
    u0, v0 = planck_uv(kelvin - 0.01)
    du, dv = u1 - u0, v1 - v0
    length = math.hypot(du, dv)
    # The normal towards greater v (u falls as the temperature rises).
    return u + duv * dv / length, v - duv * du / length

# Robertson (1968): reciprocal megakelvin, u, v and slope of each isotemperature line.
ROBERTSON = [
    (0, 0.18006, 0.26352, -0.24341), (10, 0.18066, 0.26589, -0.25479),
    (20, 0.18133, 0.26846, -0.26876), (30, 0.18208, 0.27119, -0.28539),
    (40, 0.18293, 0.27407, -0.30470), (50, 0.18388, 0.27709, -0.32675),
    (60, 0.18494, 0.28021, -0.35156), (70, 0.18611, 0.28342, -0.37915),
    (80, 0.18740, 0.28668, -0.40955), (90, 0.18880, 0.28997, -0.44278),
    (100, 0.19032, 0.29326, -0.47888), (125, 0.19462, 0.30141, -0.58204),
    (150, 0.19962, 0.30921, -0.70471), (175, 0.20525, 0.31647, -0.84901),
    (200, 0.21142, 0.32312, -1.0182), (225, 0.21807, 0.32909, -1.2168),
    (250, 0.22511, 0.33439, -1.4512), (275, 0.23247, 0.33904, -1.7298),
    (300, 0.24010, 0.34308, -2.0637), (325, 0.24792, 0.34655, -2.4681),
    (350, 0.25591, 0.34951, -2.9641), (375, 0.26400, 0.35200, -3.5814),
    (400, 0.27218, 0.35407, -4.3633), (425, 0.28039, 0.35577, -5.3762),
    (450, 0.28863, 0.35714, -6.7262), (475, 0.29685, 0.35823, -8.5955),
    (500, 0.30505, 0.35907, -11.324), (525, 0.31320, 0.35968, -15.628),
    (550, 0.32129, 0.36011, -23.325), (575, 0.32931, 0.36038, -40.770),
    (600, 0.33724, 0.36051, -116.45),
]

def robertson(u, v):
    previous = None
    for i, (mired, ui, vi, ti) in enumerate(ROBERTSON):
        d = ((v - vi) - ti * (u - ui)) / math.sqrt(1 + ti * ti)
        if previous is not None and (d < 0) != (previous < 0):
            m0 = ROBERTSON[i - 1][0]
            f = previous / (previous - d)
            return 1e6 / (m0 + f * (mired - m0))
        previous = d
    return float("nan")

def main():
    out = csv.writer(sys.stdout, lineterminator="\n")
    out.writerow(["kelvin", "duv", "u", "v", "x", "y", "robertson_kelvin"])
    kelvin = 1500.0
    while kelvin <= 25000.0:
        for duv in (-0.03, -0.02, -0.01, -0.003, -0.001, 0.0, 0.001, 0.003, 0.01, 0.02, 0.03):
            u, v = source_uv(kelvin, duv)
            d = 2 * u - 8 * v + 4
            out.writerow([f"{kelvin:.3f}", f"{duv:.4f}", f"{u:.12f}", f"{v:.12f}",
                          f"{3 * u / d:.12f}", f"{2 * v / d:.12f}", f"{robertson(u, v):.6f}"])
        kelvin *= 1.09

main()
