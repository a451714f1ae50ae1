#!/usr/bin/env python3
"""The printed report of a batch: tintovar-convert --report on 1,000 and 10,000 samples against a
standard, with their charts, beside the same batch without the report.

Each run is timed fork to exit and measured by its largest resident set. Goals: 1,000 samples in
2 s at most, 10,000 in 10 s, and the 10,000 taking no more memory than the 1,000 but for a few
megabytes, since the pages are written out as they fill. Exits 1 when a goal is missed.

    bench/compare_report.py [BUILD_DIR]        (RUNS=n rounds, 3 unless told)
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

GOALS = {1000: 2.0, 10000: 10.0}  # seconds
FLAT_MEMORY_KB = 8 * 1024  # the larger batch's growth in resident memory at most


def rows(path, count):
    generator = random.Random(count)
    with open(path, "w") as out:
        out.write("name,X,Y,Z\n")
        for i in range(count):
            out.write("S%d,%.2f,%.2f,%.2f\n" % (i + 1, 41.24 + generator.uniform(-1.5, 1.5),
                                                 21.26 + generator.uniform(-1, 1),
                                                 1.93 + generator.uniform(-0.3, 0.3)))


def measured(command):
    """Seconds and largest resident set in kB of one run."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 3):  # 3: some samples beyond the tolerance
        sys.exit("compare_report: %s exited %d" % (" ".join(command), code))
    return seconds, usage.ru_maxrss


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    tool = os.path.join(build, "tintovar-convert")
    runs = int(os.environ.get("RUNS", "3"))
    missed = False
    memory = {}
    with tempfile.TemporaryDirectory() as work:
        for count in GOALS:
            data = os.path.join(work, "rows%d.csv" % count)
            rows(data, count)
            batch = [tool, "--input", data, "--format", "csv", "--to", "lab,de00",
                     "--standard", "41.24", "21.26", "1.93", "--tolerance", "1.5",
                     "--output", os.path.join(work, "out.csv")]
            report = batch + ["--report", os.path.join(work, "report.pdf")]
            plain = [measured(batch) for _ in range(runs)]
            reported = [measured(report) for _ in range(runs)]
            seconds = statistics.median(s for s, _ in reported)
            memory[count] = max(kb for _, kb in reported)
            peer = statistics.median(s for s, _ in plain)
            print("report of %6d samples: %6.3f s (goal %4.1f s), %6d kB; the batch alone %6.3f s"
                  % (count, seconds, GOALS[count], memory[count], peer))
            missed |= seconds > GOALS[count]
    growth = memory[10000] - memory[1000]
    print("memory from 1,000 to 10,000 samples: %+d kB (at most %d kB)" % (growth, FLAT_MEMORY_KB))
    missed |= growth > FLAT_MEMORY_KB
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
