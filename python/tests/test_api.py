"""The module's face: set-ups made from keys and short names, read and written; the run's
arrays; the tables of methods and quantities; the errors, each with the program's message."""

import os
import shutil
import subprocess

import numpy as np
import pytest

import velmot
from conftest import EXAMPLES, program

DRIVEN = next(p for p in EXAMPLES if p.name == "driven-resonance.velmot")
SPRING = next(p for p in EXAMPLES if p.name == "spring-rk4-euler.velmot")


@pytest.fixture(autouse=True)
def russian():
    velmot.set_language("ru")
    yield
    velmot.set_language("ru")


def test_keys_and_short_names_make_the_same_setup():
    by_keys = velmot.Setup(Text18="0.001", Text15=5, Text3=2.5, Check4=True,
                           RestoringForce="Option9")
    by_names = velmot.Setup(h="0.001", NC=5, k=2.5, Check4=True, RestoringForce="Option9")
    assert by_keys.text() == by_names.text()
    assert by_names["h"] == by_names["Text18"] == "0.001"
    assert by_names["NC"] == "5" and by_names["k"] == "2.5" and by_names["Check4"] == "1"
    assert by_names["DecimalSeparator"] == "."  # numbers are written with a full stop
    assert by_names["Text5"] is None  # left out: the window's default
    with pytest.raises(KeyError):
        by_names["Text9"]  # an output box is no key of a set-up


class NamedFloat(float):
    """A float whose repr names its type, as numpy 2's float64 does: np.float64(0.001)."""

    def __repr__(self):
        return f"np.float64({float(self)!r})"


def test_a_float_of_a_subclass_is_written_as_a_float():
    # Its repr had been taken for the box's text, "np.float64(0.001)", which Start refuses.
    assert velmot.Setup(h=NamedFloat(1e-3))["h"] == "0.001"
    by_float = velmot.sweep(SPRING, vary={"w0": (NamedFloat(0.5), NamedFloat(1.5), 3)}, steps=10)
    assert by_float.status == 0
    assert by_float.bytes == velmot.sweep(SPRING, vary={"w0": (0.5, 1.5, 3)}, steps=10).bytes
    with pytest.raises(ValueError, match=r"^Text18: nan — "):
        velmot.Setup(h=NamedFloat("nan"))


def test_a_key_given_twice_by_its_two_names_is_refused():
    with pytest.raises(TypeError, match=r"^h и Text18 — это один ключ Text18\.$"):
        velmot.Setup(h="0.001", Text18="0.002")


def test_a_line_break_in_a_value_is_refused_and_adds_no_key():
    with pytest.raises(velmot.SetupError) as raised:
        velmot.Setup(Text18="0.001\nText3=5")
    assert raised.value.message == ("Установка «Setup» не загружена: строка 2: управляющий "
                                    "символ в тексте Text18.")


def test_write_and_read_keep_every_key_and_the_note(tmp_path):
    setup = velmot.Setup.read(SPRING)
    setup.write(tmp_path / "again.velmot")
    again = velmot.Setup.read(tmp_path / "again.velmot")
    assert again.text() == setup.text() and again.note == setup.note != ""
    assert (tmp_path / "again.velmot").read_text().startswith("; Установка Velmot\n; ")


