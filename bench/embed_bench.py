#!/usr/bin/env python3
"""Tintovar from Python, Dask and SQLite, each beside its peer in the same run.

    python3 bench/embed_bench.py [ROWS]      (default 10,000,000; PYTHONPATH=build/python,
                                              TINTOVAR_SQLITE=build/sqlite/tintovar.so)

1. tintovar.convert, X Y Z to "L* a* b*" (10°, D65), on one thread and on every CPU, against
   the same CIE formula as vectorised numpy in float64 on the same array, which is how Python
   colour libraries compute it. Targets: one thread in at most half numpy's time, every CPU 10
   times faster; to_pandas() of the result in at most 1.5 times the conversion's time. Then
   ΔE00 against one standard, one thread, beside CIEDE2000 in numpy float64 as Sharma, Wu and
   Dalal write it out. Target: no slower than numpy.
2. tintovar.dask.convert on a local cluster of two worker processes against one (one thread
   each, the rows made on the workers). Target: 1.6 times the rows per second.
3. One SQL UPDATE through tintovar() of 1,000,000 rows, beside an UPDATE that copies a column.
   Target: 1,000,000 rows per second. Then what a call costs, step by step: a column read, a
   built-in function, tintovar_value() stopping at a NULL, converting, writing the line.

The machine may be shared: the Python figures are medians of rounds that run every case side by
side, each ratio the median of the rounds' own ratios; the Dask and SQL figures are the best of a
few rounds. The CPUs and the load are printed first.
"""
import os
import sqlite3
import sys
import time
from statistics import median

import numpy as np

import tintovar
import tintovar.dask

ROUNDS = 5
WHITE_D65_10 = np.array(tintovar.white(10, "D65"), dtype=np.float64)


def measurements(rows, seed=7):
    """Plausible reflecting samples near D65, as the batch benchmark's rows."""
    rng = np.random.default_rng(seed)
    Y = rng.uniform(5, 95, rows)
    x = rng.uniform(0.25, 0.40, rows)
    y = rng.uniform(0.28, 0.40, rows)
    return np.column_stack([x / y * Y, Y, (1 - x - y) / y * Y])


def numpy_lab(xyz):
    """CIELAB as vectorised numpy: f(t) = cbrt(t) above (6/29)^3, else t / (3 (6/29)^2) + 4/29;
    L* = 116 f(Y/Yn) - 16, a* = 500 (f(X/Xn) - f(Y/Yn)), b* = 200 (f(Y/Yn) - f(Z/Zn))."""
    t = xyz / WHITE_D65_10
    delta = 6 / 29
    f = np.where(t > delta**3, np.cbrt(t), t / (3 * delta**2) + 4 / 29)
    return np.column_stack([116 * f[:, 1] - 16, 500 * (f[:, 0] - f[:, 1]),
                            200 * (f[:, 1] - f[:, 2])])


