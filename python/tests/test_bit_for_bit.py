"""velmot.run gives what --batch --csv gives: the same columns bit for bit, the same log bytes,
boxes and messages, on every shipped example and on set-ups drawn at random."""

import os
import random
import subprocess
import sys

import numpy as np
import pytest

import velmot
from conftest import EXAMPLES, box_lines, program, read_csv, same_bits


def module_run(setup, steps, every=None):
    """The module's run, or the run up to a step's message."""
    try:
        return velmot.run(setup, steps, every=every)
    except velmot.RunError as error:
        return error.run


def assert_same(run, batch):
    assert list(run.columns) == list(batch.columns)
    for name, column in batch.columns.items():
        assert same_bits(run.columns[name], column), name
    assert run.log == batch.log
    assert box_lines(run.boxes) == batch.stdout
    assert [f"шаг {step}: {text}" for step, text in run.messages] == batch.stderr
    assert run.status == batch.status


@pytest.mark.parametrize("example", EXAMPLES, ids=lambda p: p.name)
def test_every_shipped_example(example, batch):
    run = module_run(velmot.Setup.read(example), 3000)
    assert len(run.columns["T [s]"]) > 0
    assert_same(run, batch(example, 3000))


def random_setup(rng):
    """A set-up of either mode with the state record on, a law, a step and a start drawn from
    the ranges where runs go through, fail at a step, or are refused at Start."""
    two = rng.random() < 0.5
    keys = {
        "Coordinates": "Option2" if two else "Option1",
        "ExternalForce": rng.choice(["Option4", "Option5", "Option6"]),
        "RestoringForce": rng.choice(["Option8", "Option9", "Option10", "Option11"] if two
                                     else ["Option8", "Option9", "Option11"]),
        "Check1": rng.random() < 0.3, "Check2": True, "Check4": rng.random() < 0.3,
        "NC": rng.choice([1, 3, 7]), "NCfile": rng.choice([1, 5]),
    }
    if two:
        keys.update(Text3=2.304e-28, V0=rng.uniform(0.5e6, 2.5e6), R0=1.01755155356081e-10,
                    h=rng.choice([5e-19, 1e-18, 4e-18]), m=9.1095e-31, qe=1.6e-19, Mx=rng.choice([5e-11, 5e-11, 1e-12]),
                    Check3=rng.random() < 0.5, Check6=rng.random() < 0.5)
    else:
        keys.update(k=rng.uniform(0.1, 5), V0=rng.uniform(-2, 2), R0=rng.uniform(-1, 1),
                    F0=rng.uniform(-1, 1), w0=rng.uniform(0.1, 3), m=rng.uniform(0.2, 2),
                    h=rng.choice([1e-3, 1e-2]), Mx=rng.choice([0.5, 0.5, 1e-9]))
    return velmot.Setup(**keys)


@pytest.mark.parametrize("seed", range(12))
def test_random_setups(seed, batch, tmp_path):
    setup = random_setup(random.Random(seed))
    setup.write(tmp_path / "random.velmot")
    try:
        run = module_run(setup, 2500)
    except velmot.SetupError as refused:
        run = refused.run
    assert_same(run, batch(tmp_path / "random.velmot", 2500))


@pytest.mark.parametrize("every", [1, 7, 1000])
def test_every_is_the_display_steps_box(every, batch, tmp_path):
    example = next(p for p in EXAMPLES if p.name == "hydrogen-n1.velmot")
    setup = velmot.Setup.read(example)
    thinned = velmot.Setup(setup.text().replace("Text15=1\n", f"Text15={every}\n"))
    thinned.write(tmp_path / "thinned.velmot")
    run = module_run(setup, 5000, every=every)
    assert len(run.columns["T [s]"]) == 5000 // every
    assert_same(run, batch(tmp_path / "thinned.velmot", 5000))


def test_a_comma_locale_gives_the_commands_boxes(tmp_path):
    """Both read the locale's separators from the environment: under a Russian one the boxes
    have decimal commas, and the columns stay the same doubles."""
    example = next(p for p in EXAMPLES if p.name == "driven-resonance.velmot")
    env = {**os.environ, "LC_ALL": "ru_RU.UTF-8"}
    cli = subprocess.run([program(), "--lang", "ru", "--batch", str(example), "--steps", "700",
                          "--csv", str(tmp_path / "run.csv"), "--log", str(tmp_path / "run.dat")],
                         capture_output=True, text=True, env=env)
    script = ("import sys, velmot; run = velmot.run(sys.argv[1], 700); "
              "sys.stdout.write(''.join(f'{k}={v}\\n' for k, v in run.boxes.items())); "
              "import numpy; numpy.save(sys.argv[2], run['Xe [m]'])")
    module = subprocess.run([sys.executable, "-c", script, str(example), str(tmp_path / "x.npy")],
                            capture_output=True, text=True, env=env)
    assert module.stdout == cli.stdout, module.stderr
    assert same_bits(np.load(tmp_path / "x.npy"), read_csv(tmp_path / "run.csv")["Xe [m]"])
    assert any("," in line.split("=", 1)[1] for line in cli.stdout.splitlines())