def test_a_file_name_that_is_no_utf8_is_read_written_run_and_named(tmp_path):
    # A name as os.fsdecode gives it (a byte that is no UTF-8 kept as a surrogate) had been
    # refused with pybind11's TypeError, bytes opened as their repr "b'...'", and a message
    # naming such a file had raised UnicodeDecodeError.
    folder = os.fsdecode(os.fsencode(tmp_path) + b"/n\xff")
    os.mkdir(folder)
    name = os.path.join(folder, "s\udcfe.velmot")
    shutil.copy(SPRING, name)
    setup = velmot.Setup.read(name)
    assert setup.path == name
    assert velmot.Setup.read(os.fsencode(name)).text() == setup.text()
    setup.write(name + "2")
    assert open(name + "2", "rb").read() == setup.text().encode()
    log = os.path.join(folder, "l\udcfd.dat")
    assert velmot.run(name, 3, log=log).log == open(log, "rb").read() != b""
    logs = os.path.join(folder, "logs\udcfc")
    assert velmot.sweep(name, vary={"h": (1e-3, 2e-3, 2)}, steps=3, log_dir=logs).status == 0
    assert sorted(os.listdir(logs)) == ["s\udcfe-1.dat", "s\udcfe-2.dat"]
    with pytest.raises(velmot.SetupError) as raised:
        velmot.Setup.read(os.path.join(folder, "missing"))
    assert raised.value.message == (f"Установка «{folder}/missing» не загружена: файл не "
                                    "удаётся прочитать.")


NOT_UTF8 = "Установка «Setup» не загружена: строка 2: текст не в кодировке UTF-8."

# Text that UTF-8 cannot hold (a byte kept as a surrogate, a lone surrogate) had been refused
# with pybind11's TypeError, and a message quoting it had been empty.
NOT_UTF8_TEXTS = [
    (lambda: velmot.Setup(Text18="1\udcffe-3"), velmot.SetupError, NOT_UTF8),
    (lambda: velmot.Setup(Text18="1\ud800"), velmot.SetupError, NOT_UTF8),
    (lambda: velmot.Setup(**{"Text\udcff": "1"}), velmot.SetupError, NOT_UTF8),
    (lambda: velmot.Setup("[Velmot]\nText18=\udcff\n"), velmot.SetupError, NOT_UTF8),
    (lambda: velmot.sweep(SPRING, vary="h=\udcff:1:2", steps=3), ValueError,
     'vary="h=\udcff:1:2": FIRST и LAST — числа с точкой.'),
    (lambda: velmot.compare(SPRING, steps=10, methods=["rk\udcff"]), ValueError,
     "неизвестный метод «rk\udcff» (методы: " + ", ".join(velmot.methods) + ")."),
]


@pytest.mark.parametrize("make,error,message", NOT_UTF8_TEXTS)
def test_text_that_is_no_utf8_gets_the_programs_message(make, error, message):
    with pytest.raises(error) as raised:
        make()
    assert str(raised.value) == message


def test_a_row_that_is_no_utf8_is_that_rows_message():
    assert velmot.sweep(SPRING, rows=[{"h": "\udcff"}], steps=3).messages == [
        (1, 0, "Таблица «rows», строка 2: текст не в кодировке UTF-8.")]


@pytest.mark.parametrize("make", [lambda: velmot.Setup("[Velmot]\n", h=1),
                                  lambda: velmot.Setup(h=float("nan")),
                                  lambda: velmot.Setup(h="1", Text18="2"),
                                  lambda: velmot.Setup("no set-up")])
def test_a_setup_whose_making_failed_can_still_be_looked_at(make):
    # A traceback's locals (a debugger's, IPython's verbose mode, pytest's) hold the Setup whose
    # making failed; looking at it had crashed the interpreter.
    with pytest.raises(Exception) as raised:
        make()
    made, tb = [], raised.value.__traceback__
    while tb is not None:
        if isinstance(tb.tb_frame.f_locals.get("self"), velmot.Setup):
            made.append(tb.tb_frame.f_locals["self"])
        tb = tb.tb_next
    assert made and repr(made[0]).startswith("velmot.Setup(") and made[0].text()


def test_a_path_runs_as_its_setup():
    by_path = velmot.run(str(SPRING), 200)
    by_setup = velmot.run(velmot.Setup.read(SPRING), 200)
    assert np.array_equal(by_path["x"], by_setup["x"])


