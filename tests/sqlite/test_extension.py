# The SQL functions through Python's sqlite3 and the sqlite3 shell, against the command line.
import os
import re
import sqlite3
import subprocess

import numpy as np
import pytest

EXTENSION = os.environ["TINTOVAR_SQLITE"]
CONVERT = os.environ["TINTOVAR_CONVERT"]


@pytest.fixture
def db():
    connection = sqlite3.connect(":memory:")
    connection.enable_load_extension(True)
    connection.load_extension(EXTENSION)
    yield connection
    connection.close()


def command_line(rows, *options):
    text = "".join(f"{x!r} {y!r} {z!r}\n" for x, y, z in rows)
    done = subprocess.run([CONVERT, *options], input=text, capture_output=True, text=True)
    assert done.returncode in (0, 1), done.stderr
    return done.stdout.splitlines()


def test_one_update_of_100000_rows_gives_the_command_lines(db):
    # Values that are exact singles, so that SQL's doubles and the command line's text agree.
    values = np.random.default_rng(5).uniform(0, 110, size=(100_000, 3)).astype(np.float32)
    rows = [tuple(float(v) for v in row) for row in values]
    db.execute("CREATE TABLE sample (X REAL, Y REAL, Z REAL, line TEXT, L REAL, verdict INT)")
    db.executemany("INSERT INTO sample (X, Y, Z) VALUES (?, ?, ?)", rows)
    db.execute("UPDATE sample SET line = tintovar('xyz', 'L* a* b*', X, Y, Z, 2, 'D65'),"
               " L = tintovar_value('xyz', 'lab', X, Y, Z, 1, 2, 'D65'),"
               " verdict = tintovar_status('xyz', 'lab', X, Y, Z, 2, 'D65')")
    stored = db.execute("SELECT line, L, verdict FROM sample ORDER BY rowid").fetchall()
    expected = command_line(rows, "--to", "lab", "--observer", "2")
    out_of_bounds = "Input Values out of Bounds."
    assert [line if line is not None else out_of_bounds for line, _, _ in stored] == expected
    assert sum(verdict == 1 for _, _, verdict in stored) > 1000
    for (line, lightness, verdict), text in zip(stored, expected):
        assert (verdict == 0) == (line is not None) == (lightness is not None)
        if lightness is not None:
            assert np.float32(lightness) == lightness
            assert abs(float(text.split("\t")[0][4:]) - lightness) <= 0.005 + 1e-4


@pytest.mark.parametrize("sql,result", [
    pytest.param("tintovar('xyz', 'yxy', 20, 10, 70, 2, 'D65')", "Y: 10.0\t x: 0.2000\t y: 0.1000",
                 id="line with observer and illuminant"),
    pytest.param("tintovar('xyz', 'xyz', 20, 10, 70)", "X: 20.0\t Y: 10.0\t\t Z: 70.0",
                 id="defaults"),
    pytest.param("tintovar('X Y Z', 'ywdpe', 20, 10, 70, '2', 'd65')",
                 "Y: 10.0\t Wd: 448\t Pe: 0.73", id="list text, text observer, any case"),
    pytest.param("tintovar_value('xyz', 'berger', 80, 85, 90, 1)", 83.0,
                 id="single-number index"),
    pytest.param("tintovar_value('xyz', 'yxy', 20, 10, 70, 3, 2, 'D65')", float(np.float32(0.1)),
                 id="third number"),
    pytest.param("tintovar('xyz', 'lab', 200, 10, 70)", None, id="out of bounds line"),
    pytest.param("tintovar_value('xyz', 'lab', 200, 10, 70, 1)", None, id="out of bounds value"),
    pytest.param("tintovar_status('xyz', 'lab', 200, 10, 70)", 1, id="out of bounds status"),
    pytest.param("tintovar_status('xyz', 'lab', 20, 10, 70)", 0, id="converted status"),
    pytest.param("tintovar_status('xyz', 'xyz', 0, 0, 0)", 2, id="input fault"),
    pytest.param("tintovar_status('rgb', 'yxy', 0, 0, 0, 2, 'D65')", 3, id="output fault"),
    pytest.param("tintovar_status('xyz', 'lab', 9e999, 10, 70)", 1, id="infinity"),
    pytest.param("tintovar_status('xyz', 'lab', 1e300, 10, 70)", 1, id="beyond single"),
    pytest.param("tintovar_status('xyz', 'lab', NULL, 10, 70)", None, id="NULL value"),
    pytest.param("tintovar_value('xyz', 'lab', 20, 10, 70, NULL)", None, id="NULL k"),
    pytest.param("tintovar('xyz', 'yxy', 20, 10, 70, 2.0, 'D65')", "Y: 10.0\t x: 0.2000\t y: 0.1000",
                 id="observer as a real"),
    pytest.param("tintovar_value('xyz', 'yxy', 20, 10, 70, 3, 10.0, 'D65')",
                 float(np.float32(0.1)), id="observer 10 as a real"),
    pytest.param("tintovar('xyz', 'lab', '41.24', 21.26, 1.93, 2, 'D65')",
                 "L*: 53.23\t a*: 80.12\t b*: 67.22", id="numeric text"),
])
def test_results(db, sql, result):
    assert db.execute("SELECT " + sql).fetchone()[0] == result


