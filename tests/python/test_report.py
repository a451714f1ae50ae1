# tintovar.convert with the command line's report options: several ends, standards, pairs,
# factors, tolerances, spectra and names, each against tintovar-convert on the same input.
import os
import subprocess

import numpy as np
import pandas as pd
import pytest

import tintovar

CONVERT = os.environ["TINTOVAR_CONVERT"]

# Sharma, Wu and Dalal, The CIEDE2000 colour-difference formula: implementation notes,
# supplementary test data and mathematical observations, Table 1: L*a*b* of the standard, of the
# sample, and ΔE00.
SHARMA = np.array([
    [50.0000, 2.6772, -79.7751, 50.0000, 0.0000, -82.7485, 2.0425],
    [50.0000, 3.1571, -77.2803, 50.0000, 0.0000, -82.7485, 2.8615],
    [50.0000, 2.8361, -74.0200, 50.0000, 0.0000, -82.7485, 3.4412],
    [50.0000, -1.3802, -84.2814, 50.0000, 0.0000, -82.7485, 1.0000],
    [50.0000, -1.1848, -84.8006, 50.0000, 0.0000, -82.7485, 1.0000],
    [50.0000, -0.9009, -85.5211, 50.0000, 0.0000, -82.7485, 1.0000],
    [50.0000, 0.0000, 0.0000, 50.0000, -1.0000, 2.0000, 2.3669],
    [50.0000, -1.0000, 2.0000, 50.0000, 0.0000, 0.0000, 2.3669],
    [50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0009, 7.1792],
    [50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0010, 7.1792],
    [50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0011, 7.2195],
    [50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0012, 7.2195],
    [50.0000, -0.0010, 2.4900, 50.0000, 0.0009, -2.4900, 4.8045],
    [50.0000, -0.0010, 2.4900, 50.0000, 0.0010, -2.4900, 4.8045],
    [50.0000, -0.0010, 2.4900, 50.0000, 0.0011, -2.4900, 4.7461],
    [50.0000, 2.5000, 0.0000, 50.0000, 0.0000, -2.5000, 4.3065],
    [50.0000, 2.5000, 0.0000, 73.0000, 25.0000, -18.0000, 27.1492],
    [50.0000, 2.5000, 0.0000, 61.0000, -5.0000, 29.0000, 22.8977],
    [50.0000, 2.5000, 0.0000, 56.0000, -27.0000, -3.0000, 31.9030],
    [50.0000, 2.5000, 0.0000, 58.0000, 24.0000, 15.0000, 19.4535],
    [50.0000, 2.5000, 0.0000, 50.0000, 3.1736, 0.5854, 1.0000],
    [50.0000, 2.5000, 0.0000, 50.0000, 3.2972, 0.0000, 1.0000],
    [50.0000, 2.5000, 0.0000, 50.0000, 1.8634, 0.5757, 1.0000],
    [50.0000, 2.5000, 0.0000, 50.0000, 3.2592, 0.3350, 1.0000],
    [60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644],
    [63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630],
    [61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620, 1.8731],
    [35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901, 1.8645],
    [22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619, 2.0373],
    [36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231, 1.4146],
    [90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447, 1.4441],
    [90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381],
    [6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286, 0.6377],
    [2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082],
])

SAMPLES = [[41.24, 21.26, 1.93], [35.76, 71.52, 11.92], [18.05, 7.22, 95.05],
           [20.0, 10.0, 70.0], [200.0, 10.0, 70.0], [0.0, 0.0, 0.0], [12.0, 30.0, 18.0]]
NAMES = ["red", "green", "blue", "violet", "beyond", "black", "teal"]

WAVELENGTHS = list(range(400, 701, 20))
PAPERS = [
    [82.1, 88.4, 90.2, 90.8, 91.0, 91.1, 91.0, 90.9, 90.8, 90.8, 90.7, 90.6, 90.6, 90.5, 90.5,
     90.4],
    [55.3, 60.2, 66.8, 72.9, 77.5, 80.6, 82.7, 84.1, 85.0, 85.6, 86.0, 86.3, 86.5, 86.6, 86.7,
     86.8],
    [5.0, 5.5, 6.0, 8.0, 12.0, 20.0, 35.0, 50.0, 60.0, 65.0, 68.0, 70.0, 71.0, 72.0, 72.0, 72.0],
]
PAPER_NAMES = ["white paper", "cream card", "orange board"]


def command_line(text, *options, ok=(0, 1, 3)):
    done = subprocess.run([CONVERT, *options], input=text, capture_output=True, text=True)
    assert done.returncode in ok, done.stderr
    return done


