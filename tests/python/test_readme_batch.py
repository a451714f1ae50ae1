# The README's example of a named file as pandas writes it, converted by tintovar-convert and read
# back, run as written in a folder of its own: the Python blocks must print the text block after
# them, and each command of the console block its lines (standard error first).
import contextlib
import io
import os
import re
import subprocess
from pathlib import Path

README = Path(os.environ["TINTOVAR_SOURCE"]) / "README.md"
SECTION = "## Batch use"
MARKER = "**Names.**"


def example_blocks():
    text = README.read_text()
    section = text[text.index(SECTION):]
    section = section[:section.find("\n## ", len(SECTION))]
    names = section[section.index(MARKER):]
    return re.findall(r"```(\w*)\n(.*?)```", names, re.S)[:4]


def console(block):
    """The commands of a console block, each with the lines it shows."""
    commands = []
    for line in block.splitlines():
        if line.startswith("$ "):
            commands.append((line[2:], []))
        else:
            commands[-1][1].append(line)
    return commands


def trimmed(text):
    return [line.rstrip() for line in text.rstrip("\n").splitlines()]


def test_a_named_pandas_file_is_converted_and_read_back(tmp_path, monkeypatch):
    kinds = [kind for kind, _ in example_blocks()]
    assert kinds == ["python", "", "python", "text"]
    (_, write), (_, session), (_, read), (_, printed) = example_blocks()
    monkeypatch.chdir(tmp_path)
    names = {}
    exec(write, names)
    for command, shown in console(session):
        command = command.replace("build/tintovar-convert", os.environ["TINTOVAR_CONVERT"], 1)
        done = subprocess.run(command, shell=True, capture_output=True, text=True)
        assert trimmed(done.stderr + done.stdout) == shown, command
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        exec(read, names)
    assert trimmed(out.getvalue()) == trimmed(printed)
