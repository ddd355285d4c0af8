#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sweep/sweep_request.h"

namespace velmot {

// What "Velmot --sweep BASE [SWEEP.csv] --steps N [--vary KEY=FIRST:LAST:COUNT[:log]]…
// [--rows A-B] [--jobs J] [--log-dir DIR] [--out TABLE.csv]" asks for.
struct SweepRequest {
    std::string base;                  // the base set-up file
    std::optional<std::string> table;  // the sweep file; or, without it, the axes
    std::vector<VaryAxis> axes;
    std::uint64_t steps = 0;
    std::optional<RowRange> rows;       // --rows: only these rows
    unsigned jobs = 0;                  // 0 for the number of cores
    std::optional<std::string> logDir;  // DIR/<base's stem>-<row>.dat each
    std::optional<std::string> out;     // the results table; standard output without it
    std::string command;                // the command that makes the whole table, for its head
};

// Runs the sweep's rows, each as --batch runs a set-up file, and writes the results table.
// Messages go to standard error, each after "row N: ". Returns the exit status: 0 when every run
// went without a message, 1 when one had a message, 2 for a bad row, a base set-up or sweep file
// that cannot be read, or a table that cannot be written.
int RunSweepCommand(const SweepRequest& request);

// Joins the partial tables of --rows into the whole sweep's table (standard output without
// `out`). Returns the whole sweep's exit status, or 2 when the parts do not make one table.
int RunMergeCommand(const std::vector<std::string>& parts, const std::optional<std::string>& out);

}  // namespace velmot
