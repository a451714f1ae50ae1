"""Tintovar's conversions for Dask DataFrames, partition by partition.

    import dask.dataframe as dd
    from distributed import Client
    import tintovar.dask

    client = Client("tcp://scheduler:8786")
    frame = dd.read_parquet("measurements/")
    lab = tintovar.dask.convert(frame, columns=("X", "Y", "Z"), end="lab", observer=2)
    lab.to_parquet("lab/")

Each worker converts its partitions with tintovar.convert, so the numbers are those of the
window to the last digit wherever they are computed. The workers need the tintovar module too.
"""

import numpy as np

from . import _tintovar


def _wavelength(column):
    """The nanometres a column's name gives: 400, "400" or "400 nm"."""
    try:
        return int(str(column).lower().removesuffix("nm").strip())
    except ValueError:
        raise ValueError(f"the column {column!r} names no wavelength; give wavelengths=") from None


def convert(frame, columns=None, start="xyz", end="lab", observer=10, illuminant="D65",
            names=None, status="status", jobs=1, *, standard=None, standard_row=None,
            pairs=False, weights=None, tolerance=None, wavelengths=None, reflectance=None,
            bandpass=None, verdict="verdict"):
    """Adds the end equations' numbers, a status column and a verdict to a Dask DataFrame.

    `columns` names the columns of values in the start equation: three (X, Y, Z by default),
    six with pairs=True (the standard's, then the sample's), or with start="spectrum" one per
    wavelength, whose names give the wavelengths (400, "400" or "400 nm") unless
    `wavelengths` does. The other keywords are those of tintovar.convert; standard_row= is the
    index label of the row that is the standard, which is computed first.

    The new columns are named after the result's columns (L*, a*, b* for "L* a* b*"), or by
    `names`, and hold float32; `status` names the column of statuses (uint8, as
    tintovar.convert gives them) and `verdict`, with a tolerance, that of "Pass" and "Fail".
    `jobs` is the number of threads per partition: 1 by default, since the scheduler already
    runs partitions side by side. Arguments are checked at once: a wrong one raises ValueError
    here, not when the frame is computed.
    """
    spectra = isinstance(start, str) and start.lower() == "spectrum"
    width = 6 if pairs is True else 3
    if columns is None:
        if spectra:
            raise ValueError('start="spectrum" needs columns=, the columns of the spectra')
        columns = ("X", "Y", "Z", "X2", "Y2", "Z2")[:width]
    columns = list(columns)
    if spectra and wavelengths is None:
        wavelengths = [_wavelength(column) for column in columns]
    if spectra:
        width = len(wavelengths)
    if len(columns) != width:
        raise ValueError(f"columns must name {width} columns, not {len(columns)}")
    missing = [column for column in columns if column not in frame.columns]
    if missing:
        raise ValueError(f"the frame has no column {', '.join(map(repr, missing))}")

    settings = dict(start=start, end=end, observer=observer, illuminant=illuminant,
                    standard=standard, pairs=pairs, weights=weights, tolerance=tolerance,
                    wavelengths=wavelengths, reflectance=reflectance, bandpass=bandpass)
    if standard_row is not None:
        if standard is not None:
            raise ValueError("give the standard once: standard= or standard_row=")
        row = frame.loc[standard_row][columns].compute().to_numpy()
        if len(row) != 1:
            raise ValueError(f"standard_row {standard_row!r} names {len(row)} rows, not one")
        settings["standard"] = tuple(_tintovar.convert(
            row, **{**settings, "end": "xyz", "tolerance": None, "weights": None}).values[0]) \
            if spectra else tuple(row[0])
    # The arguments checked, and the result's columns, on no rows at all.
    empty = _tintovar.convert(np.empty((0, width)), **settings)
    labels = empty.columns
    names = list(labels if names is None else names)
    if len(names) != len(labels):
        raise ValueError(f"the end equations give {len(labels)} numbers; names has {len(names)}")
    judged = empty.verdict is not None
    added = names + [status] + ([verdict] if judged else [])
    clashes = [name for name in added if name in frame.columns]
    if clashes or len(set(added)) != len(added):
        raise ValueError(f"result columns {added} would replace columns of the frame or each "
                         "other; choose others with names=, status= and verdict=")

    types = {**{name: np.float32 for name in names}, status: np.uint8}
    if judged:
        types[verdict] = object
    meta = frame._meta.assign(**{name: np.array([], dtype=kind) for name, kind in types.items()})
    return frame.map_partitions(_convert_partition, columns, names, status,
                                verdict if judged else None, settings, jobs, meta=meta)


def _convert_partition(partition, columns, names, status, verdict, settings, jobs):
    result = _tintovar.convert(partition[columns].to_numpy(), jobs=jobs, **settings)
    added = {name: result.values[:, k] for k, name in enumerate(names)}
    added[status] = result.status
    if verdict is not None:
        added[verdict] = result.verdict.astype(object)
    return partition.assign(**added)