def rows_text(rows, names=None, header=None):
    lines = [header] if header else []
    for r, row in enumerate(rows):
        cells = [repr(float(np.float32(v))) for v in row]
        lines.append(",".join(([names[r]] if names else []) + cells))
    return "\n".join(lines) + "\n"


def single(rows):
    return np.array(rows, dtype=np.float32)


# Keywords for tintovar.convert and the options that say the same to the command line; the rows
# are SAMPLES, or pairs of them, or PAPERS.
CASES = [
    pytest.param(dict(end="lab,cie,ywdpe"), ["--to", "lab,cie,ywdpe"], id="several ends"),
    pytest.param(dict(end=["Y x y", "berger"], names=NAMES), ["--to", "Y x y,berger"],
                 id="a list of ends, names"),
    pytest.param(dict(end="de00", standard=(41.24, 21.26, 1.93), tolerance=30),
                 ["--to", "de00", "--standard", "41.24", "21.26", "1.93", "--tolerance", "30"],
                 id="de00 against a standard with a tolerance"),
    pytest.param(dict(end="deab,hunterde,de94", standard=(20, 10, 70), weights=(2, 1, 1),
                      names=NAMES),
                 ["--to", "deab,hunterde,de94", "--standard", "20", "10", "70",
                  "--weights", "2:1:1"], id="three differences, factors, names"),
    pytest.param(dict(end="cmc,de00", standard=(20, 10, 70), weights=[(1, 1), (1, 2, 3)],
                      tolerance=25),
                 ["--to", "cmc,de00", "--standard", "20", "10", "70", "--weights", "1:1",
                  "--weights", "1:2:3", "--tolerance", "25"], id="factors of both kinds"),
    pytest.param(dict(end="de00", pairs=True, tolerance=1.5, start="lab"),
                 ["--to", "de00", "--pairs", "--tolerance", "1.5", "--from", "lab"],
                 id="pairs"),
    pytest.param(dict(start="spectrum", wavelengths=WAVELENGTHS, end="lab,de00",
                      standard_row="white paper", tolerance=2, illuminant="D50", observer=2,
                      names=PAPER_NAMES),
                 ["--from", "spectrum", "--to", "lab,de00", "--standard-row", "white paper",
                  "--tolerance", "2", "--illuminant", "D50", "--observer", "2"],
                 id="spectra, a standard row"),
    pytest.param(dict(start="spectrum", wavelengths=WAVELENGTHS, end="xyz",
                      reflectance="fraction"),
                 ["--from", "spectrum", "--reflectance", "fraction"], id="spectra as fractions"),
    pytest.param(dict(start="spectrum", wavelengths=WAVELENGTHS, end="lab,yxy",
                      bandpass="stearns", names=PAPER_NAMES),
                 ["--from", "spectrum", "--to", "lab,yxy", "--bandpass", "stearns"],
                 id="spectra corrected for the bandpass"),
    pytest.param(dict(end="lab,yxy", illuminant="A", observer=2, adapt_to="D65"),
                 ["--to", "lab,yxy", "--illuminant", "A", "--observer", "2", "--adapt-to", "D65"],
                 id="adapted from A to D65"),
    pytest.param(dict(end="de00", standard=(41.24, 21.26, 1.93), adapt_to="F11", cat="cat16"),
                 ["--to", "de00", "--standard", "41.24", "21.26", "1.93", "--adapt-to", "F11",
                  "--cat", "cat16"], id="a difference adapted by CAT16, the standard too"),
]


def inputs(arguments):
    if arguments.get("start") == "spectrum":
        values = single(PAPERS)
        if arguments.get("reflectance") == "fraction":
            values = single(values / 100)
        header = ",".join(["name"] * ("names" in arguments) + [str(nm) for nm in WAVELENGTHS])
        return values, rows_text(values, arguments.get("names"), header)
    if arguments.get("pairs"):
        values = single(SHARMA[:, :6])
        return values, rows_text(values)
    values = single(SAMPLES)
    return values, rows_text(values, arguments.get("names"))


@pytest.mark.parametrize("arguments,options", CASES)
def test_lines_are_those_of_the_command_line(arguments, options):
    values, text = inputs(arguments)
    result = tintovar.convert(values, **arguments)
    assert result.lines() == command_line(text, *options).stdout.splitlines()


