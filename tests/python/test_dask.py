# tintovar.dask.convert on a real cluster of two worker processes over loopback TCP.
import dask.dataframe as dd
import numpy as np
import pandas as pd
import pytest
from distributed import Client, LocalCluster

import tintovar
import tintovar.dask


@pytest.fixture(scope="module")
def client():
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                      protocol="tcp", dashboard_address=None) as cluster, \
            Client(cluster) as client:
        assert all(address.startswith("tcp://127.0.0.1:")
                   for address in client.scheduler_info()["workers"])
        yield client


def measurements(rows, partitions):
    values = np.random.default_rng(11).uniform(0, 110, size=(rows, 3)).astype(np.float32)
    values[::97] = [200, 10, 70]  # out of bounds now and then
    frame = pd.DataFrame(values, columns=["X", "Y", "Z"])
    frame["sample"] = np.arange(rows)
    return dd.from_pandas(frame, npartitions=partitions), values


def test_a_million_rows_on_two_workers_equal_the_call_in_process(client):
    frame, values = measurements(1_000_000, 8)
    assert frame.npartitions == 8
    converted = tintovar.dask.convert(frame, end="lab", observer=2).compute()
    expected = tintovar.convert(values, end="lab", observer=2)

    assert list(converted.columns) == ["X", "Y", "Z", "sample", "L*", "a*", "b*", "status"]
    np.testing.assert_array_equal(converted["sample"].to_numpy(), np.arange(len(values)))
    np.testing.assert_array_equal(converted[["L*", "a*", "b*"]].to_numpy(), expected.values)
    np.testing.assert_array_equal(converted["status"].to_numpy(), expected.status)
    assert (converted["status"] == tintovar.OUT_OF_BOUNDS).sum() >= len(values) // 97
    workers = client.run(lambda: 1)
    assert len(workers) == 2


def test_names_and_a_single_number_index(client):
    frame, values = measurements(10_000, 3)
    converted = tintovar.dask.convert(frame, end="W(CIE) T(CIE)", names=["Yr", "W", "T"],
                                      status="verdict").compute()
    expected = tintovar.convert(values, end="cie")
    np.testing.assert_array_equal(converted[["Yr", "W", "T"]].to_numpy(), expected.values)
    assert converted["verdict"].dtype == np.uint8


@pytest.mark.parametrize("arguments,message", [
    pytest.param(dict(end="lba"), "'lba' is not an end equation", id="unknown equation"),
    pytest.param(dict(columns=("X", "Y")), "3 columns, not 2", id="two columns"),
    pytest.param(dict(columns=("X", "Y", "Q")), "no column 'Q'", id="missing column"),
    pytest.param(dict(end="yxy"), "would replace columns", id="Y of Y x y is an input"),
    pytest.param(dict(names=["a", "b"]), "3 numbers; names has 2", id="too few names"),
])
def test_wrong_arguments_fail_before_computing(arguments, message):
    frame, _ = measurements(100, 2)
    with pytest.raises(ValueError, match=message):
        tintovar.dask.convert(frame, **arguments)


def test_several_ends_against_a_standard_with_a_tolerance(client):
    frame, values = measurements(20_000, 4)
    arguments = dict(end="lab,de00", standard=(41.24, 21.26, 1.93), tolerance=40,
                     weights=(2, 1, 1))
    converted = tintovar.dask.convert(frame, **arguments).compute()
    expected = tintovar.convert(values, **arguments)
    assert list(converted.columns)[4:] == list(expected.columns) + ["status", "verdict"]
    np.testing.assert_array_equal(converted[list(expected.columns)].to_numpy(), expected.values)
    assert converted["verdict"].tolist() == expected.verdict.tolist()
    assert {"Pass", "Fail"} <= set(expected.verdict.tolist())


def test_spectra_by_their_columns_and_a_standard_row(client):
    wavelengths = list(range(400, 701, 20))
    spectra = np.random.default_rng(3).uniform(5, 95, size=(3_000, len(wavelengths)))
    table = pd.DataFrame(spectra.astype(np.float32), columns=[f"{nm} nm" for nm in wavelengths])
    frame = dd.from_pandas(table, npartitions=3)
    converted = tintovar.dask.convert(frame, columns=table.columns, start="spectrum",
                                      end="de00", standard_row=1500, tolerance=20,
                                      illuminant="D50").compute()
    expected = tintovar.convert(table.to_numpy(), start="spectrum", wavelengths=wavelengths,
                                end="de00", standard_row=1500, tolerance=20, illuminant="D50")
    np.testing.assert_array_equal(converted[list(expected.columns)].to_numpy(), expected.values)
    assert converted["ΔE00"].iloc[1500] == 0
    assert converted["verdict"].tolist() == expected.verdict.tolist()


