// The extension velmot._velmot; the package velmot (velmot/__init__.py) is its face.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "build_info.h"
#include "compare/study.h"
#include "core/methods.h"
#include "core/work_pool.h"
#include "module_text.h"
#include "plots/quantities.h"
#include "python_run.h"
#include "python_setup.h"
#include "python_tables.h"
#include "setup/message_text.h"

namespace py = pybind11;
using namespace velmot;
using namespace velmot::python;

namespace {

// Nothing bound here sets a field, so Python changes a set-up by making another one. The
// constructor from text and the three functions that read, build or write can raise SetupError.
// The path goes through NameText, because a file name need not be valid UTF-8 and a plain
// std::string conversion would raise on such bytes.
void BindSetup(py::module_& m) {
    py::class_<PySetup>(m, "_Setup")
        .def(py::init(&ParseSetupText), py::arg("text"), py::arg("name"))
        .def(py::init<const PySetup&>(), py::arg("setup"))
        .def_static("read", &ReadSetup, py::arg("path"))
        .def_static("of_keys", &SetupOfKeys, py::arg("keys"), py::arg("name"))
        .def("write", &WriteSetup, py::arg("path"))
        .def("text", &SetupFileText)
        .def("value", &SetupValue, py::arg("key"))
        .def("keys", &SetupKeys)
        .def_readonly("note", &PySetup::note)
        .def_property_readonly("path", [](const PySetup& s) { return NameText(s.path); });
    m.def("_setup_key", &SetupKey, py::arg("name"));
    m.def("_short_names", &ShortNames);
}

// RunSetup casts a partial PyRun to a Python object when a step fails, which works only because
// the class is registered here. The attributes are read-only, but the dicts behind them are
// ordinary ones that Python can alter, so QuantityColumn looks for each column before it uses it.
void BindRun(py::module_& m) {
    py::class_<PyRun>(m, "Run", R"(A run of a set-up: what --batch --csv gives of it.

columns   dict of numpy float64 arrays, one per column of the run's CSV and under its name
          ("T [s]", "Xe [m]", "VXe [m/s]", ..., "dE/E0"), one row per display step; SI units:
          s, m, m/s, kg, N, J; dE/E0 is NaN where the CSV leaves it empty (E0 = 0)
boxes     dict of every box's text after the run ("Text1" ... "Text40"), as --batch prints them
log       the bytes the run appended to its run log
messages  list of (step, message): each message the window would have shown, with its step
          (0 for Start's)
status    --batch's exit status: 0 when no message came, 1 when one did
steps     the steps taken)")
        .def_readonly("columns", &PyRun::columns)
        .def_readonly("boxes", &PyRun::boxes)
        .def_readonly("log", &PyRun::log)
        .def_readonly("messages", &PyRun::messages)
        .def_readonly("status", &PyRun::status)
        .def_readonly("steps", &PyRun::steps)
        .def("_quantity", &QuantityColumn, py::arg("name"));
    m.def("_run", &RunSetup, py::arg("setup"), py::arg("steps"), py::arg("every"), py::arg("log"));
}

void BindTables(py::module_& m) {
    // The table leaves as bytes, since pybind11 would decode a plain std::string as UTF-8 and
    // raise on anything else.
    py::class_<PyTable>(m, "_Table")
        .def_property_readonly("bytes", [](const PyTable& t) { return py::bytes(t.text); })
        .def_readonly("status", &PyTable::status)
        .def_readonly("messages", &PyTable::messages);
    // A negative jobs or steps never reaches the lambda: pybind11 refuses it for the unsigned type
    // with a TypeError.
    m.def(
        "_sweep",
        [](const PySetup& base, std::optional<std::string> path, std::optional<std::string> table,
           std::optional<std::string> name, std::vector<std::pair<std::string, std::string>> vary,
           std::uint64_t steps, unsigned jobs, std::optional<std::string> logDir) {
            // The braces fill an aggregate by position. Path, table and name share one type, so
            // swapping two of them would still compile and mix them up.
            return RunSweep(base, {path, table, name, vary}, steps, jobs, logDir);
        },
        py::arg("base"), py::arg("path"), py::arg("table"), py::arg("name"), py::arg("vary"),
        py::arg("steps"), py::arg("jobs"), py::arg("log_dir"));
    m.attr("_most_jobs") = kMostJobs;
    m.attr("_most_halvings") = kMaxHalvings;
    m.attr("_most_repetitions") = kMaxRepetitions;
    m.def(
        "_compare",
        [](const PySetup& setup, std::optional<std::int64_t> steps, std::optional<double> periods,
           std::optional<int> halvings, std::optional<int> repetitions,
           std::optional<double> tolerance, std::vector<std::string> methods) {
            // The options are filled by position here too. None arrives as an empty optional, so
            // an option left out stays distinct from one given as 0.
            return RunCompare(setup, {steps, periods, halvings, repetitions, tolerance, methods});
        },
        py::arg("setup"), py::arg("steps"), py::arg("periods"), py::arg("halvings"),
        py::arg("repetitions"), py::arg("tolerance"), py::arg("methods"));
}

// Built once, when the module is imported; the dict keeps the order of kMethods.
py::dict MethodTable() {
    py::dict methods;
    for (const MethodRow& row : kMethods)
        methods[py::str(std::string(row.name))] = py::dict(
            py::arg("order") = row.order, py::arg("evaluations_per_step") = row.evaluationsPerStep);
    return methods;
}

py::dict QuantityTable() {
    py::dict quantities;
    for (const QuantityInfo& q : Quantities()) {
        const std::string column = CsvName(q.id);
        // For "Xe [m]" the brackets are at 3 and 5, so the unit is the 5 - 3 - 1 = 1 character
        // from 4, "m". A name without '[' gets an empty unit.
        const std::size_t open = column.find('['), close = column.find(']');
        const std::string unit =
            open == std::string::npos ? "" : column.substr(open + 1, close - open - 1);
        // The dict's key is the same q.key that Run._quantity is asked with.
        quantities[q.key] = py::dict(py::arg("unit") = unit, py::arg("column") = column,
                                     py::arg("two_coordinates_only") = q.twoOnly);
    }
    return quantities;
}

}  // namespace

PYBIND11_MODULE(_velmot, m) {
    m.doc() = "The extension of the package velmot; use the package.";
    m.attr("__version__") = kVersion;
    m.attr("methods") = MethodTable();
    m.attr("quantities") = QuantityTable();
    // Raise calls the classes stored by this function, so the package has to hand them over before
    // any call that may end in SetupError or RunError.
    m.def("_set_error_classes", &SetErrorClasses);
    m.def("set_language", &SetLanguage, py::arg("language"));
    m.def("language", &Language);
    // "шаг 3181: Ошибка решения уравнений", as --batch says a step's message.
    m.def(
        "_step_line",
        [](std::uint64_t step, const std::string& message) {
            return CommandText(kStepLine, {std::to_string(step), message});
        },
        py::arg("step"), py::arg("message"));
    m.def(
        "_text",
        [](const std::string& name, const std::vector<std::string>& parts) {
            // The Python side's texts have at most three parts.
            const char* source = NamedText(name);
            // A part that was not given becomes an empty view: with two parts, part(2) is empty.
            // The views point into parts, which outlives the ModuleText call.
            const auto part = [&](std::size_t i) {
                return i < parts.size() ? std::string_view(parts[i]) : std::string_view();
            };
            return ModuleText(source, {part(0), part(1), part(2)});
        },
        py::arg("name"), py::arg("parts"));
    // The set-up's class is bound first, since pybind11 writes a function's signature when it is
    // defined; _run, _sweep and _compare then show _Setup instead of the C++ type.
    BindSetup(m);
    BindRun(m);
    BindTables(m);
}