@pytest.mark.parametrize("arguments,options", CASES)
def test_values_are_the_csv_columns_of_the_command_line(arguments, options):
    values, text = inputs(arguments)
    result = tintovar.convert(values, **arguments)
    csv = command_line(text, *options, "--format", "csv", "--decimals", "4").stdout
    # The CIE whiteness's range-of-use note is a text column of the csv, not a value.
    table = [line.split(",") for line in csv.splitlines()]
    notes = [c for c, name in enumerate(table[0]) if name == "validity"]
    header, *rows = [[cell for c, cell in enumerate(row) if c not in notes] for row in table]
    first = 1 if "names" in arguments else 0
    count = len(result.columns)
    assert tuple(header[first:first + count]) == result.columns
    for row, values, status in zip(rows, result.values, result.status):
        cells = row[first:first + count]
        if status == tintovar.CONVERTED:
            np.testing.assert_allclose([float(c) for c in cells], values, atol=5.01e-5)
        else:
            assert cells == [""] * count and np.isnan(values).all()
    if result.verdict is not None:
        assert result.verdict.tolist() == [row[header.index("verdict")] for row in rows]


def test_de00_of_sharmas_published_pairs():
    result = tintovar.convert(SHARMA[:, :6], start="lab", end="de00", pairs=True)
    assert (result.status == tintovar.CONVERTED).all()
    # Pair 14 sits exactly where the mean hue jumps by 180°: its sample's a* of 0.0010, taken
    # through X, Y, Z and back in single precision as every L*a*b* row is, lands past the jump,
    # with the ΔE00 of pair 15 beside it. The others keep their published value.
    published = SHARMA[:, 6].copy()
    published[13] = SHARMA[14, 6]
    np.testing.assert_allclose(result.values[:, 0], published, atol=1e-4)
    # Against one standard the same, each sample against the standard of its pair.
    for pair in SHARMA[:3]:
        alone = tintovar.convert([pair[3:6]], start="lab", end="de00", standard=pair[:3])
        assert alone.values[0, 0] == pytest.approx(pair[6], abs=1e-4)


def test_a_pair_whose_standard_is_out_of_bounds_fails_its_row():
    result = tintovar.convert([[500, 0, 0, 50, 0, 0], [50, 0, 0, 500, 0, 0]], start="lab",
                              end="de00", pairs=True)
    assert result.status.tolist() == [tintovar.OUT_OF_BOUNDS] * 2
    assert result.lines() == ["Input Values out of Bounds."] * 2


def test_to_pandas_is_indexed_by_name_with_status_and_verdict():
    result = tintovar.convert(single(SAMPLES), end="lab,de00", standard=(41.24, 21.26, 1.93),
                              tolerance=30, names=NAMES)
    frame = result.to_pandas()
    assert list(frame.index) == NAMES and frame.index.name == "name"
    assert list(frame.columns) == ["L*", "a*", "b*", "ΔE00", "ΔL′", "ΔC′", "ΔH′", "status",
                                   "verdict"]
    np.testing.assert_array_equal(frame.iloc[:, :7].to_numpy(), result.values)
    assert frame["status"].tolist() == result.status.tolist()
    assert frame.loc["red", "verdict"] == "Pass" and frame.loc["blue", "verdict"] == "Fail"
    assert pd.isna(frame.loc["beyond", "verdict"])
    typed = result.to_pandas(ascii=True)
    assert list(typed.columns)[3:7] == ["dE00", "dL'", "dC'", "dH'"]
    assert all(name.isascii() for name in typed.columns)


def test_to_pandas_without_names_or_tolerance():
    frame = tintovar.convert(single(SAMPLES), end="ywdpe").to_pandas()
    assert isinstance(frame.index, pd.RangeIndex) and len(frame) == len(SAMPLES)
    assert list(frame.columns) == ["Y", "Wd", "Pe", "status"]


def test_ascii_names_of_every_end_can_be_typed():
    lists = tintovar.equations()
    for end in lists["color"] + lists["whiteness"] + lists["difference"]:
        kwargs = dict(standard=(20, 10, 70)) if end in lists["difference"] else {}
        for column in tintovar.convert(np.empty((0, 3)), end=end, **kwargs).columns:
            assert tintovar.ascii_name(column).isascii(), column
    assert tintovar.ascii_name("h°") == "hdeg"


# Wrong arguments, each beside the command line that says the same; its message, with the
# options spelt as Python's arguments, is Python's.
SPELLING = [("--standard-row NAME", "standard_row=name or index"),
            ("--standard V1 V2 V3", "standard=(v1, v2, v3)"),
            ("--standard X Y Z", "standard=(X, Y, Z)"), ("--standard-row", "standard_row="),
            ("--standard", "standard="), ("--pairs", "pairs=True"),
            ("--tolerance", "tolerance="), ("--from spectrum", 'start="spectrum"'),
            ("--weights 2:1:1", "weights=(2, 1, 1)"), ("--weights 1:1", "weights=(1, 1)"),
            ("--bandpass", "bandpass="),
            ("tintovar-convert --list shows them all", "tintovar.equations() lists them all")]


