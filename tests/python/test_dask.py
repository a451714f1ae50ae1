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