@pytest.mark.parametrize("sql,message", [
    pytest.param("tintovar('xyz', 'lba', 1, 2, 3)", "tintovar(): 'lba' is not an end equation",
                 id="unknown end"),
    pytest.param("tintovar_status('luv', 'lab', 1, 2, 3)",
                 "tintovar_status(): 'luv' is not a start equation", id="unknown start"),
    pytest.param("tintovar('xyz', 'lab', 1, 2, 3, 5, 'D65')", "unknown observer '5'",
                 id="unknown observer"),
    pytest.param("tintovar('xyz', 'lab', 1, 2, 3, 2.5, 'D65')", "unknown observer '2.5'",
                 id="observer between the two"),
    pytest.param("tintovar('xyz', 'lab', 1, 2, 3, 2, 'D66')", "unknown illuminant 'D66'",
                 id="unknown illuminant"),
    pytest.param("tintovar('xyz', 'uchida', 1, 2, 3, 10, 'A')", '"W(Uchida)" needs',
                 id="not offered"),
    pytest.param("tintovar_status('xyz', 'de00', 1, 2, 3)",
                 'tintovar_status(): "ΔE00" compares with a standard, which is not given here',
                 id="colour difference"),
    pytest.param("tintovar('xyz', 'lab', 1, 2)",
                 "tintovar(): wants start, end, v1, v2, v3[, observer, illuminant]; "
                 "got 4 arguments", id="too few"),
    pytest.param("tintovar('xyz', 'lab', 1, 2, 3, 2)", "got 6 arguments", id="observer alone"),
    pytest.param("tintovar_value('xyz', 'lab', 1, 2, 3)", "wants start, end, v1, v2, v3, k",
                 id="no k"),
    pytest.param("tintovar_value('xyz', 'lab', 20, 10, 70, 4)",
                 'k must be a whole number from 1 to 3 for "L* a* b*"', id="k too large"),
    pytest.param("tintovar_value('xyz', 'berger', 80, 85, 90, 2)", "from 1 to 1",
                 id="k of a single number"),
    pytest.param("tintovar_value('xyz', 'lab', 20, 10, 70, 1.5)", "k must be a whole number",
                 id="fractional k"),
    pytest.param("tintovar('xyz', 'lab', 'pale', 2, 3)", "v1 is not a number", id="text value"),
    pytest.param("tintovar('xyz', 'lab', 1, x'00', 3)", "v2 is not a number", id="blob value"),
])
def test_errors(db, sql, message):
    with pytest.raises(sqlite3.OperationalError, match=re.escape(message)):
        db.execute("SELECT " + sql).fetchone()


def test_names_may_change_from_row_to_row(db):
    db.execute("CREATE TABLE job (start TEXT, end_ TEXT, observer INT, illuminant TEXT)")
    db.executemany("INSERT INTO job VALUES (?, ?, ?, ?)",
                   [("xyz", "yxy", 2, "D65"), ("xyz", "lab", 10, "A"), ("xyz", "yxy", 2, "D65"),
                    ("xyz", "uchida", 10, "D65")])
    lines = [row[0] for row in db.execute(
        "SELECT tintovar(start, end_, 20, 10, 70, observer, illuminant) FROM job ORDER BY rowid")]
    assert lines == command_line([(20, 10, 70)], "--to", "yxy", "--observer", "2") + \
        command_line([(20, 10, 70)], "--to", "lab", "--illuminant", "A") + \
        command_line([(20, 10, 70)], "--to", "yxy", "--observer", "2") + \
        command_line([(20, 10, 70)], "--to", "uchida")


def test_the_sqlite3_shell_loads_it():
    done = subprocess.run(
        ["sqlite3", ":memory:", f".load {EXTENSION}",
         "SELECT tintovar('xyz', 'lab', 41.24, 21.26, 1.93, 2, 'D65');",
         "SELECT tintovar('xyz', 'lab', 1, 2);"], capture_output=True, text=True)
    assert done.stdout == "L*: 53.23\t a*: 80.12\t b*: 67.22\n"
    assert "tintovar(): wants start, end, v1, v2, v3" in done.stderr