@pytest.mark.parametrize("arguments,options", [
    pytest.param(dict(end="lab", tolerance=2), ["--to", "lab", "--tolerance", "2"],
                 id="a tolerance without a difference"),
    pytest.param(dict(end="lab", standard=(1, 2, 3)),
                 ["--to", "lab", "--standard", "1", "2", "3"], id="a standard without one"),
    pytest.param(dict(end="lab", pairs=True), ["--to", "lab", "--pairs"], id="pairs alone"),
    pytest.param(dict(end="de00"), ["--to", "de00"], id="a difference without a standard"),
    pytest.param(dict(end="de00", pairs=True, standard=(1, 2, 3)),
                 ["--to", "de00", "--pairs", "--standard", "1", "2", "3"],
                 id="pairs and a standard"),
    pytest.param(dict(end="cmc", standard=(1, 2, 3), weights=(2, 1, 1)),
                 ["--to", "cmc", "--standard", "1", "2", "3", "--weights", "2:1:1"],
                 id="kL:kC:kH for cmc"),
    pytest.param(dict(end="de00", standard=(1, 2, 3), weights=(1, 1)),
                 ["--to", "de00", "--standard", "1", "2", "3", "--weights", "1:1"],
                 id="l:c for de00"),
    pytest.param(dict(end="de00", start="spectrum", wavelengths=WAVELENGTHS),
                 ["--to", "de00", "--from", "spectrum"], id="spectra without a standard"),
    pytest.param(dict(end="de00", start="spectrum", wavelengths=WAVELENGTHS, pairs=True),
                 ["--to", "de00", "--from", "spectrum", "--pairs"], id="spectra in pairs"),
    pytest.param(dict(end="lab", standard_row=0), ["--to", "lab", "--standard-row", "x"],
                 id="a standard row without spectra"),
    pytest.param(dict(end="lab,lba"), ["--to", "lab,lba"], id="an unknown end"),
    pytest.param(dict(end="uchida", illuminant="A"), ["--to", "uchida", "--illuminant", "A"],
                 id="an end not offered"),
    pytest.param(dict(end="lab", start="spectrum", wavelengths=WAVELENGTHS, illuminant="G"),
                 ["--from", "spectrum", "--illuminant", "G"], id="spectra under G"),
    pytest.param(dict(end="lab", start="spectrum", wavelengths=WAVELENGTHS,
                      reflectance="permille"),
                 ["--from", "spectrum", "--reflectance", "permille"], id="a reflectance"),
    pytest.param(dict(end="lab", start="spectrum", wavelengths=WAVELENGTHS, bandpass="gauss"),
                 ["--from", "spectrum", "--bandpass", "gauss"], id="a bandpass"),
    pytest.param(dict(end="lab", bandpass="stearns"), ["--bandpass", "stearns"],
                 id="a bandpass without spectra"),
])
def test_wrong_arguments_say_what_the_command_line_says(arguments, options):
    done = command_line("", *options, ok=(64,))
    message = done.stderr.removeprefix("tintovar-convert: ").split("; see ")[0].rstrip("\n")
    for option, argument in SPELLING:
        message = message.replace(option, argument)
    width = len(arguments.get("wavelengths", [])) or (6 if arguments.get("pairs") else 3)
    with pytest.raises(ValueError) as raised:
        tintovar.convert(np.zeros((1, width)), **arguments)
    assert str(raised.value) == message


