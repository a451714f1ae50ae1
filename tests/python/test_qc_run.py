# tintovar.convert's QC run against the command line's: several illuminants, the metamerism
# index, limits per component and the summary, and the refusals in Python's spelling.
import csv
import io
import math
import os
import re
import subprocess
import tempfile

import numpy as np
import pytest

import tintovar

WAVELENGTHS = list(range(400, 701, 20))


def spectrum(low, high, bump, peak):
    return [low + (high - low) * (nm - 400) / 300 + bump * math.exp(-((nm - peak) / 30) ** 2)
            for nm in WAVELENGTHS]


# A standard first, then lots that match it more or less well under daylight.
SPECTRA = np.array([spectrum(20, 60, 0, 550), spectrum(21, 60, 3, 480), spectrum(18, 62, 6, 620),
                    spectrum(20, 61, 1, 550), spectrum(25, 55, -4, 450)], dtype=np.float32)
NAMES = ["std", "L1", "L2", "L3", "L4"]


def command_line(*options, summary=None):
    """The command line's output rows for SPECTRA, and its summary file when asked for."""
    text = "name," + ",".join(map(str, WAVELENGTHS)) + "\n"
    text += "".join(name + "," + ",".join(repr(float(v)) for v in row) + "\n"
                    for name, row in zip(NAMES, SPECTRA))
    with tempfile.TemporaryDirectory() as folder:
        args = [os.environ["TINTOVAR_CONVERT"], "--from", "spectrum", *options]
        if summary:
            args += ["--summary", os.path.join(folder, "summary.csv")]
        done = subprocess.run(args, input=text, capture_output=True, text=True)
        assert done.returncode in (0, 3), done.stderr
        written = open(os.path.join(folder, "summary.csv")).read() if summary else None
    return done.stdout.splitlines(), written


RUNS = [  # Python's arguments, the command line's
    (dict(end=["lab", "de00", "mi"], illuminant=["D65", "A", "F11"]),
     ["--to", "lab,de00,mi", "--illuminant", "D65,A,F11"]),
    (dict(end=["deab", "mi"], illuminant=["D65", "F2"], mi_correction="multiplicative",
          mi_formula="de00", weights=(2, 1, 1)),
     ["--to", "deab,mi", "--illuminant", "D65,F2", "--mi-correction", "multiplicative",
      "--mi-formula", "de00", "--weights", "2:1:1"]),
    (dict(end="de00", illuminant="D65", limits="dL=-1:0.66,dC=-2.5:0.7", tolerance=2.0),
     ["--to", "de00", "--limits", "dL=-1:0.66,dC=-2.5:0.7", "--tolerance", "2"]),
    (dict(end=["cmc", "cie"], illuminant=["A", "D65"], limits={"dH": (-0.5, 1), "db": 2}),
     ["--to", "cmc,cie", "--illuminant", "A,D65", "--limits", "dH=-0.5:1,db=2"]),
    (dict(end=["lab", "de00", "mi"], illuminant=["D65", "A"], bandpass="stearns",
          limits="dL=-1:0.66"),
     ["--to", "lab,de00,mi", "--illuminant", "D65,A", "--bandpass", "stearns",
      "--limits", "dL=-1:0.66"]),
    (dict(end=["deab", "lab"], illuminant="D65", adapt_to="D50", cat="cat02",
          limits="dC=-2.5:0.7"),
     ["--to", "deab,lab", "--adapt-to", "D50", "--cat", "cat02", "--limits", "dC=-2.5:0.7"]),
]
RUN_IDS = ["three", "multiplicative", "limits", "dict", "bandpass", "adapted"]


@pytest.mark.parametrize("python,options", RUNS, ids=RUN_IDS)
def test_lines_are_those_of_the_command_line(python, options):
    result = tintovar.convert(SPECTRA, start="spectrum", wavelengths=WAVELENGTHS,
                              standard_row="std", names=NAMES, **python)
    expected, _ = command_line(*options, "--standard-row", "std")
    assert result.lines() == expected


