"""cmake --install puts the module where Debian's python3 finds packages below the prefix,
and the installed module runs a set-up as the built one does."""

import os
import pathlib
import subprocess
import sys

import pytest


def test_the_installed_module_runs_the_installed_examples(tmp_path):
    build = os.environ.get("VELMOT_BUILD")
    if not build:
        pytest.skip("VELMOT_BUILD names no build folder to install (the suite gives it)")
    prefix = tmp_path / "prefix"
    subprocess.run(["cmake", "--install", build, "--prefix", str(prefix)], check=True,
                   capture_output=True)
    packages = prefix / "lib" / "python3" / "dist-packages"
    script = ("import sys, velmot; run = velmot.run(sys.argv[1], 1000); "
              "print(velmot.__file__, run.boxes['Text10'], len(run['t']))")
    done = subprocess.run(
        [sys.executable, "-c", script, str(prefix / "share/velmot/examples/free-fall.velmot")],
        capture_output=True, text=True, cwd=tmp_path,
        env={**os.environ, "PYTHONPATH": str(packages)})
    where, time, rows = done.stdout.split()
    assert pathlib.Path(where) == packages / "velmot" / "__init__.py", done.stderr
    assert (time, rows) == ("1", "100")
