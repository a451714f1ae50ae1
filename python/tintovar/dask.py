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

from . import convert as tintovar_convert


def _wavelength(column):
    """The nanometres a column's name gives: 400, "400" or "400 nm"."""
    try:
        return int(str(column).lower().removesuffix("nm").strip())
    except ValueError:
        raise ValueError(f"the column {column!r} names no wavelength; give wavelengths=") from None


def convert(frame, columns=None, start="xyz", end="lab", observer=10, illuminant="D65",
            names=None, status="status", jobs=1, *, standard=None, standard_row=None,
            pairs=False, weights=None, tolerance=None, wavelengths=None, reflectance=None,
            bandpass=None, adapt_to=None, cat=None, limits=None, mi_correction=None,
            mi_formula=None, verdict="verdict"):
    """Adds the end equations' numbers, a status column and a verdict to a Dask DataFrame.

    `columns` names the columns of values in the start equation: three (X, Y, Z by default),
    six with pairs=True (the standard's, then the sample's), or with start="spectrum" one per
    wavelength, whose names give the wavelengths (400, "400" or "400 nm") unless
    `wavelengths` does. The other keywords are those of tintovar.convert, a QC run's too (a
    list of illuminants, the end "mi", limits=); standard_row= is the index label of the row
    that is the standard, which is computed first and goes to every partition.

    The new columns are named after the result's columns (L*, a*, b* for "L* a* b*", L*@D65
    and MI@A in a run under several illuminants), or by `names`, and hold float32; `status`
    names the column of statuses (uint8, as tintovar.convert gives them) and `verdict`, with a
    tolerance or limits, that of "Pass" and "Fail" (a QC run's "Fail dL@A ..."). `jobs` is the
    number of threads per partition: 1 by default, since the scheduler already runs partitions
    side by side. Arguments are checked at once: a wrong one raises ValueError here, not when
    the frame is computed.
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

    given = dict(standard=standard, pairs=pairs or None, weights=weights, tolerance=tolerance,
                 wavelengths=wavelengths, reflectance=reflectance, bandpass=bandpass,
                 adapt_to=adapt_to, cat=cat, limits=limits, mi_correction=mi_correction,
                 mi_formula=mi_formula)
    settings = dict(start=start, end=end, observer=observer, illuminant=illuminant,
                    **{key: value for key, value in given.items() if value is not None})
    standard_values = None  # the standard row's values, put before each partition's rows
    if standard_row is not None:
        if standard is not None:
            raise ValueError("give the standard once: standard= or standard_row=")
        row = frame.loc[standard_row][columns].compute().to_numpy()
        if len(row) != 1:
            raise ValueError(f"standard_row {standard_row!r} names {len(row)} rows, not one")
        standard_values = row[:1]
        settings["standard_row"] = 0
    # The arguments checked, and the result's columns, on no rows at all but the standard's.
    first = (np.empty((0, width)) if standard_values is None
             else standard_values.astype(np.float64))
    empty = tintovar_convert(first, **settings)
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
                                verdict if judged else None, settings, standard_values, jobs,
                                meta=meta)


def _convert_partition(partition, columns, names, status, verdict, settings, standard_values,
                       jobs):
    values = partition[columns].to_numpy()
    skipped = 0
    if standard_values is not None:
        values = np.concatenate([standard_values.astype(values.dtype), values])
        skipped = 1
    result = tintovar_convert(values, jobs=jobs, **settings)
    added = {name: result.values[skipped:, k] for k, name in enumerate(names)}
    added[status] = result.status[skipped:]
    if verdict is not None:
        added[verdict] = np.asarray(result.verdict, dtype=object)[skipped:]
    return partition.assign(**added)
