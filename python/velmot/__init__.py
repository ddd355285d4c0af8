"""Velmot from Python: set-ups run as ``velmot --batch`` runs them, into numpy arrays.

    import velmot
    setup = velmot.Setup.read("examples/hydrogen-n1.velmot")
    run = velmot.run(setup, 100000)
    run.columns["Xe [m]"], run["x"], run.boxes["Text33"], run.log

The numbers are the batch run's, bit for bit: ``run.columns`` are the columns of
``--batch --csv`` read back, ``run.log`` the run log's bytes, ``run.boxes`` the boxes it
prints. Units are SI throughout: s, m, m/s, kg, N, J. Messages are the program's own, in
Russian, or in English after ``velmot.set_language("en")``.
"""

import math as _math

from . import _velmot
from ._velmot import Run, language, methods, quantities, set_language

__version__ = _velmot.__version__
__all__ = ["Setup", "Run", "Table", "SetupError", "RunError", "run", "sweep", "compare",
           "methods", "quantities", "set_language", "language", "__version__"]


class SetupError(Exception):
    """A set-up that cannot be read, made or started: the program's message (``message``), the
    step it came at (``step``, 0 for Start's) and what there is of the run (``run``, or None)."""

    def __init__(self, message, step=0, run=None):
        super().__init__(message)
        self.message, self.step, self.run = message, step, run


class RunError(Exception):
    """A run that a step's message stopped (as the window's message box stops its timer): the
    program's message (``message``), its step (``step``) and the run up to it (``run``)."""

    def __init__(self, message, step, run):
        super().__init__(f"step {step}: {message}")
        self.message, self.step, self.run = message, step, run


_velmot._set_error_classes(SetupError, RunError)


def _text(key, value):
    """A Python value as a set-up file writes it."""
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, float):
        if not _math.isfinite(value):
            raise ValueError(f"{key}: {value} is no number a box can hold")
        return repr(value)
    return str(value)


class Setup(_velmot._Setup):
    """The choices and box texts of the main window, as a set-up file holds them.

    ``Setup(Coordinates="Option2", Text18=4e-18, Check5=True)`` takes the keys of a set-up file
    (DecimalSeparator, Coordinates, ExternalForce, RestoringForce, Check1..Check6, Text1..Text22)
    and the boxes' short names (h for Text18, NC, NCfile, k, V0, F0, R0, Mt, Mx, w0, m, dY, qe,
    ME: see ``Setup.short_names``). Strings are taken as a file holds them; numbers are written
    with a full stop (DecimalSeparator=. unless given); True and False are 1 and 0. A key the
    set-up leaves out keeps the window's default. ``Setup.read(path)`` reads a file,
    ``setup.write(path)`` writes one, ``setup["Text18"]`` (or ``setup["h"]``) is a box's text.
    """

    short_names = dict(_velmot._short_names())

    def __init__(self, text=None, name="Setup", _read=None, **keys):
        if _read is not None:
            super().__init__(_read)
            return
        if text is None:
            text = self._file_text(keys)
        elif keys:
            raise TypeError("Setup takes a set-up file's text or keys, not both")
        super().__init__(text, name)

    @staticmethod
    def _file_text(keys):
        lines, given = ["[Velmot]"], {}
        numbers = any(isinstance(v, (int, float)) and not isinstance(v, bool)
                      for v in keys.values())
        for name, value in keys.items():
            key = _velmot._setup_key(name) or name  # an unknown key: the file's message says so
            if key in given:
                raise TypeError(f"{name} and {given[key]} are both {key}")
            given[key] = name
            lines.append(f"{key}={_text(key, value)}")
        if numbers and "DecimalSeparator" not in given:
            lines.insert(1, "DecimalSeparator=.")
        return "\n".join(lines) + "\n"

    @classmethod
    def read(cls, path):
        """The set-up of a set-up file (path as str or os.PathLike)."""
        return cls(_read=_velmot._Setup.read(str(path)))

    def write(self, path):
        """Writes the set-up file, its note after the first line, as «Сохранить установку…»."""
        _velmot._Setup.write(self, str(path))

    def __getitem__(self, name):
        key = _velmot._setup_key(name)
        if key is None:
            raise KeyError(name)
        return self.value(key)

    def __repr__(self):
        return "velmot.Setup(" + ", ".join(f"{k}={self.value(k)!r}" for k in self.keys()) + ")"


def run(setup, steps, every=None, log=None):
    """Runs the set-up as ``velmot --batch FILE --steps STEPS`` does and returns its Run.

    setup  a Setup, or the path of a set-up file
    steps  the steps after Start (each a tick of the window's timer; a step is h = Text18
           seconds of model time, shortened near the proton by the step limiter)
    every  a display step (a row of the columns, a drawing, a readout) every this many steps:
           the set-up's NC box (Text15), from 1 to 32767; None keeps the set-up's
    log    the run log's path, appended to as ``--log`` does; None: a log of its own, whose
           bytes ``run.log`` gives and which is taken away afterwards

    Raises SetupError when the set-up cannot be loaded or Start refuses it, RunError (with the
    run up to the step) when a step's message stops the run, KeyboardInterrupt at Ctrl+C
    (within a hundredth of a second or so). The GIL is released while the steps go, so runs in
    several threads go at once.
    """
    if not isinstance(setup, _velmot._Setup):
        setup = Setup.read(setup)
    if isinstance(steps, bool) or not isinstance(steps, int) or steps < 0:
        raise ValueError("steps is a whole number, 0 or more")
    return _velmot._run(setup, steps, every, None if log is None else str(log))


def _column(self, name):
    """run["x"]: a column by the plots' quantity name ("t", "x", "vx", "dE/E0"…) or its CSV name."""
    if name in self.columns:
        return self.columns[name]
    info = quantities.get(name)
    if info is None or info["column"] not in self.columns:
        raise KeyError(name)
    return self.columns[info["column"]]


Run.__getitem__ = _column