@pytest.mark.parametrize("arguments,error,message", [
    pytest.param(dict(end="de00", standard=(1, 2, 3), tolerance=-1), ValueError,
                 "tolerance needs a number of at least 0, not -1", id="negative tolerance"),
    pytest.param(dict(end="de00", standard=(1, 2, 3), tolerance="1"), ValueError,
                 "tolerance needs a number of at least 0, not '1'", id="text tolerance"),
    pytest.param(dict(end="de00", standard=(1, 2, 3), weights=(2, 0, 1)), ValueError,
                 "weights needs kL:kC:kH or l:c, positive numbers, not \\(2, 0, 1\\)",
                 id="a factor of 0"),
    pytest.param(dict(end="de00", standard=(1, 2)), ValueError, "standard= needs three values",
                 id="two standard values"),
    pytest.param(dict(end="de00", standard=(200, 10, 70)), ValueError,
                 "The standard: Input Values out of Bounds.", id="standard out of bounds"),
    pytest.param(dict(end="de00", standard=(0, 0, 0)), ValueError,
                 "The standard: Conversion Error \\(", id="black standard"),
    pytest.param(dict(end=[]), ValueError, "end names no end equation", id="no end"),
    pytest.param(dict(cat="cat02"), ValueError, "cat= goes with adapt_to=",
                 id="a transform without adaptation"),
    pytest.param(dict(adapt_to="D65", cat="sharp"), ValueError,
                 "unknown cat 'sharp' \\(xyz, vonkries, bradford, cat02 or cat16\\)",
                 id="an unknown transform"),
    pytest.param(dict(adapt_to="D93"), ValueError, "unknown illuminant 'D93' for adapt_to=",
                 id="an unknown white to adapt to"),
    pytest.param(dict(end=["lab"] * 33), ValueError, "end takes at most 32 end equations",
                 id="too many ends"),
    pytest.param(dict(end=3), TypeError, "end must be a name or a list of names", id="end 3"),
    pytest.param(dict(pairs=1), TypeError, "pairs must be True or False", id="pairs 1"),
    pytest.param(dict(values=np.zeros((2, 3)), end="de00", pairs=True), ValueError,
                 "values must have shape \\(n, 6\\), not \\(2, 3\\)", id="pairs of three"),
    pytest.param(dict(values=np.zeros((2, 3)), start="spectrum", wavelengths=WAVELENGTHS),
                 ValueError, "values must have shape \\(n, 16\\), not \\(2, 3\\)",
                 id="a spectrum of three"),
    pytest.param(dict(start="spectrum"), ValueError, 'start="spectrum" needs wavelengths=',
                 id="spectra without wavelengths"),
    pytest.param(dict(start="spectrum", wavelengths=[400, 410, 430]), ValueError,
                 "evenly spaced|interval", id="uneven wavelengths"),
    pytest.param(dict(start="spectrum", wavelengths=[400.5, 410, 420]), TypeError,
                 "wavelengths must be whole numbers", id="fractional wavelength"),
    pytest.param(dict(wavelengths=WAVELENGTHS), ValueError,
                 'wavelengths= goes with start="spectrum"', id="wavelengths without spectra"),
    pytest.param(dict(reflectance="fraction"), ValueError,
                 'reflectance= goes with start="spectrum"', id="reflectance without spectra"),
    pytest.param(dict(names=["a"]), ValueError, "names has 1 entries for 2 rows",
                 id="too few names"),
    pytest.param(dict(names=["a", 2]), TypeError, "each name must be a text", id="a number name"),
    pytest.param(dict(start="spectrum", wavelengths=WAVELENGTHS, end="de00",
                      standard_row="grey"), ValueError, "which needs names=",
                 id="a standard row by name without names"),
    pytest.param(dict(start="spectrum", wavelengths=WAVELENGTHS, end="de00",
                      standard_row="grey", names=["a", "b"]), ValueError,
                 'No row named "grey" is in the input.', id="a standard row not there"),
    pytest.param(dict(start="spectrum", wavelengths=WAVELENGTHS, end="de00", standard_row=2),
                 ValueError, "standard_row 2 is not a row of 2", id="a standard row beyond"),
])
def test_wrong_arguments_say_what_is_wrong(arguments, error, message):
    width = len(arguments.get("wavelengths", [])) or 3
    if arguments.get("start") == "spectrum" and "wavelengths" not in arguments:
        width = 16
    arguments.setdefault("values", np.full((2, width), 20.0))
    with pytest.raises(error, match=message):
        tintovar.convert(**arguments)


def test_a_standard_row_by_index_is_that_row():
    by_index = tintovar.convert(single(PAPERS), start="spectrum", wavelengths=WAVELENGTHS,
                                end="de00", standard_row=-3)
    by_name = tintovar.convert(single(PAPERS), start="spectrum", wavelengths=WAVELENGTHS,
                               end="de00", standard_row="white paper", names=PAPER_NAMES)
    np.testing.assert_array_equal(by_index.values, by_name.values)
    assert by_index.values[0, 0] == 0


def test_no_rows_keep_the_columns_and_the_verdict():
    result = tintovar.convert(np.empty((0, 3)), end="lab,de00", standard=(20, 10, 70),
                              tolerance=1)
    assert result.values.shape == (0, 7) and result.verdict.shape == (0,)
    assert list(result.to_pandas().columns)[-2:] == ["status", "verdict"]
