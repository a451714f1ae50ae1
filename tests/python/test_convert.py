# tintovar.convert against the command line, its statuses, its inputs and its errors.
import math
import os
import re
import signal
import sys
import threading
import tracemalloc

import numpy as np
import pytest

import tintovar

# Rows that reach every kind of line: the last digit rounding, a complementary wavelength, a
# single-number index, rows out of bounds, black (an arithmetic fault in the input stage).
SAMPLES = np.array([
    [41.24, 21.26, 1.93], [35.76, 71.52, 11.92], [18.05, 7.22, 95.05], [95.0, 100.0, 108.0],
    [20.0, 10.0, 70.0], [12.0, 30.0, 18.0], [80.0, 85.0, 90.0], [50.0, 40.0, 60.0],
    [200.0, 10.0, 70.0], [0.0, 0.0, 0.0], [30.0, 0.2, 0.5], [3.05, 2.5, 1.2],
], dtype=np.float32)

CONVERSIONS = [  # start, end, observer, illuminant
    ("xyz", "lab", 2, "D65"),
    ("xyz", "ywdpe", 2, "D65"),
    ("xyz", "cie", 10, "D65"),
    ("xyz", "yellowness", 2, "C"),
    ("xyz", "Hunter Lab", 10, "A"),
    ("xyz", "chromahue", 10, "F11"),
    ("xyz", "srgb", 2, "D50"),
    ("yxy", "xyz", 2, "D65"),
    ("xyz", "yxy", 2, "A"),
    ("xyz", "lab", 10, "F11"),
    ("lab", "luv", 10, "D65"),
    ("xyz", "xyz", 10, "self"),
]


@pytest.mark.parametrize("start,end,observer,illuminant", CONVERSIONS)
def test_lines_are_those_of_the_command_line(command_line, start, end, observer, illuminant):
    result = tintovar.convert(SAMPLES, start=start, end=end, observer=observer,
                              illuminant=illuminant)
    expected = command_line(SAMPLES, "--from", start, "--to", end, "--observer", str(observer),
                            "--illuminant", illuminant)
    assert result.lines() == expected


def test_values_and_status_agree_with_the_lines():
    result = tintovar.convert(SAMPLES, end="ywdpe", observer=2)
    assert result.values.dtype == np.float32 and result.values.shape == (len(SAMPLES), 3)
    assert result.status.dtype == np.uint8 and len(result) == len(SAMPLES)
    assert result.columns == ("Y", "Wd", "Pe")
    for values, status, line in zip(result.values, result.status, result.lines()):
        if status == tintovar.CONVERTED:
            assert line.startswith("Y: ") and not np.isnan(values).any()
        else:
            assert np.isnan(values).all()
    assert any("Wc:" in line for line in result.lines()), "no complementary wavelength shown"


def test_the_results_cannot_be_changed_behind_the_lines():
    result = tintovar.convert(SAMPLES[:1], end="lab", observer=2)
    for array in (result.values, result.status):
        with pytest.raises(ValueError, match="read-only"):
            array[0] = 0
    assert result.lines() == ["L*: 53.23\t a*: 80.12\t b*: 67.22"]


def test_a_single_number_index_has_one_column():
    result = tintovar.convert(SAMPLES, end="berger")
    assert result.values.shape == (len(SAMPLES), 1) and result.columns == ("W(Berger)",)


@pytest.mark.parametrize("row,status,line", [
    pytest.param([41.24, 21.26, 1.93], tintovar.CONVERTED, "L*: 53.23\t a*: 80.12\t b*: 67.22",
                 id="converted"),
    pytest.param([200, 10, 70], tintovar.OUT_OF_BOUNDS, "Input Values out of Bounds.",
                 id="X above the white"),
    pytest.param([0, 0, 0], tintovar.INPUT_FAULT, "Conversion Error", id="black"),
    pytest.param([math.nan, 10, 10], tintovar.OUT_OF_BOUNDS, "Input Values out of Bounds.",
                 id="NaN"),
    pytest.param([10, math.inf, 10], tintovar.OUT_OF_BOUNDS, "Input Values out of Bounds.",
                 id="infinity"),
    pytest.param([10, 10, -math.inf], tintovar.OUT_OF_BOUNDS, "Input Values out of Bounds.",
                 id="minus infinity"),
    pytest.param([1e300, 10, 10], tintovar.OUT_OF_BOUNDS, "Input Values out of Bounds.",
                 id="beyond single precision"),
])
def test_status_of_a_row(row, status, line):
    result = tintovar.convert(np.array([row], dtype=np.float64), end="lab", observer=2)
    assert result.status.tolist() == [status]
    assert result.lines() == [line]


