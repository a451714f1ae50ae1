"""Tintovar's colour conversions for whole arrays of measurements.

    >>> import numpy as np, tintovar
    >>> result = tintovar.convert(np.array([[41.24, 21.26, 1.93]]), end="lab", observer=2)
    >>> result.lines()
    ['L*: 53.23\\t a*: 80.12\\t b*: 67.22']

convert(values, start="xyz", end="lab", observer=10, illuminant="D65", jobs=None)
    Converts every row of `values`, an array-like of shape (n, 3), from the start equation to the
    end equation, with the same calculator, the same single-precision numbers and the same
    result lines as the Tintovar window and tintovar-convert. Equations are named as on the
    command line: by their list texts ("L* a* b*", "W(CIE) T(CIE)") or short names ("lab",
    "cie"); the observer is 2 or 10, the illuminant one of A, C, D65, B, G, P, Xe, D50, D55, D75,
    F2, F7, F11, or "self" for a self-luminous source. A float32 or float64 array is read where
    it lies, without a copy; other numbers are copied to float64 first; float64 values are
    rounded to single precision, as typed values are. The conversion runs on `jobs` threads
    (default: every CPU this process may use) without holding the interpreter lock.

    Wrong names, and equations not offered for the observer and illuminant, raise ValueError, as
    does an array of another shape; values that are not numbers raise TypeError.

Result
    values     float32 array of shape (n, count): the end equation's numbers (count is 1 for the
               single-number indices, else 3); not a number where a row was not converted
    status     uint8 array of shape (n,), one per row:
                   CONVERTED (0)      converted
                   OUT_OF_BOUNDS (1)  the colour is out of bounds for the observer and
                                      illuminant; NaN and infinite values are, too
                   INPUT_FAULT (2)    an arithmetic fault while turning the values into X, Y, Z
                   OUTPUT_FAULT (3)   an arithmetic fault while computing the end equation
    columns    the names of the numbers, such as ("L*", "a*", "b*")
    lines()    one text per row: the result line as the window writes it, or in its place
               "Input Values out of Bounds.", "Conversion Error" or "Error in Calculations"

A QC run: convert(values, start, end, illuminant=[...], standard_row=..., limits=..., ...)
    With a list of illuminants, the end "mi" or limits=, convert judges a batch as the command
    line's QC run does. start="spectrum" takes spectra, values of shape (n, len(wavelengths)),
    with wavelengths= (evenly spaced nm) and reflectance="percent" (default) or "fraction";
    several illuminants need spectra. Every end equation is computed under each illuminant in
    turn; "mi" is the metamerism index from the first illuminant to each further one, with
    mi_correction="additive" (default) or "multiplicative" and mi_formula="deab" (default),
    "de94", "de00" or "cmc". The standard is standard_row= (a row's index, or its name among
    names=, one per row, which lines() put first) or standard= (its values, under one
    illuminant). limits= is a text such as "dL=-1:1,dC=0.8" or a dict such as
    {"dL": (-1, 1), "dC": 0.8}, on dL, da, db, dC and dH; tolerance= and weights= as on the
    command line. The result has values, status, columns ("L*@D65", "MI@A", ...), verdict (a
    list of "Pass" or "Fail dL@A ..." texts, None for a row not converted; None without a
    tolerance or limits), lines() as the command line writes them, and summary(): per column a
    dict of count, mean, sd, min, median, p95 and max, then the counts "Pass", "Fail" and
    "not converted".

equations(observer=10, illuminant="D65")
    The list texts offered for the observer and illuminant, as a dict of four lists: "start",
    "color", "whiteness" and "difference", in the window's order. The colour differences need a
    standard, which convert does not take: it refuses them with ValueError.

white(observer=10, illuminant="D65")
    The reference white X, Y, Z (Y = 100) of the observer and illuminant.

tintovar.dask.convert does the same for a Dask DataFrame, partition by partition.
"""

try:
    import numpy  # noqa: F401  the extension takes and gives NumPy arrays
except ImportError as missing:
    raise ImportError(
        "tintovar needs NumPy, which this interpreter cannot import: install python3-numpy "
        "(Debian) for /usr/bin/python3, or 'pip install numpy' in the venv or pyenv version "
        "the module was built for"
    ) from missing

from . import _tintovar
from ._tintovar import (
    CONVERTED,
    INPUT_FAULT,
    OUT_OF_BOUNDS,
    OUTPUT_FAULT,
    QcResult,
    Result,
    equations,
    white,
)


def _names(name_or_names):
    return [name_or_names] if isinstance(name_or_names, str) else list(name_or_names)


def convert(values, start="xyz", end="lab", observer=10, illuminant="D65", jobs=None, **options):
    """Converts every row of values from the start to the end equation; see help(tintovar)."""
    qc_run = (not isinstance(illuminant, str) or options.get("limits") is not None
              or any(name in ("mi", "MI") for name in _names(end)))
    if qc_run:
        return _tintovar.qc_run(values, start, end, observer, illuminant, jobs, **options)
    return _tintovar.convert(values, start, end, observer, illuminant, jobs, **options)


__all__ = [
    "CONVERTED",
    "INPUT_FAULT",
    "OUT_OF_BOUNDS",
    "OUTPUT_FAULT",
    "QcResult",
    "Result",
    "convert",
    "equations",
    "white",
]