def numpy_de00(lab, standard):
    """CIEDE2000 of every row of `lab` against `standard`, in Sharma, Wu and Dalal's steps."""
    L1, a1, b1 = standard
    L2, a2, b2 = lab[:, 0], lab[:, 1], lab[:, 2]
    C1, C2 = np.hypot(a1, b1), np.hypot(a2, b2)
    mean_C = (C1 + C2) / 2
    G = 0.5 * (1 - np.sqrt(mean_C**7 / (mean_C**7 + 25.0**7)))
    a1p, a2p = (1 + G) * a1, (1 + G) * a2
    C1p, C2p = np.hypot(a1p, b1), np.hypot(a2p, b2)
    h1p = np.degrees(np.arctan2(b1, a1p)) % 360
    h2p = np.degrees(np.arctan2(b2, a2p)) % 360
    dLp, dCp = L2 - L1, C2p - C1p
    product = C1p * C2p
    dh = h2p - h1p
    dh = np.where(dh > 180, dh - 360, np.where(dh < -180, dh + 360, dh))
    dh = np.where(product == 0, 0, dh)
    dHp = 2 * np.sqrt(product) * np.sin(np.radians(dh / 2))
    mean_L, mean_Cp = (L1 + L2) / 2, (C1p + C2p) / 2
    total = h1p + h2p
    mean_h = np.where(np.abs(h1p - h2p) <= 180, total / 2,
                      np.where(total < 360, (total + 360) / 2, (total - 360) / 2))
    mean_h = np.where(product == 0, total, mean_h)
    T = (1 - 0.17 * np.cos(np.radians(mean_h - 30)) + 0.24 * np.cos(np.radians(2 * mean_h))
         + 0.32 * np.cos(np.radians(3 * mean_h + 6)) - 0.20 * np.cos(np.radians(4 * mean_h - 63)))
    d_theta = 30 * np.exp(-(((mean_h - 275) / 25) ** 2))
    RC = 2 * np.sqrt(mean_Cp**7 / (mean_Cp**7 + 25.0**7))
    SL = 1 + 0.015 * (mean_L - 50) ** 2 / np.sqrt(20 + (mean_L - 50) ** 2)
    SC, SH = 1 + 0.045 * mean_Cp, 1 + 0.015 * mean_Cp * T
    RT = -np.sin(np.radians(2 * d_theta)) * RC
    return np.sqrt((dLp / SL) ** 2 + (dCp / SC) ** 2 + (dHp / SH) ** 2
                   + RT * (dCp / SC) * (dHp / SH))


def best(run, rounds=ROUNDS):
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return min(times)


def timed(run):
    start = time.perf_counter()
    run()
    return time.perf_counter() - start


def python_figures(rows):
    xyz = measurements(rows)
    cpus = len(os.sched_getaffinity(0))
    rounds = {"peer": [], "one": [], "every": [], "frame": []}
    for _ in range(ROUNDS):  # side by side in every round
        rounds["peer"].append(timed(lambda: numpy_lab(xyz)))
        rounds["one"].append(timed(lambda: tintovar.convert(xyz, end="lab", jobs=1)))
        rounds["every"].append(timed(lambda: tintovar.convert(xyz, end="lab", jobs=None)))
        result = tintovar.convert(xyz, end="lab", jobs=1)
        rounds["frame"].append(timed(result.to_pandas))
    peer, one, every, frame = (median(rounds[k]) for k in ("peer", "one", "every", "frame"))
    # The ratios of each round, then their median: steadier than a ratio of medians when the
    # machine's load changes from round to round.
    ratio = {name: median(f(r) for r in zip(*rounds.values())) for name, f in [
        ("one", lambda r: r[1] / r[0]), ("every", lambda r: r[0] / r[2]),
        ("frame", lambda r: r[3] / r[1])]}
    standard_xyz = tuple(xyz[0])
    standard = tuple(numpy_lab(xyz[:1])[0])
    lab = numpy_lab(xyz)
    differences = []
    for _ in range(3):
        differences.append((timed(lambda: numpy_de00(lab, standard)), timed(
            lambda: tintovar.convert(xyz, end="de00", standard=standard_xyz, jobs=1))))
    numpy_difference = median(d[0] for d in differences)
    difference = median(d[1] for d in differences)
    return [
        (f"numpy float64 CIELAB, {rows:,} rows", f"{peer:.3f} s"),
        ("tintovar.convert, one thread",
         f"{one:.3f} s: {ratio['one']:.2f} x numpy's time (target <= 0.5)"),
        (f"tintovar.convert, every CPU ({cpus})", f"{every:.4f} s: {ratio['every']:.1f} x numpy "
                                                  "(target >= 10)"),
        ("Result.to_pandas()", f"{frame:.4f} s: {ratio['frame']:.3f} x the conversion "
                               "(target <= 1.5)"),
        (f"numpy float64 CIEDE2000 against one standard, {rows:,} rows",
         f"{numpy_difference:.3f} s"),
        ("tintovar.convert to de00 against one standard, one thread",
         f"{difference:.3f} s: {median(d[1] / d[0] for d in differences):.2f} x numpy's time "
         "(target <= 1.0)"),
    ]