def test_an_output_fault_is_its_own_status():
    result = tintovar.convert([[0, 0, 0]], start="rgb", end="yxy", observer=2)
    assert result.status.tolist() == [tintovar.OUTPUT_FAULT]
    assert result.lines() == ["Error in Calculations"]


def test_every_layout_of_input_gives_the_same_numbers():
    rows = np.tile(SAMPLES.astype(np.float64), (50, 1))
    reference = tintovar.convert(rows, end="lab", observer=2)
    wide = np.zeros((len(rows), 7))
    wide[:, 2:5] = rows
    layouts = {
        "float32": rows.astype(np.float32),
        "column-major": np.asfortranarray(rows),
        "columns of a wider array": wide[:, 2:5],
        "every other row": np.repeat(rows, 2, axis=0)[::2],
        "reversed columns": rows[:, ::-1][:, ::-1],
        "integers": np.rint(rows).astype(np.int32),
        "nested lists": rows.tolist(),
        "unaligned": np.frombuffer(b"\0" + rows.tobytes(), dtype=np.float64, offset=1)
                       .reshape(rows.shape),
    }
    for name, values in layouts.items():
        result = tintovar.convert(values, end="lab", observer=2)
        expected = reference if name != "integers" else tintovar.convert(
            np.rint(rows), end="lab", observer=2)
        np.testing.assert_array_equal(result.values, expected.values, err_msg=name)
        np.testing.assert_array_equal(result.status, expected.status, err_msg=name)


def test_threads_change_no_row():
    rows = np.random.default_rng(7).uniform(0, 110, size=(200_000, 3))
    one = tintovar.convert(rows, end="ywdpe", jobs=1)
    for jobs in (2, 7, None):
        many = tintovar.convert(rows, end="ywdpe", jobs=jobs)
        np.testing.assert_array_equal(many.values, one.values)
        np.testing.assert_array_equal(many.status, one.status)
        assert many.lines()[-1000:] == one.lines()[-1000:]


def test_ctrl_c_interrupts_a_long_conversion():
    # The signal is timed from the moment the C function is entered (the profile hook's c_call,
    # after which no Python code runs before the conversion lets the lock go), a millisecond
    # ahead, far less than the conversion of these rows takes: it must then come out of the
    # conversion itself, not after the conversion has run to its end. Neither another thread's
    # scheduling nor the disposition of SIGINT this process inherited (a job started in the
    # background ignores it) decides the outcome; the handler is Python's own for Ctrl+C.
    rows = np.full((2_000_000, 3), 30.0)
    events = []

    def profile(frame, event, function):
        if event.startswith("c_") and getattr(function, "__name__", "") == "convert":
            events.append(event)
            if event == "c_call":
                signal.setitimer(signal.ITIMER_REAL, 0.001)

    earlier = signal.signal(signal.SIGALRM, signal.default_int_handler)
    try:
        with pytest.raises(KeyboardInterrupt):
            sys.setprofile(profile)
            tintovar.convert(rows, end="lab", jobs=1)
    finally:
        sys.setprofile(None)
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, earlier)
    assert events == ["c_call", "c_exception"]
    assert list(tintovar.convert(rows[:3], end="lab").status) == [tintovar.CONVERTED] * 3


def test_other_threads_run_while_it_converts():
    # With a switch interval longer than the conversion, the interpreter takes the lock from the
    # converting thread only when that thread lets it go; the main thread can look at the
    # result before it exists only if the conversion runs without the lock.
    rows = np.full((2_000_000, 3), 30.0)
    results = []
    worker = threading.Thread(target=lambda: results.append(
        tintovar.convert(rows, end="lab", jobs=1)))
    interval = sys.getswitchinterval()
    sys.setswitchinterval(60)
    try:
        worker.start()
        ran_meanwhile = not results
        worker.join()
    finally:
        sys.setswitchinterval(interval)
    assert ran_meanwhile and len(results) == 1


@pytest.mark.parametrize("dtype", [np.float32, np.float64])
def test_contiguous_input_is_not_copied(dtype):
    rows = np.full((500_000, 3), 30.0, dtype=dtype)
    tracemalloc.start()
    tracemalloc.reset_peak()
    result = tintovar.convert(rows, end="lab", jobs=2)
    _, peak = tracemalloc.get_traced_memory()
    tracemalloc.stop()
    output = result.values.nbytes + result.status.nbytes
    assert peak < output + rows.nbytes // 4, f"peak {peak} bytes for {output} bytes of results"


def test_no_rows_give_an_empty_result():
    result = tintovar.convert(np.empty((0, 3)), end="cie")
    assert result.values.shape == (0, 3) and result.lines() == []


def test_default_jobs_are_the_cpus_this_process_may_use():
    assert tintovar._tintovar.usable_cpus() == len(os.sched_getaffinity(0))


