"""Tintovar's colour conversions for whole arrays of measurements.

    >>> import numpy as np, tintovar
    >>> result = tintovar.convert(np.array([[41.24, 21.26, 1.93]]), end="lab", observer=2)
    >>> result.lines()
    ['L*: 53.23\\t a*: 80.12\\t b*: 67.22']

convert(values, start="xyz", end="lab", observer=10, illuminant="D65", jobs=None, *,
        standard=None, standard_row=None, pairs=False, weights=None, tolerance=None,
        wavelengths=None, reflectance=None, bandpass=None, names=None)
    Converts every row of `values` from the start equation to the end equations, with the same
    calculator, the same single-precision numbers and the same result lines as the Tintovar
    window and tintovar-convert, whose options the keywords are. Equations are named as on the
    command line: by their list texts ("L* a* b*", "W(CIE) T(CIE)") or short names ("lab",
    "cie"); `end` is one name, several separated by commas, or a list of names, whose numbers
    then stand side by side. The observer is 2 or 10, the illuminant one of A, C, D65, B, G, P,
    Xe, D50, D55, D75, F2, F7, F11, or "self" for a self-luminous source.

    `values` is an array-like of shape (n, 3); (n, 6) with pairs=True, each row a standard and
    then its sample; (n, len(wavelengths)) with start="spectrum". A float32 or float64 array is
    read where it lies, without a copy; other numbers are copied to float64 first; float64
    values are rounded to single precision, as typed values are. The conversion runs on `jobs`
    threads (1 to 1024; default: every CPU this process may use) without holding the
    interpreter lock; Ctrl+C stops it within a fraction of a second with KeyboardInterrupt,
    nothing kept.

    The colour differences (deab, de94, de00, cmc, hunterde) compare each row with a standard:
    standard=(v1, v2, v3) in the start equation (X, Y, Z for spectra), standard_row= a row's
    index or its name among `names`, or pairs=True. weights=(kL, kC, kH) sets the factors of
    de94 and de00, (l, c) those of cmc, a list of both kinds both; tolerance=T judges each
    row: a difference at most T passes.

    start="spectrum" takes reflectance spectra, in percent or with reflectance="fraction", at
    `wavelengths` evenly spaced 1, 5, 10 or 20 nm apart within 360 to 830 nm, weighted to
    X, Y, Z by the ASTM E308 method; bandpass="stearns" corrects the values for a triangular
    bandpass as wide as the interval first ("none", the default, takes them as corrected). `names`, one text per row, go in front of the lines.

    Wrong names, equations not offered for the observer and illuminant, arguments that do not
    go together, arrays of another shape and jobs out of range raise ValueError, in the command
    line's words (the message shows a name's first 80 bytes, its control characters escaped);
    values that are not numbers raise TypeError.

    adapt_to= a white computes the end equations under it, each row's values taken under
    `illuminant` and adapted (and a standard= with them) by cat= "xyz", "vonkries", "bradford"
    (default), "cat02" or "cat16", as --adapt-to and --cat do.

Result
    values     float32 array of shape (n, count): the numbers of every end equation, side by
               side (count is 1 for a single-number index, 4 or 6 for a difference, else 3 per
               equation); not a number where a row was not converted
    status     uint8 array of shape (n,), one per row:
                   CONVERTED (0)      converted
                   OUT_OF_BOUNDS (1)  the colour is out of bounds for the observer and
                                      illuminant; NaN and infinite values are, too
                   INPUT_FAULT (2)    an arithmetic fault while turning the values into X, Y, Z
                   OUTPUT_FAULT (3)   an arithmetic fault while computing the end equation
    verdict    with a tolerance, "Pass" or "Fail" per row ("" where it was not converted);
               else None
    columns    the names of the numbers, as the command line's csv header has them
    names      the names given, or None
    lines()    one text per row as the command line writes it: the name and a tab, then the
               result lines joined by tabs, or in their place "Input Values out of Bounds.",
               "Conversion Error" or "Error in Calculations"
    to_pandas(ascii=False)
               a DataFrame indexed by the names (or by row number), with the value columns
               named as `columns`, then "status" and, with a tolerance, "verdict" (a category
               of "Pass" and "Fail"); ascii=True names the columns so that they can be typed:
               "dE00", "dL'", "L*", "deg" for a degree sign

A QC run: convert(values, start, end, illuminant=[...], standard_row=..., limits=..., ...)
    With a list of illuminants, the end "mi" or limits=, convert judges a batch as the command
    line's QC run does. start="spectrum" takes spectra, values of shape (n, len(wavelengths)),
    with wavelengths=, reflectance= and bandpass= as convert takes them; several illuminants
    need spectra. Every end equation is computed under each illuminant in
    turn; "mi" is the metamerism index from the first illuminant to each further one, with
    mi_correction="additive" (default) or "multiplicative" and mi_formula="deab" (default),
    "de94", "de00" or "cmc". The standard is standard_row= (a row's index, or its name among
    names=, one per row, which lines() put first) or standard= (three values in the start
    equation, X, Y, Z for spectra, under one illuminant). adapt_to= and cat= adapt the samples
    and the standard of a run under one illuminant, as convert does. limits= is a text such as "dL=-1:1,dC=0.8" or a dict such as
    {"dL": (-1, 1), "dC": 0.8}, on dL, da, db, dC and dH; tolerance= and weights= as on the
    command line. The result has values, status, columns ("L*@D65", "MI@A", ...), verdict (a
    list of "Pass" or "Fail dL@A ..." texts, None for a row not converted; None without a
    tolerance or limits), lines() as the command line writes them, and summary(): per column a
    dict of count, mean, sd, min, median, p95 and max, then the counts "Pass", "Fail" and
    "not converted".

equations(observer=10, illuminant="D65")
    The list texts offered for the observer and illuminant, as a dict of four lists: "start",
    "color", "whiteness" and "difference", in the window's order.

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
    if isinstance(name_or_names, str):
        return [name_or_names]
    try:
        return list(name_or_names)
    except TypeError:  # no names at all: convert itself says what end must be
        return []


def convert(values, start="xyz", end="lab", observer=10, illuminant="D65", jobs=None, **options):
    """Converts every row of values from the start to the end equation; see help(tintovar)."""
    qc_run = (not isinstance(illuminant, str) or options.get("limits") is not None
              or any(name in ("mi", "MI") for name in _names(end)))
    if qc_run:
        return _tintovar.qc_run(values, start, end, observer, illuminant, jobs, **options)
    return _tintovar.convert(values, start, end, observer, illuminant, jobs, **options)


# Column names that can be typed: what a keyboard has no key for, spelt out.
_TYPED = str.maketrans({"Δ": "d", "′": "'", "°": "deg"})


def ascii_name(column):
    """The column name as it can be typed: "ΔE00" as "dE00", "ΔL′" as "dL'"."""
    return column.translate(_TYPED)


def _to_pandas(result, ascii=False):
    import pandas as pd

    columns = [ascii_name(c) if ascii else c for c in result.columns]
    index = (pd.Index(result.names, name="name") if result.names is not None
             else pd.RangeIndex(len(result)))
    frame = pd.DataFrame(result.values, index=index, columns=columns, copy=False)
    frame["status"] = result.status
    if result.verdict is not None:
        codes = result.verdict.astype(object)
        frame["verdict"] = pd.Categorical(codes, categories=["Pass", "Fail"])
    return frame


_to_pandas.__doc__ = "The result as a pandas DataFrame; see help(tintovar)."
Result.to_pandas = _to_pandas

__all__ = [
    "CONVERTED",
    "INPUT_FAULT",
    "OUT_OF_BOUNDS",
    "OUTPUT_FAULT",
    "QcResult",
    "Result",
    "ascii_name",
    "convert",
    "equations",
    "white",
]