@pytest.mark.parametrize("python,options", RUNS, ids=RUN_IDS)
def test_values_columns_verdicts_and_summary_are_the_command_lines(python, options):
    result = tintovar.convert(SPECTRA, start="spectrum", wavelengths=WAVELENGTHS, standard_row=0,
                              **python)
    rows, summary = command_line(*options, "--standard-row", "std", "--format", "csv",
                                 "--decimals", "6", summary=True)
    table = list(csv.reader(rows))
    value_columns = [c for c in table[0][1:] if not c.startswith(("verdict", "status", "validity"))]
    assert list(result.columns) == value_columns
    positions = [table[0].index(c) for c in value_columns]
    # Six decimals of the shortest text of the single: within half a unit of the last decimal
    # and the single's own spacing.
    for values, row in zip(result.values, table[1:]):
        for v, p in zip(values, positions):
            assert abs(float(row[p]) - v) <= 5e-7 + abs(np.spacing(v)), (table[0][p], row[p], v)
    if "verdict" in table[0]:
        assert result.verdict == [row[table[0].index("verdict")] for row in table[1:]]
    else:
        assert result.verdict is None
    figures = result.summary()
    written = list(csv.reader(io.StringIO(summary)))
    for c, column in enumerate(written[0][1:], start=1):
        for line in written[1:8]:
            number = figures[column][line[0]]
            # Written as the nearest single, with six decimals.
            assert float(line[c]) == pytest.approx(number, rel=2e-7, abs=1e-6), (column, line[0])
    assert [figures[name] for name in ("Pass", "Fail", "not converted")] == \
        [int(line[1]) for line in written[8:]]


XYZ_ROWS = np.array([[41.24, 21.26, 1.93], [40.0, 21.0, 2.5], [38.5, 20.1, 2.2],
                     [200.0, 10.0, 70.0]])


@pytest.mark.parametrize("python,options", [
    (dict(end="deab", limits="dL=0.5", adapt_to="D50"),
     ["--to", "deab", "--limits", "dL=0.5", "--adapt-to", "D50"]),
    (dict(end=["de00", "lab"], limits="dL=-1:1,dH=0.3", tolerance=3, adapt_to="A", cat="cat16",
          weights=(2, 1, 1)),
     ["--to", "de00,lab", "--limits", "dL=-1:1,dH=0.3", "--tolerance", "3", "--adapt-to", "A",
      "--cat", "cat16", "--weights", "2:1:1"]),
    (dict(start="lab", end="cmc", limits="da=-1:1", weights=(2, 1), observer=2),
     ["--from", "lab", "--to", "cmc", "--limits", "da=-1:1", "--weights", "2:1",
      "--observer", "2"]),
], ids=["adapted", "adapted_by_cat16", "from_lab"])
def test_rows_of_three_values_are_judged_as_the_command_line_judges_them(python, options):
    """A QC run on one illuminant: the standard's values and each row's as --standard takes them,
    the rows that are out of bounds said so in their place."""
    rows = XYZ_ROWS if python.get("start", "xyz") == "xyz" else XYZ_ROWS[:, [1, 0, 2]] - [0, 20, 0]
    standard = tuple(rows[0])
    result = tintovar.convert(rows, standard=standard, **python)
    text = "".join(" ".join(repr(float(v)) for v in row) + "\n" for row in rows)
    done = subprocess.run([os.environ["TINTOVAR_CONVERT"], *options, "--standard",
                           *(repr(float(v)) for v in standard)],
                          input=text, capture_output=True, text=True)
    assert done.returncode in (0, 1, 3), done.stderr
    assert result.lines() == done.stdout.splitlines()


def test_a_row_not_converted_is_counted_and_has_no_values():
    rows = np.array([[41.24, 21.26, 1.93], [200.0, 10.0, 70.0], [40.0, 21.0, 2.5]])
    result = tintovar.convert(rows, end="deab", standard=(41.24, 21.26, 1.93), limits="dL=0.5")
    assert list(result.status) == [tintovar.CONVERTED, tintovar.OUT_OF_BOUNDS, tintovar.CONVERTED]
    assert np.isnan(result.values[1]).all()
    assert result.verdict[1] is None and result.lines()[1] == "Input Values out of Bounds."
    figures = result.summary()
    assert figures["ΔE*ab"]["count"] == 2 and figures["not converted"] == 1
    assert figures["Pass"] + figures["Fail"] == 2


