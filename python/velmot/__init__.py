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
import os as _os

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
        super().__init__(_velmot._step_line(step, message))
        self.message, self.step, self.run = message, step, run


_velmot._set_error_classes(SetupError, RunError)


def _path(path):
    """A path as the program opens it: the bytes that name the file, a name that is no UTF-8
    included (as bytes, or as os.fsdecode gives it); anything else by its text."""
    if isinstance(path, (str, bytes)) or hasattr(path, "__fspath__"):
        return _os.fsencode(path)
    return str(path)


def _utf8(text):
    """Text as the program reads it, in UTF-8; a character that UTF-8 cannot hold (a lone
    surrogate, as Python keeps a byte that is no UTF-8) as the bytes that make the program say
    so, in its own message."""
    text = str(text)
    try:
        return text.encode("utf-8", "surrogateescape")
    except UnicodeEncodeError:
        return text.encode("utf-8", "surrogatepass")


def _key(name):
    """The set-up key a name gives (a key or a short name), or None."""
    return _velmot._setup_key(_utf8(name))


def _text(key, value):
    """A Python value as a set-up file writes it."""
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, float):
        if not _math.isfinite(value):
            raise ValueError(_velmot._text("no_box_number", [key, _number_text(value)]))
    return _number_text(value)


def _number_text(number):
    """A number as a set-up file writes it: a float (numpy's float64 too, whose repr names its
    type in numpy 2) by a float's shortest repr, a whole number (numpy's too) by its digits,
    anything else by its text."""
    if isinstance(number, float):
        return float.__repr__(number)
    if hasattr(number, "__index__") and not isinstance(number, bool):
        return str(number.__index__())
    return str(number)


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
        try:
            if _read is None and text is None:
                _read = _velmot._Setup.of_keys(self._file_lines(keys), _utf8(name))
            elif keys:
                raise TypeError(_velmot._text("text_or_keys", []))
            elif _read is None:
                text = text if isinstance(text, bytes) else _utf8(text)
                _read = _velmot._Setup(text, _utf8(name))
        except BaseException:
            # The object stays in the traceback's locals (a debugger's, IPython's verbose
            # mode, pytest's): without its C++ side, looking at it would crash the interpreter.
            super().__init__(_velmot._Setup(b"[Velmot]\n", b"Setup"))
            raise
        super().__init__(_read)

    @staticmethod
    def _file_lines(keys):
        """The keys with their values as a file writes them, a short name by its key."""
        lines, given = [], {}
        numbers = any(isinstance(v, (int, float)) and not isinstance(v, bool)
                      for v in keys.values())
        for name, value in keys.items():
            key = _key(name) or str(name)  # an unknown key: the file's message says so
            if key in given:
                raise TypeError(_velmot._text("same_key", [given[key], name, key]))
            given[key] = name
            lines.append((_utf8(key), _utf8(_text(key, value))))
        if numbers and "DecimalSeparator" not in given:
            lines.insert(0, ("DecimalSeparator", "."))
        return lines

    @classmethod
    def read(cls, path):
        """The set-up of a set-up file (path as str, bytes or os.PathLike; a name that is no
        UTF-8 as os.fsdecode gives it, or as its bytes)."""
        return cls(_read=_velmot._Setup.read(_path(path)))

    def write(self, path):
        """Writes the set-up file, its note after the first line, as «Сохранить установку…»."""
        _velmot._Setup.write(self, _path(path))

    def __getitem__(self, name):
        key = _key(name)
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
           the set-up's NC box (Text15), from 1 to 32767; None keeps the set-up's. Every row
           is kept (about a hundred bytes): rows that the machine's memory could not hold
           are refused before the run with ValueError, which names every as the way out
    log    the run log's path, appended to as ``--log`` does; None: a log of its own, whose
           bytes ``run.log`` gives and which is taken away afterwards

    Raises SetupError when the set-up cannot be loaded or Start refuses it, RunError (with the
    run up to the step) when a step's message stops the run, KeyboardInterrupt at Ctrl+C
    (within a few hundredths of a second). The GIL is released while the steps go, so runs in
    several threads go at once.
    """
    if not isinstance(setup, _velmot._Setup):
        setup = Setup.read(setup)
    if every is not None:
        every = _whole(every, "every_range", 32767, least=1)
    return _velmot._run(setup, _whole(steps, "steps_whole"), every,
                        None if log is None else _path(log))


def _whole(number, message, most=2**64 - 1, least=0):
    """A whole number from least to most (numpy's integers too), or ValueError with the message
    (its %1 the most, where it names it)."""
    if isinstance(number, bool) or not hasattr(number, "__index__") \
            or not least <= number.__index__() <= most:
        raise ValueError(_velmot._text(message, [str(most)]))
    return number.__index__()


def _real(number, message):
    """A real number (numpy's too) as a float, one too large for a float its infinity, or
    ValueError with the message."""
    if isinstance(number, bool) or not hasattr(number, "__float__"):
        raise ValueError(_velmot._text(message, []))
    try:
        return float(number)
    except OverflowError:
        return _math.inf


def _column(self, name):
    """run["x"]: a column by the plots' quantity name ("t", "x", "vx", "E", "dE/E0"…: every
    name of velmot.quantities the run's mode records) or its CSV name. Fk, Ep, Ek and E, which
    the CSV has no column of, are worked out of the row's columns as the plots do, anew at
    each call."""
    if name in self.columns:
        return self.columns[name]
    info = quantities.get(name)
    if info is not None and info["column"] in self.columns:
        return self.columns[info["column"]]
    values = None if info is None else self._quantity(name)
    if values is None:
        raise KeyError(name)
    return values


def _run_frame(self):
    """The columns as a pandas DataFrame (pandas is needed for this alone)."""
    import pandas
    return pandas.DataFrame(self.columns)


Run.__getitem__ = _column
Run.to_pandas = _run_frame


class Table:
    """A results table as its command writes it: ``sweep`` gives --sweep's, ``compare``
    --compare's.

    columns   dict of the table's columns in its order, under its header's names: numpy arrays
              (int64 where every cell is a whole number, float64 where every cell is a number,
              NaN for an empty cell, else str objects)
    bytes     the table as the command writes it (``write`` writes them)
    text      the same as text (UTF-8; a byte that is none, from a sweep file's value, kept as
              Python's surrogateescape keeps it)
    status    the command's exit status: 0 all went through, 1 a run had a message, 2 a bad row
    messages  what the command says on standard error beside the table, in the interface's
              language: (row, step, message) of a sweep, (method, h, message) of a comparison
    """

    def __init__(self, raw):
        self.bytes, self.status, self.messages = raw.bytes, raw.status, list(raw.messages)
        self.text = self.bytes.decode("utf-8", "surrogateescape")
        self.columns = _table_columns(self.text)

    def __getitem__(self, name):
        return self.columns[name]

    def __len__(self):
        return len(next(iter(self.columns.values()), ()))

    def __repr__(self):
        return f"<velmot.Table of {len(self)} rows: {', '.join(self.columns)}>"

    def write(self, path):
        """Writes the table, byte for byte as the command writes it."""
        with open(path, "wb") as file:
            file.write(self.bytes)

    def to_pandas(self):
        """The columns as a pandas DataFrame (pandas is needed for this alone)."""
        import pandas
        return pandas.DataFrame(self.columns)


def _table_columns(text):
    import csv
    import numpy
    lines = [line for line in text.splitlines() if line and not line.startswith("#")]
    rows = list(csv.reader(lines))
    header, body = rows[0], rows[1:]
    columns = {}
    for i, name in enumerate(header):
        cells = [row[i] if i < len(row) else "" for row in body]
        columns[name] = _column_array(cells, numpy)
    return columns


def _column_array(cells, numpy):
    try:
        if all(cell and cell.lstrip("-").isdigit() for cell in cells):
            return numpy.array([int(cell) for cell in cells], dtype=numpy.int64)
        return numpy.array([float(cell) if cell else _math.nan for cell in cells],
                           dtype=numpy.float64)
    except ValueError:
        return numpy.array(cells, dtype=object)


def _vary_texts(vary):
    """--vary's texts: KEY=FIRST:LAST:COUNT[:log], given as such or as {key: (first, last,
    count[, "log"])}, a key by its set-up name or its short name; each with the key as given,
    or "" for a text, for the messages."""
    if isinstance(vary, str):
        return [("", vary)]
    if isinstance(vary, dict):
        texts = []
        for name, axis in vary.items():
            key = _key(name) or str(name)
            try:
                axis = () if isinstance(axis, (str, bytes)) else tuple(axis)
            except TypeError:
                axis = ()
            if len(axis) not in (3, 4) or axis[3:] not in ((), ("log",)):
                raise ValueError(_velmot._text(
                    "vary_axis", [str(name), _velmot._text("vary_axis_form", [])]))
            first, last, count, *scale = axis
            first, last = _number_text(first), _number_text(last)
            texts.append((str(name), f"{key}={first}:{last}:{count}"
                          + "".join(f":{s}" for s in scale)))
        return texts
    return [("", str(text)) for text in vary]


def _rows_text(rows):
    """A sweep file's text of rows given as dicts of keys (or a pandas DataFrame)."""
    import csv
    import io
    if hasattr(rows, "to_dict"):
        rows = rows.to_dict("records")
    names = []
    for row in rows:
        names += [name for name in row if name not in names]
    keys = [_key(name) or str(name) for name in names]
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(keys)
    for row in rows:
        writer.writerow([_text(key, row[name]) if name in row else ""
                         for name, key in zip(names, keys)])
    return out.getvalue()


def sweep(base, rows=None, vary=None, *, steps, jobs=0, log_dir=None):
    """Runs a sweep as ``velmot --sweep`` does and returns its results table (a Table).

    base     the base set-up: a Setup, or a set-up file's path
    rows     a sweep file's path (CSV: a header of set-up keys, a row a run), or the rows
             themselves: a list of dicts of keys (set-up keys or short names) or a DataFrame
    vary     in place of rows, the axes of --vary: {"h": (1e-19, 1e-18, 10, "log")} or
             ["Text18=1e-19:1e-18:10:log"]; several axes cross, the first varying slowest
    steps    the steps of every run
    jobs     the threads the rows run on, up to 4096; 0 for one a core
    log_dir  the folder of the rows' run logs (<base's stem>-<row>.dat, as --log-dir); None
             keeps none

    The table has the command's columns (row, the keys, state, step, message, steps, the last
    readouts t [s], x [m]…, the extremes and the amplitude [m]) and, written, its bytes; its
    command line names the base's file ("Setup" for one made from keys) and the sweep file
    ("rows" for rows given as such). Ctrl+C stops it at once, the rows running too
    (KeyboardInterrupt, within a few hundredths of a second).
    """
    if not isinstance(base, _velmot._Setup):
        base = Setup.read(base)
    if (rows is None) == (vary is None):
        raise TypeError(_velmot._text("rows_or_vary", []))
    path = table = name = None
    if isinstance(rows, (str, bytes)) or hasattr(rows, "__fspath__"):
        path = name = _path(rows)
    elif rows is not None:
        table, name = _utf8(_rows_text(rows)), "rows"
    texts = [] if vary is None else [(_utf8(k), _utf8(t)) for k, t in _vary_texts(vary)]
    steps, jobs = _whole(steps, "steps_whole"), _whole(jobs, "jobs_whole", _velmot._most_jobs)
    return Table(_velmot._sweep(base, path, table, name, texts, steps, jobs,
                                None if log_dir is None else _path(log_dir)))


def compare(setup, methods=None, periods=None, steps=None, halvings=None, tolerance=None,
            repetitions=None):
    """Compares integration methods on the set-up as ``velmot --compare`` does; its table.

    setup        a Setup, or a set-up file's path
    methods      names from velmot.methods (["rk4", "verlet"]); None for all
    periods      the span in revolutions (periods) of the set-up, 2 when neither is given
    steps        or the span in steps of h (Text18, in seconds)
    halvings     K: runs at h, h/2 … h/2^K (4 by default)
    tolerance    dopri5's tolerance at h (1e-6)
    repetitions  timings of each run, whose median is its wall time (3)

    The table's columns are the CSV's: method, h [s], steps, evaluations, error [m],
    energy_error, order, rounding, wall_time [s], wall_time_spread [s], end_error [m],
    end_order, end_rounding, angular_momentum_error. Raises ValueError for options --compare
    refuses and SetupError when Start refuses the set-up; Ctrl+C stops it (KeyboardInterrupt).
    """
    if not isinstance(setup, _velmot._Setup):
        setup = Setup.read(setup)
    if isinstance(methods, str):
        methods = methods.split(",")
    if steps is not None:
        steps = _whole(steps, "compare_steps", 2**63 - 1, least=1)
    if halvings is not None:
        halvings = _whole(halvings, "compare_halvings", _velmot._most_halvings)
    if repetitions is not None:
        repetitions = _whole(repetitions, "compare_repetitions", _velmot._most_repetitions,
                             least=1)
    if periods is not None:
        periods = _real(periods, "periods_positive")
    if tolerance is not None:
        tolerance = _real(tolerance, "tolerance_range")
    return Table(_velmot._compare(setup, steps, periods, halvings, repetitions, tolerance,
                                  [_utf8(method) for method in methods or []]))