def test_the_columns_are_arrays_under_the_csv_names_and_the_plots_names():
    run = velmot.run(velmot.Setup.read(SPRING), 400, every=4)
    assert list(run.columns) == ["T [s]", "Xe [m]", "VXe [m/s]", "R [m]", "V [m/s]", "mc [kg]",
                                 "Fw [N]", "FkX [N]", "dEp [J]", "dEk [J]", "dE [J]", "dE/E0"]
    x = run.columns["Xe [m]"]
    assert x.dtype == np.float64 and x.shape == (100,) and x.base is not None
    assert run["x"] is x and run["t"] is run.columns["T [s]"]
    assert run.steps == 400 and run.status == 0 and run.messages == []
    assert list(run.to_pandas().columns) == list(run.columns)
    assert velmot.run(velmot.Setup.read(SPRING), np.int64(400), every=4).steps == 400
    assert run.boxes["Text10"] == run.boxes["Text10"].strip() != ""
    with pytest.raises(KeyError):
        run["y"]  # one coordinate records no y


def test_methods_quantities_and_version():
    assert list(velmot.methods)[:2] == ["euler", "rk4"] and velmot.methods["rk4"]["order"] == 4
    assert velmot.quantities["vx"] == {"unit": "m/s", "column": "VXe [m/s]",
                                       "two_coordinates_only": False}
    version = subprocess.run([program(), "--version"], capture_output=True, text=True).stdout
    assert version.split() == ["Velmot", velmot.__version__]


HYDROGEN = next(p for p in EXAMPLES if p.name == "hydrogen-n1.velmot")


# Every name velmot.quantities lists is a column of a run that records it; the ones the CSV has
# no column of (Fk, Ep, Ek, E) are the plots' own, which the physics ties to the rest: the total
# energy is its two parts, the start energy is E less its change, and the potential energy is
# -Fk·r of the Coulomb law, -Fk·x/2 of the linear spring.
@pytest.mark.parametrize("example, potential", [
    (HYDROGEN, lambda run: -run["Fk"] * run["r"]),
    (SPRING, lambda run: -run["Fk"] * run["x"] / 2)])
def test_every_listed_quantity_of_the_runs_mode_is_a_column(example, potential):
    run = velmot.run(example, 300, every=3)
    two = "Ye [m]" in run.columns
    for name, info in velmot.quantities.items():
        if info["two_coordinates_only"] and not two:
            with pytest.raises(KeyError):
                run[name]
            continue
        values = run[name]
        assert values.dtype == np.float64 and values.shape == (100,), name
        assert np.all(np.isfinite(values)), name
    E, Ep, Ek = run["E"], run["Ep"], run["Ek"]
    scale = np.max(np.abs(E))
    assert np.max(np.abs(E - (Ep + Ek))) <= 1e-14 * scale
    assert np.ptp(E - run["dE"]) <= 1e-14 * scale and np.max(np.abs(Ep)) > 0
    assert np.max(np.abs(Ep - potential(run))) <= 1e-8 * np.max(np.abs(Ep))
    if not two:
        assert np.array_equal(run["Fk"], run["FkX"])  # the readouts' signed Fk
    else:
        assert np.all(run["Fk"] > 0)


def test_help_says_the_units():
    assert "seconds" in velmot.run.__doc__ and "SI" in velmot.Run.__doc__


def driven_at_scale(mx):
    """The shipped driven spring with the plane view's scale Mx (Text12) in place of its 2 m
    a centimetre: its growing swing leaves the picture's reach at a step of the run."""
    text = velmot.Setup.read(DRIVEN).text()
    assert "Text12=2\n" in text
    return velmot.Setup(text.replace("Text12=2\n", f"Text12={mx}\n"))


