#pragma once
// A sweep's rows run into its results table: what --sweep and the Python module's sweep both do
// with a sweep once it is read, so that their tables are the same bytes.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"
#include "core/number_locale.h"
#include "setup/setup.h"
#include "sweep/results_table.h"
#include "sweep/sweep_table.h"

namespace velmot {

// A sweep file as --sweep reads it: a regular file of at most 1 GiB, parsed.
SweepReading ReadSweepFile(const std::string& path);

// What is said of a sweep file that cannot be read (`tableName` the name it was given by),
// on one line and without a control byte (a header key or the name may hold one).
std::string SweepNotReadMessage(const std::string& tableName, const SetupError& error);

// The run log of a row, as --log-dir names it: <base's stem>-<row>.dat in the folder (the name
// alone when the folder is empty), the row's number with as many digits as the last row's.
std::string RowLogPath(const std::string& folder, const std::string& base, std::size_t number,
                       std::size_t rows);

// A row that has run, or could not be made a set-up (a bad row, its outcome's message saying
// why): its outcome as the table gives it, the run's messages merged into it, and the messages
// themselves with their steps.
struct RowRun {
    RowOutcome outcome;
    std::vector<StepMessage> messages;
};

// Rows first … last (from 1, both included) of a sweep over a base set-up.
struct SweepRows {
    const Setup& base;
    const Sweep& sweep;
    std::string baseName = {};   // the base's file, whose stem names the rows' logs
    std::string tableName = {};  // the sweep file's name, in a bad row's message
    std::string command = {};    // the command that makes the whole table, for its head
    std::string logFolder = {};  // of the rows' logs (RowLogPath)
    std::uint64_t steps = 0;
    std::size_t first = 1, last = 0;
    unsigned threads = 1;
    NumberLocale locale = {};
    // Once set, the rows running stop and no other starts, and nothing more is given out.
    const std::atomic<bool>* cancel = nullptr;
};

// Runs the rows, each as --batch runs a set-up, on the threads, and gives the results table
// out to `append` as it comes: the head, then each row's line in the sweep's order. A row that
// is bad or has a message goes to `said` first, just before its line. Returns the exit status
// --sweep gives for the rows: 0 when no run had a message, 1 when one had, 2 for a bad row.
int RunSweepRows(const SweepRows& rows, const std::function<void(const std::string&)>& append,
                 const std::function<void(const RowRun&)>& said);

}  // namespace velmot