@pytest.mark.parametrize("arguments,error,message", [
    pytest.param(dict(end="lba"), ValueError, "'lba' is not an end equation", id="end"),
    pytest.param(dict(start="luv"), ValueError, "'luv' is not a start equation", id="start"),
    pytest.param(dict(observer=5), ValueError, "unknown observer '5' \\(2 or 10\\)", id="observer"),
    pytest.param(dict(observer=2.0), TypeError, "observer must be 2 or 10", id="float observer"),
    pytest.param(dict(observer=True), TypeError, "observer must be 2 or 10", id="bool observer"),
    pytest.param(dict(illuminant="D66"), ValueError, "unknown illuminant 'D66'", id="illuminant"),
    pytest.param(dict(end="uchida", illuminant="A"), ValueError,
                 '"W\\(Uchida\\)" needs illuminant D65', id="not offered"),
    pytest.param(dict(end="de00"), ValueError,
                 "a colour difference needs a standard: standard=\\(v1, v2, v3\\), or pairs=True",
                 id="difference without a standard"),
    pytest.param(dict(jobs=0), ValueError, "jobs must be at least 1", id="no jobs"),
    pytest.param(dict(jobs=-2**70), ValueError, "jobs must be at least 1", id="far below"),
    pytest.param(dict(jobs=1025), ValueError, "jobs must be at most 1024, not 1025",
                 id="more jobs than the command line takes"),
    pytest.param(dict(jobs=2**70), ValueError, "jobs must be at most 1024", id="far beyond"),
    pytest.param(dict(end="lab\x1b[31m" + "x" * 200), ValueError,
                 re.escape("'lab\\x1b[31m" + "x" * 72 + "...' is not an end equation"),
                 id="a name cut and escaped"),
    pytest.param(dict(jobs="4"), TypeError, "jobs must be a whole number", id="text jobs"),
    pytest.param(dict(values=[1, 2, 3]), ValueError, "shape \\(n, 3\\), not \\(3,\\)",
                 id="one dimension"),
    pytest.param(dict(values=np.zeros((2, 4))), ValueError, "not \\(2, 4\\)", id="four columns"),
    pytest.param(dict(values=[["a", "b", "c"]]), TypeError, "numbers, not of dtype <U1",
                 id="texts"),
    pytest.param(dict(values=np.zeros((1, 3), dtype=complex)), TypeError, "complex128",
                 id="complex"),
    pytest.param(dict(values=[[1, 2, None]]), TypeError, "dtype object", id="None"),
])
def test_wrong_arguments_say_what_is_wrong(arguments, error, message):
    arguments.setdefault("values", [[20, 10, 70]])
    with pytest.raises(error, match=message):
        tintovar.convert(**arguments)


def test_equations_are_the_offered_lists(command_line):
    for observer, illuminant in [(10, "D65"), (2, "A"), (2, "F7"), (10, "self")]:
        lists = tintovar.equations(observer, illuminant)
        printed = command_line([], "--list", "--observer", str(observer),
                               "--illuminant", illuminant)
        expected = []
        for heading, key in [("Start equations", "start"), ("Color", "color"),
                             ("Whiteness", "whiteness"), ("Difference", "difference")]:
            expected += [heading + ":"] + ["  " + text for text in lists[key]] + [""]
        assert printed == expected[:-1]


@pytest.mark.parametrize("observer,illuminant,white", [
    (2, "D65", (95.04, 100.0, 108.89)),
    (10, "A", (111.144, 100.0, 35.2)),
    (10, "self", (100.0, 100.0, 100.0)),
])
def test_white(observer, illuminant, white):
    assert tintovar.white(observer, illuminant) == tuple(float(np.float32(v)) for v in white)


@pytest.mark.parametrize("end", ["lab", "yxy"])
@pytest.mark.parametrize("layout", ["float64", "float32", "every other row", "jobs=4"])
def test_the_vectorised_path_gives_the_row_by_rows_numbers(end, layout):
    # One end alone takes the vectorised kernel; the same end twice goes row by row.
    rows = np.random.default_rng(31).uniform(-5, 115, size=(300_000, 3))
    rows[::1000] = [np.nan, 10, 10]
    jobs = 4 if layout == "jobs=4" else 1
    values = {"float32": rows.astype(np.float32),
              "every other row": np.repeat(rows, 2, axis=0)[::2]}.get(layout, rows)
    quick = tintovar.convert(values, end=end, jobs=jobs)
    row_by_row = tintovar.convert(values, end=f"{end},{end}", jobs=1)
    np.testing.assert_array_equal(quick.status, row_by_row.status)
    np.testing.assert_array_equal(quick.values, row_by_row.values[:, :3])
    assert (quick.status == tintovar.CONVERTED).sum() > len(rows) // 20