ERRORS = [
    # what is wrong, how it is made, the exception, its message
    ("no such file", lambda tmp: velmot.Setup.read(tmp / "none.velmot"), velmot.SetupError,
     "Установка «{tmp}/none.velmot» не загружена: файл не удаётся прочитать."),
    ("an unknown key", lambda tmp: velmot.Setup(Foo=1), velmot.SetupError,
     "Установка «Setup» не загружена: строка 3: неизвестный ключ «Foo»."),
    ("a check other than 0 or 1", lambda tmp: velmot.Setup(Check1="2"), velmot.SetupError,
     "Установка «Setup» не загружена: строка 2: Check1 может быть только 0 или 1."),
    ("a step that is no number", lambda tmp: velmot.run(velmot.Setup(h="abc"), 10),
     velmot.SetupError, "Введите правильно данные"),
    ("a scale that puts the point off the picture",
     lambda tmp: velmot.run(driven_at_scale("1E-7"), 1000), velmot.RunError, "Несовместимость параметров Быстрее всего получились слишком большие "
     "ускорения и следоватедьно скорости и координаты, что при заданных масштабах не позволяет "
     "вывести их на зкран"),
]


@pytest.mark.parametrize("what,make,error,message", ERRORS, ids=[e[0] for e in ERRORS])
def test_errors_carry_the_programs_message(what, make, error, message, tmp_path):
    with pytest.raises(error) as raised:
        make(tmp_path)
    assert raised.value.message == message.format(tmp=tmp_path)


def test_a_refused_start_takes_no_step_and_says_step_0():
    with pytest.raises(velmot.SetupError) as raised:
        velmot.run(velmot.Setup(h="abc"), 10)
    assert raised.value.step == 0
    assert raised.value.run.steps == 0 and len(raised.value.run["t"]) == 0


def test_a_failed_run_keeps_its_rows_up_to_the_step(tmp_path):
    off = driven_at_scale("1E-5")
    with pytest.raises(velmot.RunError) as raised:
        velmot.run(off, 10000)
    failed = raised.value
    assert 0 < failed.step < 10000 and failed.run.steps == failed.step
    assert failed.run.status == 1 and failed.run.messages[0][0] == failed.step
    assert str(failed) == f"шаг {failed.step}: {failed.message}"  # as --batch says it
    # Every row up to the failing step is there, the same as a run that stops before it.
    before = velmot.run(off, failed.step - 1)
    assert np.array_equal(failed.run["x"][: len(before["x"])], before["x"])


@pytest.mark.parametrize("kind", ["folder", "fifo", "device"])
def test_a_log_that_is_no_file_ends_the_run_as_batch_does(kind, tmp_path):
    # Reading back what the run appended had waited for ever on a FIFO, raised the C++
    # library's error for a folder and run out of memory reading /dev/full.
    log = {"folder": tmp_path, "fifo": tmp_path / "fifo", "device": "/dev/full"}[kind]
    if kind == "fifo":
        os.mkfifo(log)
    batch = subprocess.run([program(), "--lang", "ru", "--batch", str(SPRING), "--steps", "3",
                            "--log", str(log)], capture_output=True, timeout=60)
    with pytest.raises(velmot.RunError) as raised:
        velmot.run(SPRING, 3, log=log)
    assert str(raised.value) == batch.stderr.decode().strip()
    assert raised.value.run.log == b""


def test_english_messages_after_set_language():
    velmot.set_language("en")
    assert velmot.language() == "en"
    with pytest.raises(velmot.SetupError) as raised:
        velmot.run(velmot.Setup(h="abc"), 10)
    assert raised.value.message == "Enter the data correctly"
    with pytest.raises(velmot.SetupError) as raised:
        velmot.Setup(Foo=1)
    assert raised.value.message == ("The set-up 'Setup' was not loaded: line 3: an unknown key "
                                    "'Foo'.")  # the command line's quotation marks
    # The module's own texts too.
    with pytest.raises(ValueError, match=r"^every is a number of steps from 1 to 32767"):
        velmot.run(velmot.Setup.read(SPRING), 10, every=0)
    with pytest.raises(TypeError, match=r"^h and Text18 are one key, Text18\.$"):
        velmot.Setup(h="0.001", Text18="0.002")
    with pytest.raises(ValueError, match="not 'de'"):
        velmot.set_language("de")


