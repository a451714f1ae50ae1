# Importing the module: where NumPy cannot be imported, the ImportError says that NumPy is what
# is missing, rather than failing later inside a conversion.
import os
import subprocess
import sys

import pytest


def import_with(setup):
    """Imports tintovar in a fresh interpreter after `setup`; returns the exception's text."""
    code = setup + "\ntry:\n    import tintovar\nexcept ImportError as e:\n    print(type(e).__name__, e)\n"
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                          env=os.environ)
    assert done.returncode == 0, done.stderr
    return done.stdout.strip()


@pytest.mark.parametrize("setup, expected", [
    pytest.param("", "", id="with NumPy, the import succeeds"),
    pytest.param("import sys; sys.modules['numpy'] = None",
                 "ImportError tintovar needs NumPy", id="without NumPy, the error names it"),
])
def test_import(setup, expected):
    said = import_with(setup)
    assert said.startswith(expected) and (expected or said == "")
