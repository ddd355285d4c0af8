#!/usr/bin/env python3
"""The Python module against the command line, on the shipped hydrogen orbit, 10^6 steps:

- velmot.run(setup, 10**6, every=1000) against `--batch` of the set-up with NC = 1000;
- velmot.run(setup, 10**6) (10^6 rows) against `--batch --csv` of the shipped set-up;
- the resident memory a run of 10^6 rows adds, against its arrays' own size;
- how long Ctrl+C takes to end a run (SIGINT sent to KeyboardInterrupt caught).

The module runs in this process, the command as a process of its own (its start included; its
start alone is measured too). Rounds alternate the two, and the medians are given with their
range. Usage: python3 bench/python_bench.py BUILD_DIR [ROUNDS]
"""

import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import textwrap
import time

build = pathlib.Path(sys.argv[1]).resolve()
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
sys.path.insert(0, str(build / "python"))
import velmot  # noqa: E402

source = pathlib.Path(__file__).resolve().parents[1]
shipped = source / "examples" / "hydrogen-n1.velmot"
program = build / "Velmot"
STEPS = 10**6
work = pathlib.Path(tempfile.mkdtemp())
sparse_file = work / "sparse.velmot"
sparse_file.write_text(shipped.read_text().replace("Text15=1\n", "Text15=1000\n"))


def command(*arguments):
    began = time.perf_counter()
    subprocess.run([str(program), *map(str, arguments)], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return time.perf_counter() - began


def module(setup, every=None):
    began = time.perf_counter()
    run = velmot.run(setup, STEPS, every=every)
    took = time.perf_counter() - began
    assert run.steps == STEPS
    return took


def summary(values):
    return f"{statistics.median(values):.3f} s ({min(values):.3f}–{max(values):.3f})"


setup = velmot.Setup.read(shipped)
times = {k: [] for k in ["start", "batch", "run1000", "csv", "run1"]}
for _ in range(rounds):
    times["start"].append(command("--batch", shipped, "--steps", 0, "--log", work / "s.dat"))
    times["batch"].append(command("--batch", sparse_file, "--steps", STEPS, "--log", work / "b.dat"))
    times["run1000"].append(module(setup, every=1000))
    times["csv"].append(command("--batch", shipped, "--steps", STEPS, "--log", work / "c.dat",
                                "--csv", work / "c.csv"))
    times["run1"].append(module(setup))

ratios_sparse = [m / c for m, c in zip(times["run1000"], times["batch"])]
ratios_rows = [m / c for m, c in zip(times["run1"], times["csv"])]

# The peak resident memory of the process (VmHWM: its memory's own, which a fork's rusage
# would take over from this process).
MEMORY = textwrap.dedent("""
    import sys
    sys.path.insert(0, sys.argv[1])
    import velmot
    def peak():
        line = next(l for l in open("/proc/self/status") if l.startswith("VmHWM:"))
        return int(line.split()[1]) * 1024
    setup = velmot.Setup.read(sys.argv[2])
    velmot.run(setup, 1000)  # everything loaded and touched once
    before = peak()
    run = velmot.run(setup, 10**6)
    after = peak()
    arrays = sum(a.nbytes for a in run.columns.values())
    print(after - before, arrays)
""")
added, arrays = map(int, subprocess.run(
    [sys.executable, "-c", MEMORY, str(build / "python"), str(shipped)], check=True,
    capture_output=True, text=True).stdout.split())

INTERRUPT = textwrap.dedent("""
    import os, signal, sys, threading, time
    sys.path.insert(0, sys.argv[1])
    import velmot
    setup = velmot.Setup.read(sys.argv[2])
    for _ in range(10):
        sent = []
        def interrupt():
            time.sleep(0.3)
            sent.append(time.perf_counter())
            os.kill(os.getpid(), signal.SIGINT)
        threading.Thread(target=interrupt).start()
        try:
            velmot.run(setup, 10**12)
        except KeyboardInterrupt:
            print(time.perf_counter() - sent[0])
""")
latencies = [float(v) for v in subprocess.run(
    [sys.executable, "-c", INTERRUPT, str(build / "python"), str(shipped)], check=True,
    capture_output=True, text=True).stdout.split()]

print(f"{rounds} rounds, 10^6 steps of {shipped.name}, build {build.name}")
print(f"command's start (--steps 0):          {summary(times['start'])}")
print(f"--batch, NC = 1000:                   {summary(times['batch'])}")
print(f"velmot.run(every=1000):               {summary(times['run1000'])}")
print(f"  against --batch:                    {statistics.median(ratios_sparse):.3f} x "
      f"({min(ratios_sparse):.3f}–{max(ratios_sparse):.3f})")
print(f"--batch --csv, NC = 1:                {summary(times['csv'])}")
print(f"velmot.run(), 10^6 rows:              {summary(times['run1'])}")
print(f"  against --batch --csv:              {statistics.median(ratios_rows):.3f} x "
      f"({min(ratios_rows):.3f}–{max(ratios_rows):.3f})")
print(f"memory a run of 10^6 rows adds:       {added / 2**20:.1f} MiB for "
      f"{arrays / 2**20:.1f} MiB of arrays ({added / arrays:.3f} x)")
print(f"Ctrl+C to KeyboardInterrupt, 10 runs: median {statistics.median(latencies) * 1000:.1f} ms,"
      f" longest {max(latencies) * 1000:.1f} ms")
