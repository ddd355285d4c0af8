"""velmot.sweep and velmot.compare give the tables of --sweep and --compare: the same bytes (a
comparison's wall times aside, which no two runs share), its columns as arrays."""

import math
import os
import subprocess
import threading
import time

import numpy as np
import pytest

import velmot
from conftest import EXAMPLES, program, same_bits

EXAMPLE = {p.name: p for p in EXAMPLES}
DRIVEN, HYDROGEN = EXAMPLE["driven-resonance.velmot"], EXAMPLE["hydrogen-n1.velmot"]
RESONANCE = DRIVEN.parent / "resonance.csv"


def command(*arguments, cwd=None):
    done = subprocess.run([program(), "--lang", "ru", *map(str, arguments)],
                          capture_output=True, cwd=cwd)
    return done.returncode, done.stdout.decode()


def test_a_sweep_file_gives_the_commands_table():
    table = velmot.sweep(str(DRIVEN), str(RESONANCE), steps=3000, jobs=3)
    assert (table.status, table.text) == command("--sweep", DRIVEN, RESONANCE, "--steps", 3000)
    assert len(table) == len(table["row"]) == 40 and table["state"][0] == "ok"
    assert table["row"].dtype == np.int64 and list(table["row"]) == list(range(1, 41))



def most_threads_while(work):
    """The most threads this process had at once while work() ran, looked at every millisecond."""
    most, done = [0], threading.Event()

    def look():
        while not done.is_set():
            with open("/proc/self/status") as status:
                line = next(line for line in status if line.startswith("Threads:"))
            most[0] = max(most[0], int(line.split()[1]))
            time.sleep(0.001)

    looker = threading.Thread(target=look)
    looker.start()
    try:
        work()
    finally:
        done.set()
        looker.join()
    return most[0]


def test_jobs_0_runs_a_thread_a_core_the_process_may_run_on():
    """jobs=0 runs the rows on one thread a core of the process's affinity mask (taskset, a Slurm
    job), not one a core of the machine: on one core as many threads as jobs=1."""
    mask = os.sched_getaffinity(0)
    try:
        os.sched_setaffinity(0, {min(mask)})  # the threads started from here on take it

        def threads(jobs):
            return most_threads_while(lambda: velmot.sweep(
                str(DRIVEN), vary=["Text13=0.5:1.5:3"], steps=10**6, jobs=jobs))
        assert threads(0) == threads(1)
    finally:
        os.sched_setaffinity(0, mask)

def test_vary_by_short_name_gives_the_commands_table():
    table = velmot.sweep(velmot.Setup.read(HYDROGEN), vary={"h": (1e-19, 1e-18, 4, "log")},
                         steps=2000)
    base_named = velmot.sweep(str(HYDROGEN), vary=["Text18=1e-19:1e-18:4:log"], steps=2000)
    assert base_named.text == command("--sweep", HYDROGEN, "--vary", "Text18=1e-19:1e-18:4:log",
                                      "--steps", 2000)[1]
    # A set-up read from a file keeps its name, which the table's command gives.
    assert table.text == base_named.text
    h = table["Text18"]
    assert h.dtype == np.float64 and (h[0], h[-1]) == (1e-19, 1e-18) and np.all(np.diff(h) > 0)


def test_rows_given_as_dicts_are_a_sweep_file_named_rows(tmp_path):
    rows = [{"w0": 0.5, "Check1": False}, {"w0": 1.0, "Check1": True},
            {"w0": "abc", "Check1": False}]
    table = velmot.sweep(str(DRIVEN), rows, steps=1000)
    (tmp_path / "rows").write_text("Text13,Check1\n0.5,0\n1.0,1\nabc,0\n")
    status, text = command("--sweep", DRIVEN, "rows", "--steps", 1000, cwd=tmp_path)
    assert (table.status, table.text) == (status, text)
    assert list(table["state"]) == ["ok", "ok", "message"] and table.status == 1
    assert table.messages == [(3, 0, "Введите правильно данные")]
    frame = table.to_pandas()
    assert list(frame.columns) == list(table.columns) and math.isnan(frame["t [s]"][2])