def sweep_of(**arguments):
    return lambda: velmot.sweep(DRIVEN, **{"steps": 10, **arguments})


# The module's own messages about its arguments: in the language set, and naming the argument as
# Python gives it, never a command-line option.
ARGUMENT_ERRORS = [
    (sweep_of(vary={"w0": (0.5, 1.5, 0)}),
     'vary={"w0": …}: count — целое число от 1 до 10000000.',
     'vary={"w0": …}: count is a whole number from 1 to 10000000.'),
    (sweep_of(vary={"w0": (0.5, 1.5)}),
     'vary={"w0": …}: ось — (first, last, count) или (first, last, count, "log").',
     'vary={"w0": …}: an axis is (first, last, count) or (first, last, count, "log").'),
    (sweep_of(vary={"w0": (0.5, 1.5, 3, "lin")}),
     'vary={"w0": …}: ось — (first, last, count) или (first, last, count, "log").',
     'vary={"w0": …}: an axis is (first, last, count) or (first, last, count, "log").'),
    (sweep_of(vary={"zz": (1, 2, 3)}),
     'vary={"zz": …}: менять можно только числовые окна установки: Text1 … Text22 или их '
     'короткие имена (velmot.Setup.short_names).',
     'vary={"zz": …}: only the number boxes of a set-up can be varied: Text1 … Text22 or '
     'their short names (velmot.Setup.short_names).'),
    (sweep_of(vary={"w0": ("a", 1.5, 3)}),
     'vary={"w0": …}: first и last — числа.', 'vary={"w0": …}: first and last are numbers.'),
    (sweep_of(vary={"h": (-1e-3, 1e-3, 3, "log")}),
     'vary={"h": …}: у оси с "log" first и last одного знака, и ни одно не 0.',
     'vary={"h": …}: an axis with "log" needs first and last of the same sign, neither of them 0.'),
    # An axis given as text is --vary's own text: the reason is the sweep's.
    (sweep_of(vary="Text13=0.5:1.5"),
     'vary="Text13=0.5:1.5": ожидается KEY=FIRST:LAST:COUNT[:log].',
     'vary="Text13=0.5:1.5": KEY=FIRST:LAST:COUNT[:log] was expected.'),
    (sweep_of(vary=["w0=0.5:1.5:0"]),
     'vary="w0=0.5:1.5:0": COUNT — целое число от 1 до 10000000.',
     'vary="w0=0.5:1.5:0": COUNT is a whole number from 1 to 10000000.'),
    (sweep_of(vary="zz=1:2:3"),
     'vary="zz=1:2:3": менять можно только числовые окна установки (Text1 ... Text22).',
     'vary="zz=1:2:3": only the number boxes of a set-up (Text1 ... Text22) can be varied.'),
    (sweep_of(vary={"w0": (0.5, 1.5, 10**4), "h": (1e-3, 2e-3, 10**4)}),
     "vary даёт больше 10000000 строк.", "vary makes more than 10000000 rows."),
    (sweep_of(vary={"w0": (0.5, 1.5, 3)}, steps=-1),
     "steps — целое число шагов, от 0.", "steps is a whole number of steps, 0 or more."),
    # More threads than the command line's --jobs takes would only hold rows in flight (a
    # billion, memory for sixteen billion rows).
    *[(sweep_of(vary={"w0": (0.5, 1.5, 3)}, jobs=jobs),
       "jobs — целое число потоков, от 0 до 4096 (0 — по одному на ядро).",
       "jobs is a whole number of threads from 0 to 4096 (0: one a core).")
      for jobs in (-1, 4097, 10**9)],
    (lambda: velmot.run(SPRING, 2.5),
     "steps — целое число шагов, от 0.", "steps is a whole number of steps, 0 or more."),
    (lambda: velmot.compare(SPRING, steps=0),
     "steps — целое число шагов, от 1.", "steps is a whole number of steps, 1 or more."),
    (lambda: velmot.compare(SPRING, steps=100, halvings=13),
     "halvings — целое число от 0 до 12.", "halvings is a whole number from 0 to 12."),
    (lambda: velmot.compare(SPRING, steps=100, repetitions=0),
     "repetitions — целое число от 1 до 100.", "repetitions is a whole number from 1 to 100."),
    (lambda: velmot.compare(SPRING, steps=10**6, halvings=3),
     "слишком много шагов: отрезок в шагах, умноженный на 2^halvings, больше 4194304.",
     "too many steps: the span in steps times 2^halvings is above 4194304."),
    # A value of the wrong type, or too large for the C++ side's integer, is told by the same
    # message as one out of bounds, not by pybind11's "incompatible function arguments".
    *[(lambda every=every: velmot.run(SPRING, 10, every=every),
       "every — число шагов от 1 до 32767 (окно NC).",
       "every is a number of steps from 1 to 32767 (the NC box).")
      for every in (1.5, "5", True, 2**70)],
    *[(lambda steps=steps: velmot.compare(SPRING, steps=steps),
       "steps — целое число шагов, от 1.", "steps is a whole number of steps, 1 or more.")
      for steps in (1.5, "10", True, 2**63)],
    *[(lambda halvings=halvings: velmot.compare(SPRING, steps=10, halvings=halvings),
       "halvings — целое число от 0 до 12.", "halvings is a whole number from 0 to 12.")
      for halvings in (1.5, 2**40)],
    (lambda: velmot.compare(SPRING, steps=10, repetitions=2**40),
     "repetitions — целое число от 1 до 100.", "repetitions is a whole number from 1 to 100."),
    *[(lambda periods=periods: velmot.compare(SPRING, periods=periods),
       "periods — число оборотов (периодов) больше 0.",
       "periods needs a number of revolutions (periods) above 0.")
      for periods in ("2", True, 10**400)],
    (lambda: velmot.compare(SPRING, steps=10, tolerance="1e-6"),
     "tolerance — число больше 0 и меньше 1.", "tolerance needs a number above 0 and below 1."),
]


