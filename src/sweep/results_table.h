#pragma once
// The results table of a sweep (RFC 4180, lines ending in CR LF, like the run's CSV): comment
// lines starting with "# " (the base set-up as a set-up file holds it, the command, the number
// of rows, the program's version), a header row, then one row a run in the sweep's order:
//
//   row, <the sweep's keys>, state, step, message, steps,
//   t [s], x [m], y [m], r [m], v [m/s], mc [kg], Fk [N], dEp [J], dEk [J], dE [J],
//   max|x| [m], min r [m], max r [m], max|dE/E0|, amplitude [m],
//   period [s], period drift [s], event amplitude [m], amplitude drift [m]
//
// state is "ok", "message" (step and message: the first message and its step; several are
// joined by " / ") or "bad row" (the row could not be made a set-up). t … dE are the readouts of
// the last display step (y and r only in two coordinates, where the boxes show them); the rest
// is over the display steps of the run; the period and the event amplitude are measured by the
// motion's events between them (display/events.h), each with its drift. A number has 17
// significant digits and a full stop; a cell is empty where there is no number (no display step,
// no dE/E0 a double holds, no full period yet).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "setup/setup.h"
#include "sweep/run_results.h"

namespace velmot {

// The comment lines and the header row. `command` is the command that makes the whole table:
// the options that only split or place the work (--rows, --out, --jobs, --log-dir) are left
// out, so that every part of a split sweep has the same head.
std::string ResultsHead(const Setup& base, std::string_view command, std::size_t rows,
                        std::string_view version, const std::vector<std::string>& keys);

struct RowOutcome {
    enum class State { Ok, Message, BadRow };
    std::size_t number = 0;           // from 1, in the sweep's order
    std::vector<std::string> values;  // the row's parameters, as given
    State state = State::Ok;
    std::uint64_t step = 0;   // of the first message
    std::string message;      // on one line
    std::uint64_t steps = 0;  // steps taken
    RunResults results;
};

// A column of the results after the sweep's keys: its name and unit, which the header joins as
// "name [unit]", and how its cell is formed from a row's outcome. The header, every row and the
// merge's reading of the state come from kResultColumns; a column is one line of it.
struct ResultColumn {
    const char* name;
    const char* unit;  // empty for a ratio or a text
    void (*cell)(std::string& out, const RowOutcome& row);
};
extern const std::span<const ResultColumn> kResultColumns;
// The column whose cell says the row's state ("ok", "message", "bad row").
inline constexpr std::string_view kStateColumn = "state";

// Appends the row, CR LF included; a row with too few values has empty parameter cells, and a
// value that holds a control byte (a bad row's) an empty cell, so that no cell holds one.
void AppendResultsRow(std::string& out, const RowOutcome& row, std::size_t keys);

// Partial tables (--rows) joined into the table of the whole sweep, or what is wrong: heads that
// differ, a row in two parts, a row that is in none, a control byte that is no line end.
struct MergedTable {
    std::string table;
    std::string error;
    int status = 0;  // as the whole sweep's: 0 all ok, 1 a run had a message, 2 a bad row
};
struct TablePart {
    std::string name;
    std::string bytes;
};
MergedTable MergeTables(const std::vector<TablePart>& parts);

}  // namespace velmot
