#pragma once
// A run of a set-up from Python: the --batch run of the set-up, its CSV's columns kept as
// arrays in place of the file.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>

#include "python_setup.h"
#include "runlog/run_csv.h"

namespace velmot::python {

// What velmot.run gives: the CSV's columns, one array each under the CSV's names, the boxes
// as --batch prints them, the log's bytes, the messages with their steps, the exit status
// --batch would give (0 no message, 1 a message) and the steps taken.
struct PyRun {
    pybind11::dict columns;
    pybind11::dict boxes;
    pybind11::bytes log;
    pybind11::list messages;  // (step, message) each
    int status = 0;
    std::uint64_t steps = 0;
    RunHead head;  // what Start said of the run, from which the plots work out Fk, Ep, Ek, E
};

// A quantity of the plots (velmot.quantities) that the CSV has no column of (Fk, Ep, Ek, E),
// one value a row, as the plots work it out of the row's record; none for a name that is no
// such quantity or one the run's mode does not record.
std::optional<pybind11::array_t<double>> QuantityColumn(const PyRun& run, const std::string& key);

// Runs the set-up as "--batch FILE --steps N" does, with a display step every `every` steps
// (the NC box) when given; the log goes to `log` when given (appended to, as --log does) and
// to a file of its own that is taken back otherwise. Raises velmot.SetupError when the set-up
// cannot be loaded or Start refuses it, velmot.RunError with the partial run when a step fails,
// KeyboardInterrupt at Ctrl+C. The GIL is released while the steps go.
PyRun RunSetup(const PySetup& setup, std::uint64_t steps, std::optional<int> every,
               const std::optional<std::string>& log);

}  // namespace velmot::python