@pytest.mark.parametrize("language", ["ru", "en"])
def test_the_modules_own_messages_name_the_argument_in_the_language_set(language):
    velmot.set_language(language)
    for make, russian, english in ARGUMENT_ERRORS:
        with pytest.raises(ValueError) as raised:
            make()
        assert str(raised.value) == (russian if language == "ru" else english)


@pytest.mark.parametrize("every", [0, 32768, -1])
def test_every_outside_the_display_box_is_refused(every):
    with pytest.raises(ValueError):
        velmot.run(velmot.Setup.read(SPRING), 10, every=every)


@pytest.mark.parametrize("every", [1, None])
def test_rows_that_no_memory_holds_are_refused_before_the_run(every, tmp_path):
    # Every display row is kept, about a hundred bytes each: 10^9 steps with a row a step ran
    # the machine out of memory. Refused at Start, before a row is kept or the log is begun.
    setup = velmot.Setup.read(SPRING) if every else velmot.Setup(Text15=1)
    log = tmp_path / "run.dat"
    with pytest.raises(ValueError, match=r"^Строк показа 1000000000000000, они займут \d+ МБ, "
                       r"больше памяти машины \(\d+ МБ\): задайте every больше\.$"):
        velmot.run(setup, 10**15, every=every, log=log)
    assert not log.exists()
    velmot.set_language("en")
    try:
        with pytest.raises(ValueError, match=r"^1000000000000000 display rows would take \d+ MB, more than the machine's "
                           r"memory \(\d+ MB\): give every a larger value\.$"):
            velmot.run(setup, 10**15, every=every)
    finally:
        velmot.set_language("ru")
    # What the memory holds still runs, the rows kept.
    assert len(velmot.run(setup, 1000, every=every).columns["T [s]"]) == 1000
