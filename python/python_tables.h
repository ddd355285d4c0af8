#pragma once
// Sweeps and method comparisons from Python: the tables of --sweep and --compare, made in this
// process with the GIL released, Ctrl+C stopping them.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "python_setup.h"

namespace velmot::python {

// A table as its command writes it, with the exit status the command would give and the
// messages it says beside the table, in the interface's language: (row, step, message) of a
// sweep, (method, h, message) of a comparison.
struct PyTable {
    std::string text;
    int status = 0;
    pybind11::list messages;
};

// The rows of a sweep: a sweep file (read from `path` when given, else its text in `table`),
// named in messages by tableName; or --vary's axes.
struct PySweepRows {
    std::optional<std::string> path, table, tableName;
    // KEY=FIRST:LAST:COUNT[:log] each, with the key that the Python argument gave it by
    // (vary={"w0": …}), or empty for an axis given as such text.
    std::vector<std::pair<std::string, std::string>> vary;
};

// The results table of "--sweep BASE ROWS --steps N", the same bytes; each row's log goes into
// logDir as --log-dir gives it, or nowhere kept. velmot.SetupError for rows that cannot be read.
PyTable RunSweep(const PySetup& base, const PySweepRows& rows, std::uint64_t steps, unsigned jobs,
                 const std::optional<std::string>& logDir);

// The options of --compare, each empty when not given.
struct CompareRequest {
    std::optional<std::int64_t> steps;
    std::optional<double> periods;
    std::optional<int> halvings, repetitions;
    std::optional<double> tolerance;
    std::vector<std::string> methods;
};

// The table of "--compare FILE …", the same bytes (the command in it names the set-up's file,
// or "Setup" for one made from keys). ValueError for options --compare refuses, with its
// message; velmot.SetupError when Start refuses the set-up or nothing could be compared.
PyTable RunCompare(const PySetup& setup, const CompareRequest& request);

}  // namespace velmot::python