def test_pairs_in_six_columns(client):
    pairs = pd.DataFrame({"L1": [50.0, 50.0], "a1": [2.6772, 0.0], "b1": [-79.7751, 0.0],
                          "L2": [50.0, 50.0], "a2": [0.0, -1.0], "b2": [-82.7485, 2.0]})
    frame = dd.from_pandas(pairs, npartitions=2)
    converted = tintovar.dask.convert(frame, columns=pairs.columns, start="lab", end="de00",
                                      pairs=True).compute()
    np.testing.assert_allclose(converted["ΔE00"], [2.0425, 2.3669], atol=1e-4)


@pytest.mark.parametrize("arguments,message", [
    pytest.param(dict(end="lab", tolerance=2), "tolerance= is for the colour differences",
                 id="a tolerance without a difference"),
    pytest.param(dict(start="spectrum"), 'start="spectrum" needs columns=', id="no spectra"),
    pytest.param(dict(start="spectrum", columns=("X", "Y", "Z")), "names no wavelength",
                 id="columns that are no wavelengths"),
    pytest.param(dict(end="de00", standard_row=5, standard=(1, 2, 3)),
                 "give the standard once", id="two standards"),
])
def test_wrong_report_arguments_fail_before_computing(arguments, message):
    frame, _ = measurements(100, 2)
    with pytest.raises(ValueError, match=message):
        tintovar.dask.convert(frame, **arguments)


def spectra_frame(rows, partitions):
    wavelengths = list(range(400, 701, 20))
    spectra = np.random.default_rng(5).uniform(5, 95, size=(rows, len(wavelengths)))
    table = pd.DataFrame(spectra.astype(np.float32), columns=[f"{nm} nm" for nm in wavelengths],
                         index=pd.RangeIndex(rows) * 10)
    return dd.from_pandas(table, npartitions=partitions), table, wavelengths


@pytest.mark.parametrize("run", [
    pytest.param(dict(end=["lab", "de00", "mi"], illuminant=["D65", "A", "F11"],
                      limits="dL=-5:5,dC=8", mi_formula="de00"), id="three illuminants"),
    pytest.param(dict(end="de00", illuminant="D65", limits={"dH": (-4, 4)}, tolerance=30,
                      bandpass="stearns"), id="limits and a bandpass"),
    pytest.param(dict(end=["deab", "cie"], illuminant="D65", limits="db=6", adapt_to="D50",
                      cat="cat02"), id="adapted"),
])
def test_a_qc_run_by_spectra_columns_equals_the_run_in_process(client, run):
    frame, table, wavelengths = spectra_frame(4_000, 4)
    converted = tintovar.dask.convert(frame, columns=table.columns, start="spectrum",
                                      standard_row=1500 * 10, **run).compute()
    expected = tintovar.convert(table.to_numpy(), start="spectrum", wavelengths=wavelengths,
                                standard_row=1500, **run)
    assert list(converted.columns)[len(table.columns):] == \
        list(expected.columns) + ["status", "verdict"]
    np.testing.assert_array_equal(converted[list(expected.columns)].to_numpy(), expected.values)
    np.testing.assert_array_equal(converted["status"].to_numpy(), expected.status)
    assert converted["verdict"].tolist() == expected.verdict
    assert converted["verdict"].iloc[1500] == "Pass"
    assert any(v.startswith("Fail") for v in expected.verdict)


def test_a_qc_run_of_three_values_against_a_standard(client):
    frame, values = measurements(20_000, 4)
    arguments = dict(end="lab,deab", standard=(41.24, 21.26, 1.93), limits="dL=-20:20",
                     adapt_to="A")
    converted = tintovar.dask.convert(frame, **arguments).compute()
    expected = tintovar.convert(values, **arguments)
    np.testing.assert_array_equal(converted[list(expected.columns)].to_numpy(), expected.values)
    assert converted["verdict"].tolist() == expected.verdict
    assert None in expected.verdict and "Pass" in expected.verdict


@pytest.mark.parametrize("arguments,message", [
    pytest.param(dict(end="lab", limits="dL=1"), "--limits judges a colour difference",
                 id="limits without a difference"),
    pytest.param(dict(end="de00,mi", illuminant=["D65", "A"], standard=(1, 2, 3)),
                 "several illuminants need start='spectrum'", id="illuminants of three values"),
    pytest.param(dict(end="deab", limits="dL=1", standard=(41, 21, 2), adapt_to="D99"),
                 "unknown illuminant 'D99' for adapt_to=", id="unknown white"),
])
def test_wrong_qc_arguments_fail_before_computing(arguments, message):
    frame, _ = measurements(100, 2)
    with pytest.raises(ValueError, match=message):
        tintovar.dask.convert(frame, **arguments)
