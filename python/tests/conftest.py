"""What the module's tests share: the program beside the module, the shipped examples, and the
run of a set-up by the command line with --batch --csv, read back."""

import math
import os
import pathlib
import subprocess

import numpy as np
import pytest

SOURCE = pathlib.Path(__file__).resolve().parents[2]
EXAMPLES = sorted((SOURCE / "examples").glob("*.velmot"))


def program():
    path = os.environ.get("VELMOT_PROGRAM")
    if not path:
        pytest.skip("VELMOT_PROGRAM names no program to compare with (the suite gives it)")
    return path


class BatchRun:
    """What ``Velmot --batch FILE --steps N --csv C --log L`` gave."""

    def __init__(self, folder, setup_file, steps):
        csv, log = folder / "run.csv", folder / "run.dat"
        done = subprocess.run(
            [program(), "--lang", "ru", "--batch", str(setup_file), "--steps", str(steps),
             "--csv", str(csv), "--log", str(log)], capture_output=True)
        self.status = done.returncode
        self.stdout = done.stdout.decode()
        self.stderr = done.stderr.decode().splitlines()
        self.log = log.read_bytes() if log.exists() else b""
        self.columns = read_csv(csv) if csv.exists() else {}


def read_csv(path):
    """The columns of a run's CSV, each number read back from its 17 digits; an empty cell is
    NaN, as pandas reads it."""
    lines = [line for line in path.read_bytes().decode().split("\r\n") if line and not line.startswith("#")]
    names = lines[0].split(",")
    rows = [[float(cell) if cell else math.nan for cell in line.split(",")] for line in lines[1:]]
    table = np.array(rows, dtype=np.float64).reshape(len(rows), len(names))
    return {name: table[:, i].copy() for i, name in enumerate(names)}


def same_bits(a, b):
    """Whether two float64 arrays hold the same numbers bit for bit (-0.0 is not 0.0), NaN
    matching NaN."""
    a, b = np.asarray(a, dtype=np.float64), np.asarray(b, dtype=np.float64)
    if a.shape != b.shape:
        return False
    nan = np.isnan(a) & np.isnan(b)
    return bool(np.array_equal(a.view(np.uint64)[~nan], b.view(np.uint64)[~nan]))


def box_lines(boxes):
    return "".join(f"{name}={text}\n" for name, text in boxes.items())


@pytest.fixture
def batch(tmp_path):
    """batch(setup_file, steps): the command line's run of the set-up file."""
    return lambda setup_file, steps: BatchRun(tmp_path, setup_file, steps)