def test_a_bad_row_and_an_unreadable_sweep_file(tmp_path):
    # The third line's value holds a tab, and so does the file's name: the value's cell is
    # left empty and the messages name the file without the byte, as the command's table does.
    bad = tmp_path / "bad\trows.csv"
    bad.write_text('Text13\n0.5\n"1\t"\n"1\n')
    table = velmot.sweep(str(DRIVEN), str(bad), steps=100)
    assert (table.status, table.text) == command("--sweep", DRIVEN, bad, "--steps", 100)
    assert table.status == 2 and list(table["state"]) == ["ok", "bad row", "bad row"]
    assert "\t" not in "".join(table["message"]) and table.messages[0][0] == 2
    with pytest.raises(velmot.SetupError) as raised:
        velmot.sweep(str(DRIVEN), str(tmp_path / "none.csv"), steps=100)
    assert raised.value.message.endswith("файл не удаётся прочитать.")
    with pytest.raises(ValueError):
        velmot.sweep(str(DRIVEN), vary=["Text13=1:2"], steps=100)


def test_a_value_that_is_no_utf8_stays_its_byte(tmp_path):
    (tmp_path / "latin1.csv").write_bytes(b"Text13\n0.5\n\xff1\n")
    table = velmot.sweep(str(DRIVEN), str(tmp_path / "latin1.csv"), steps=10)
    done = subprocess.run([program(), "--lang", "ru", "--sweep", str(DRIVEN),
                           str(tmp_path / "latin1.csv"), "--steps", "10"], capture_output=True)
    assert table.bytes == done.stdout and b"\xff1" in table.bytes
    assert list(table["state"]) == ["ok", "bad row"] and table["Text13"][1] == "\udcff1"


def test_written_it_is_the_commands_bytes(tmp_path):
    table = velmot.sweep(str(DRIVEN), str(RESONANCE), steps=500)
    table.write(tmp_path / "table.csv")
    command("--sweep", DRIVEN, RESONANCE, "--steps", 500, "--out", tmp_path / "cli.csv")
    assert (tmp_path / "table.csv").read_bytes() == (tmp_path / "cli.csv").read_bytes()


def without_wall_times(text):
    lines = text.splitlines()
    header = next(line for line in lines if not line.startswith("#")).split(",")
    # The times, their spread, how many runs each measurement took and whether it is noise.
    timed = [i for i, name in enumerate(header) if name.startswith("wall_time")]
    return [",".join(c for i, c in enumerate(line.split(",")) if i not in timed)
            if not line.startswith("#") else line for line in lines]


@pytest.mark.parametrize("example,options,arguments", [
    ("compare-spring.velmot", dict(periods=1, methods="rk4,verlet,dopri5"),
     ["--periods", "1", "--methods", "rk4,verlet,dopri5"]),
    ("compare-hydrogen.velmot", dict(steps=101, halvings=2, methods=["rk4", "gl4"],
                                     repetitions=1),
     ["--steps", "101", "--halvings", "2", "--methods", "rk4,gl4", "--repetitions", "1"]),
])
def test_compare_gives_the_commands_table(example, options, arguments):
    table = velmot.compare(str(EXAMPLE[example]), **options)
    status, text = command("--compare", EXAMPLE[example], *arguments)
    assert table.status == status == 0
    assert without_wall_times(table.text) == without_wall_times(text)
    assert table["error [m]"].dtype == np.float64 and np.all(table["wall_time [s]"] > 0)
    assert same_bits(table["h [s]"][:2], [table["h [s]"][0], table["h [s]"][0] / 2])


@pytest.mark.parametrize("options,error", [
    (dict(methods="rk5"), ValueError), (dict(steps=10, periods=1), ValueError),
    (dict(halvings=-1), ValueError), (dict(tolerance=2), ValueError),
])
def test_compare_refuses_what_the_command_refuses(options, error):
    with pytest.raises(error):
        velmot.compare(str(EXAMPLE["compare-spring.velmot"]), **options)


def test_compare_of_a_setup_that_start_refuses():
    with pytest.raises(velmot.SetupError) as raised:
        velmot.compare(velmot.Setup(h="abc"), steps=10)
    assert raised.value.message == "Введите правильно данные"
