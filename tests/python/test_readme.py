# The examples of the README's section on Python, Dask and SQLite, run as written: each Python
# block must print the text block after it, and the sqlite3 session its own output. The README's
# cluster "tcp://scheduler:8786" is a local one here, reached over loopback.
import contextlib
import io
import os
import re
import socket
import subprocess
from pathlib import Path

import pytest
from distributed import LocalCluster

README = Path(os.environ["TINTOVAR_SOURCE"]) / "README.md"
SECTION = "## Using Tintovar from Python, Dask and SQLite"


def blocks():
    text = README.read_text()
    section = text[text.index(SECTION):]
    section = section[:section.find("\n## ", len(SECTION))]
    return re.findall(r"```(\w+)\n(.*?)```", section, re.S)


def examples(language):
    found = blocks()
    return [(code, found[i + 1][1] if i + 1 < len(found) and found[i + 1][0] == "text" else None)
            for i, (kind, code) in enumerate(found) if kind == language]


@contextlib.contextmanager
def scheduler_named_scheduler():
    """A cluster on 127.0.0.1 that the name and port of the README reach."""
    with LocalCluster(n_workers=2, threads_per_worker=1, host="127.0.0.1",
                      dashboard_address=None) as cluster:
        port = int(cluster.scheduler_address.rsplit(":", 1)[1])
        original = socket.getaddrinfo

        def resolve(host, service, *rest, **named):
            if host == "scheduler" and int(service) == 8786:
                host, service = "127.0.0.1", port
            return original(host, service, *rest, **named)

        socket.getaddrinfo = resolve
        try:
            yield
        finally:
            socket.getaddrinfo = original


def test_the_section_has_one_example_each():
    assert [kind for kind, _ in blocks() if kind != "text"] == ["python"] * 4 + ["console"]


@pytest.mark.parametrize("number", [0, 1, 2, 3],
                         ids=["python", "difference", "spectra into pandas", "dask"])
def test_python_example(number):
    code, expected = examples("python")[number]
    printed = io.StringIO()
    cluster = scheduler_named_scheduler() if "Client(" in code else contextlib.nullcontext()
    with cluster, contextlib.redirect_stdout(printed):
        namespace = {}
        exec(compile(code, str(README), "exec"), namespace)
        if "client" in namespace:
            namespace["client"].close()
    assert printed.getvalue() == expected


def test_sqlite_session(tmp_path):
    (session,) = [code for code, _ in examples("console")]
    lines = session.splitlines()
    assert lines[0] == "$ sqlite3 lab.db"
    statements = [line[len("sqlite> "):] for line in lines if line.startswith("sqlite> ")]
    output = [line for line in lines[1:] if not line.startswith("sqlite> ")]
    # The session's relative path, build/sqlite/tintovar, reaches this build.
    (tmp_path / "build").symlink_to(Path(os.environ["TINTOVAR_BUILD"]))
    done = subprocess.run(["sqlite3", "lab.db"], input="\n".join(statements) + "\n",
                          capture_output=True, text=True, cwd=tmp_path)
    assert done.stderr == ""
    assert done.stdout.splitlines() == output
