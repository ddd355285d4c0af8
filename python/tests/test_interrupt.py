"""A run behaves as a Python library's should: it lets other threads go while its steps go,
and Ctrl+C (SIGINT) ends it with KeyboardInterrupt. Each case runs in a Python of its own,
so that a run that held the GIL or never saw the signal fails by its time limit and does not
hang the suite."""

import os
import subprocess
import sys
import textwrap

from conftest import EXAMPLES

HYDROGEN = next(p for p in EXAMPLES if p.name == "hydrogen-n1.velmot")

# A thread that watches the run's log grow can run only while the run has let the GIL go; once
# it has seen the log grow it sends SIGINT, as Ctrl+C does. Without either, the run of 10^10
# steps would take most of an hour (its rows, one every 32767 steps, fit in memory).
INTERRUPTED = textwrap.dedent("""
    import os, signal, sys, threading, time
    import velmot
    setup = velmot.Setup(velmot.Setup.read(sys.argv[1]).text()
                         .replace("Check2=0", "Check2=1").replace("Text17=10", "Text17=1000"))
    log = sys.argv[2]
    seen = threading.Event()
    def watch():
        while not (os.path.exists(log) and os.path.getsize(log) > 1000):
            time.sleep(0.001)
        seen.set()
        os.kill(os.getpid(), signal.SIGINT)
    threading.Thread(target=watch, daemon=True).start()
    try:
        velmot.run(setup, 10**10, every=32767, log=log)
    except KeyboardInterrupt:
        print("interrupted" if seen.is_set() else "interrupted unseen")
""")


def run_child(script, *arguments, timeout=120):
    return subprocess.run([sys.executable, "-c", script, *map(str, arguments)],
                          capture_output=True, text=True, timeout=timeout, env=os.environ)


def test_ctrl_c_ends_a_run_that_lets_other_threads_go(tmp_path):
    done = run_child(INTERRUPTED, HYDROGEN, tmp_path / "run.dat")
    assert done.stdout.strip() == "interrupted", done.stderr


def test_runs_in_two_threads_give_what_one_gives():
    script = textwrap.dedent("""
        import sys, threading
        import numpy as np
        import velmot
        setup = velmot.Setup.read(sys.argv[1])
        alone = velmot.run(setup, 20000)
        runs = [None, None]
        def one(i):
            runs[i] = velmot.run(setup, 20000)
        threads = [threading.Thread(target=one, args=(i,)) for i in range(2)]
        for t in threads: t.start()
        for t in threads: t.join()
        print(all(np.array_equal(r["x"], alone["x"]) and r.boxes == alone.boxes for r in runs))
    """)
    done = run_child(script, HYDROGEN)
    assert done.stdout.strip() == "True", done.stderr


# A sweep of hours and a comparison of hours, each stopped by SIGINT half a second in, sent by
# a thread that runs only while they let the GIL go.
LONG_TABLES = textwrap.dedent("""
    import os, signal, sys, threading, time
    import velmot
    def interrupt():
        time.sleep(0.5)
        os.kill(os.getpid(), signal.SIGINT)
    for name, make in [
            ("sweep", lambda: velmot.sweep(sys.argv[1], vary={"V0": (1e6, 2e6, 10000)},
                                           steps=10**7, jobs=2)),
            ("compare", lambda: velmot.compare(sys.argv[1], steps=65536, halvings=6,
                                               methods="gl4,rk4", repetitions=1))]:
        threading.Thread(target=interrupt).start()
        try:
            make()
        except KeyboardInterrupt:
            print(name, "interrupted")
""")


def test_ctrl_c_stops_a_sweep_and_a_comparison():
    done = run_child(LONG_TABLES, HYDROGEN)
    assert done.stdout.split("\n")[:2] == ["sweep interrupted", "compare interrupted"], \
        done.stderr


# Rows of 10^12 steps each, which would take days: SIGINT, sent once the first rows are seen
# running (their logs growing), must stop the rows running, not wait for them.
RUNNING_ROWS = textwrap.dedent("""
    import os, signal, sys, threading, time
    import velmot
    setup = velmot.Setup(velmot.Setup.read(sys.argv[1]).text()
                         .replace("Check2=0", "Check2=1").replace("Text17=10", "Text17=1000"))
    folder = sys.argv[2]
    seen = threading.Event()
    def watch():
        while not any(os.path.getsize(os.path.join(folder, name)) > 1000
                      for name in (os.listdir(folder) if os.path.isdir(folder) else [])):
            time.sleep(0.001)
        seen.set()
        os.kill(os.getpid(), signal.SIGINT)
    threading.Thread(target=watch, daemon=True).start()
    try:
        velmot.sweep(setup, vary={"h": (1e-19, 1e-18, 8)}, steps=10**12, jobs=2, log_dir=folder)
    except KeyboardInterrupt:
        print("interrupted" if seen.is_set() else "interrupted unseen")
    sizes = {name: os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder)}
    # Once the sweep is gone, no row runs on behind it: its logs stay as they are.
    time.sleep(0.2)
    print(sizes == {name: os.path.getsize(os.path.join(folder, name))
                    for name in os.listdir(folder)})
""")


def test_ctrl_c_stops_the_rows_a_sweep_is_running(tmp_path):
    done = run_child(RUNNING_ROWS, HYDROGEN, tmp_path / "logs")
    assert done.stdout.split() == ["interrupted", "True"], done.stderr