def partition(seed, rows):
    import pandas as pd
    return pd.DataFrame(measurements(rows, seed).astype(np.float32), columns=["X", "Y", "Z"])


def dask_rate(workers, rows, partitions):
    import dask.dataframe as dd
    from distributed import Client, LocalCluster, wait
    with LocalCluster(n_workers=workers, threads_per_worker=1, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster):
        share = rows // partitions
        frame = dd.from_map(partition, range(partitions), rows=share,
                            meta=partition(0, 0)).persist()
        wait(frame)

        rounds = iter(range(ROUNDS))

        def run():
            # A status column named after the round gives the round tasks of its own, which the
            # scheduler cannot answer from the last round's results; the count brings one number
            # back, not the rows.
            status = f"status {next(rounds)}"
            converted = tintovar.dask.convert(frame, end="lab", status=status)
            assert int(converted[status].count().compute()) == share * partitions

        return share * partitions / best(run)


def dask_figures(rows):
    one = two = 0.0
    for _ in range(2):
        one = max(one, dask_rate(1, rows, 16))
        two = max(two, dask_rate(2, rows, 16))
    return [
        (f"tintovar.dask.convert, one worker, {rows:,} rows", f"{one / 1e6:.2f} M rows/s"),
        ("tintovar.dask.convert, two workers",
         f"{two / 1e6:.2f} M rows/s: {two / one:.2f} x one worker (target >= 1.6)"),
    ]


def sql_figures(rows, extension):
    db = sqlite3.connect(":memory:")
    db.enable_load_extension(True)
    db.load_extension(extension)
    db.execute("CREATE TABLE sample (X REAL, Y REAL, Z REAL, lab TEXT, N REAL)")
    db.executemany("INSERT INTO sample (X, Y, Z) VALUES (?, ?, ?)", measurements(rows).tolist())
    copy = best(lambda: db.execute("UPDATE sample SET lab = X"))
    convert = best(lambda: db.execute(
        "UPDATE sample SET lab = tintovar('xyz', 'lab', X, Y, Z, 10, 'D65')"))
    # What a call costs: SQLite calls a function once per row, so the figures are per row, each
    # step above the one before it: a column read, a built-in call, this extension's call that
    # stops at a NULL value, the conversion's number, its line.
    steps = [("column read: sum(X)", "sum(X)"), ("a built-in call: abs(X)", "sum(abs(X))"),
             ("tintovar_value() of a NULL value",
              "sum(tintovar_value('xyz', 'lab', N, Y, Z, 1, 10, 'D65'))"),
             ("tintovar_value() to L*", "sum(tintovar_value('xyz', 'lab', X, Y, Z, 1, 10, 'D65'))"),
             ("tintovar() to the line", "sum(length(tintovar('xyz', 'lab', X, Y, Z, 10, 'D65')))")]
    costs = [best(lambda q=q: db.execute(f"SELECT {q} FROM sample").fetchall()) for _, q in steps]
    return [
        (f"UPDATE copying a column, {rows:,} rows", f"{rows / copy / 1e6:.2f} M rows/s"),
        ("UPDATE through tintovar()",
         f"{rows / convert / 1e6:.2f} M rows/s (target >= 1.00)"),
    ] + [(f"SELECT {name}", f"{cost / rows * 1e9:.0f} ns a row") for (name, _), cost in
         zip(steps, costs)]


def main():
    rows = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000_000
    extension = os.environ.get("TINTOVAR_SQLITE", "build/sqlite/tintovar.so")
    print(f"{os.cpu_count()} CPUs, load {os.getloadavg()[0]:.1f}")
    figures = python_figures(rows) + dask_figures(rows) + sql_figures(1_000_000, extension)
    width = max(len(name) for name, _ in figures)
    for name, figure in figures:
        print(f"{name:<{width}}  {figure}")
    print(f"load at the end {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    main()