REFUSALS = [
    (dict(start="xyz", end="lab", illuminant=["D65", "A"]), ValueError,
     "several illuminants need start='spectrum'"),
    (dict(end=["lab", "mi"], illuminant=["D65", "A"]), ValueError,
     "needs standard= or standard_row="),
    (dict(end="mi", illuminant=["D65"], standard_row=0), ValueError, "a reference and a test"),
    (dict(end="deab", standard_row=0, limits="dQ=1"), ValueError, "limits= dQ=1: no component"),
    (dict(end="deab", standard_row=0, limits="dL=1:-1"), ValueError, "low is above high"),
    (dict(end="lab", limits="dL=1"), ValueError, "--limits judges a colour difference"),
    (dict(end=["deab", "mi"], illuminant=["D65", "A"], standard_row=0, mi_formula="hunterde"),
     ValueError, "unknown mi_formula 'hunterde'"),
    (dict(end="deab", illuminant=["D65", "D65"], standard_row=0), ValueError, "D65 twice"),
    (dict(end="deab", illuminant=["D65"], standard_row=0, colour="red"), TypeError,
     "unexpected keyword argument 'colour'"),
    # Names and shapes as convert, and the command line, word them.
    (dict(end=["labb", "mi"], illuminant=["D65", "A"], standard_row=0), ValueError,
     "'labb' is not an end equation; did you mean 'lab'? tintovar.equations() lists them all"),
    (dict(end=["lab", "mi"], illuminant=["D65", "Q"], standard_row=0), ValueError,
     "unknown illuminant 'Q'"),
    (dict(end="deab", illuminant=["D65"], standard_row=0, observer=5), ValueError,
     "unknown observer '5' (2 or 10)"),
    (dict(end="deab", illuminant=["D65"], standard_row=9), ValueError,
     "standard_row 9 is not a row of 5"),
    (dict(end="deab", illuminant=["D65"], standard_row="nine", names=NAMES), ValueError,
     'No row named "nine" is in the input.'),
    (dict(end="deab", illuminant=["D65"], standard_row=0, weights=(1, 2, 3, 4)), ValueError,
     "weights needs kL:kC:kH or l:c, positive numbers, not (1, 2, 3, 4)"),
    (dict(end="deab", illuminant=["D65"], standard_row=0, tolerance=-1), ValueError,
     "tolerance needs a number of at least 0, not -1"),
    (dict(end="deab", illuminant=["D65", "A"], standard_row=0, bandpass="wide"), ValueError,
     "unknown bandpass 'wide' (none or stearns)"),
    (dict(end="deab", illuminant=["D65", "A"], standard_row=0, adapt_to="D50"), ValueError,
     "adapt_to= takes one illuminant, not a list"),
    (dict(end="deab", illuminant="D65", limits="dL=1", standard_row=0, adapt_to="D99"),
     ValueError, "unknown illuminant 'D99' for adapt_to="),
    (dict(end="deab", illuminant="D65", limits="dL=1", standard_row=0, cat="cat02"),
     ValueError, "cat= goes with adapt_to="),
    (dict(end="deab", illuminant="D65", limits="dL=1", standard_row=0, adapt_to="D50",
          cat="sharp"), ValueError,
     "unknown cat 'sharp' (xyz, vonkries, bradford, cat02 or cat16)"),
    (dict(end="deab", illuminant=["D65", "A"], standard=(1, 2, 3)), ValueError,
     "with several illuminants the standard is a spectrum: standard_row=, not standard="),
    (dict(start="xyz", end="deab", limits="dL=1", standard=(1, 2)), ValueError,
     "standard= needs three values"),
    (dict(start="xyz", end="deab", limits="dL=1", standard=(1, 2, 3), bandpass="stearns"),
     ValueError, 'bandpass= goes with start="spectrum"'),
    (dict(start="xyz", end="deab", limits="dL=1", standard=(1, 2, 3), jobs=0), ValueError,
     "jobs must be at least 1, not 0"),
]


@pytest.mark.parametrize("arguments,error,message", REFUSALS)
def test_refusals_name_what_is_wrong(arguments, error, message):
    arguments = dict(arguments)
    start = arguments.pop("start", "spectrum")
    extra = dict(wavelengths=WAVELENGTHS) if start == "spectrum" else {}
    values = SPECTRA if start == "spectrum" else SPECTRA[:, :3]
    with pytest.raises(error, match=re.escape(message)):
        tintovar.convert(values, start=start, **extra, **arguments)


def test_a_qc_run_refuses_values_of_another_shape_as_convert_does():
    for values, message in [(SPECTRA[:, :4], "values must have shape (n, 16), not (5, 4)"),
                            (SPECTRA[0], "values must have shape (n, 16), not (16,)")]:
        with pytest.raises(ValueError, match=re.escape(message)):
            tintovar.convert(values, start="spectrum", wavelengths=WAVELENGTHS,
                             end=["lab", "mi"], illuminant=["D65", "A"], standard=(1, 2, 3))