# Sharma, Wu and Dalal's first CIEDE2000 pairs (standard, sample, ΔE00), the pairs on the
# hue's discontinuities among them.
SHARMA = [
    (50.0, 2.6772, -79.7751, 50.0, 0.0, -82.7485, 2.0425),
    (50.0, 0.0, 0.0, 50.0, -1.0, 2.0, 2.3669),
    (50.0, 2.49, -0.001, 50.0, -2.49, 0.0009, 7.1792),
    (50.0, -0.001, 2.49, 50.0, 0.0010, -2.49, 4.8045),
    (50.0, -0.001, 2.49, 50.0, 0.0011, -2.49, 4.7461),
    (2.0776, 0.0795, -1.135, 0.9033, -0.0636, -0.5514, 0.9082),
]


def test_difference_of_sharmas_pairs(db):
    for *lab, published in SHARMA:
        (dE,) = db.execute("SELECT tintovar_difference('de00', ?, ?, ?, ?, ?, ?)",
                           lab).fetchone()
        assert dE == pytest.approx(published, abs=1e-4)


@pytest.mark.parametrize("formula,factors,options", [
    pytest.param("deab", (), [], id="deab"),
    pytest.param("de94", (2, 1, 1), ["--weights", "2:1:1"], id="de94 2:1:1"),
    pytest.param("de00", (1, 2, 3), ["--weights", "1:2:3"], id="de00 1:2:3"),
    pytest.param("cmc", (), [], id="cmc 2:1"),
    pytest.param("cmc", (1, 1, 1), ["--weights", "1:1"], id="cmc 1:1"),
])
def test_difference_is_the_command_lines(db, formula, factors, options):
    # L*a*b* of exact singles under D65 10°, which the command line takes through X, Y, Z and
    # back; the four decimals of its csv agree with the colours compared directly.
    rows = [(50.0, 2.5, 0.0, 73.0, 25.0, -18.0), (60.2574, -34.0099, 36.2677, 60.4626, -34.1751,
                                                  39.4387), (35.0831, -44.1164, 3.7933, 35.0232,
                                                             -40.0716, 1.5901)]
    text = "".join(" ".join(str(v) for v in row) + "\n" for row in rows)
    done = subprocess.run([CONVERT, "--from", "lab", "--to", formula, "--pairs", "--format",
                           "csv", *options], input=text, capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    expected = [float(line.split(",")[0]) for line in done.stdout.splitlines()[1:]]
    marks = ", ?" * len(factors)
    got = [db.execute(f"SELECT tintovar_difference(?, ?, ?, ?, ?, ?, ?{marks})",
                      (formula, *row, *factors)).fetchone()[0] for row in rows]
    np.testing.assert_allclose(got, expected, atol=5.01e-5)


def test_hunter_difference_takes_hunter_lab(db):
    (dE,) = db.execute("SELECT tintovar_difference('hunterde', 50, 3, 4, 50, 0, 0)").fetchone()
    assert dE == pytest.approx(5.0)


@pytest.mark.parametrize("sql,message", [
    pytest.param("tintovar_difference('lab', 50, 0, 0, 50, 1, 1)",
                 "'lab' is not a colour difference", id="not a difference"),
    pytest.param("tintovar_difference('de00', 50, 'x', 0, 50, 1, 1)", "a1 is not a number",
                 id="a1 text"),
    pytest.param("tintovar_difference('de00', 50, 0, 0, 50, 1, 9e999)",
                 "b2 is not a finite number", id="b2 infinite"),
    pytest.param("tintovar_difference('de00', 50, 0, 0, 50, 1, 1, 1, 0, 1)",
                 "kC must be a positive number", id="kC zero"),
    pytest.param("tintovar_difference('deab', 50, 0, 0, 50, 1, 1, 1, 1, 1)",
                 "kL, kC, kH are for de94, de00 and cmc", id="factors of deab"),
    pytest.param("tintovar_difference('de00', 50, 0, 0, 50, 1)", "got 6 arguments",
                 id="six arguments"),
])
def test_difference_errors_name_the_argument(db, sql, message):
    with pytest.raises(sqlite3.OperationalError, match="tintovar_difference\\(\\): .*" + message):
        db.execute("SELECT " + sql).fetchone()


def test_difference_of_a_null_is_null(db):
    assert db.execute("SELECT tintovar_difference('de00', 50, 0, NULL, 50, 1, 1)").fetchone() \
        == (None,)
