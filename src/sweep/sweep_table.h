#pragma once
// A sweep: many runs of one base set-up, each with some of its keys given other values.
//
// A sweep file is CSV (RFC 4180): a header of set-up keys (exactly the keys of a set-up file,
// DecimalSeparator among them), then one row a run, each value the text a set-up file would
// hold for its key. Blank lines (also of spaces and tabs only) and lines starting with '#' are no
// rows. --vary makes the same
// table from ranges of numbers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_locale.h"
#include "setup/setup.h"
#include "sweep/sweep_request.h"

namespace velmot {

struct SweepRow {
    int line = 0;                     // its line in the sweep file; 0 for a generated row
    std::vector<std::string> values;  // one a key, as given
    std::string fault;                // what is wrong with it as a CSV row, or empty
};

struct Sweep {
    std::vector<std::string> keys;
    std::vector<SweepRow> rows;  // a sweep file's; generated rows are made one at a time
    // The axes of generated rows: the rows are their cross, each made by SweepRowAt when its
    // run comes, so that a sweep of millions of rows holds none of them.
    std::vector<VaryAxis> axes;
    // The decimal separator the values are written with, when it is no column of the table:
    // '.' for generated rows; none for a sweep file, whose values follow the base set-up.
    std::optional<char> decimalSeparator;
};

struct SweepReading {
    Sweep sweep;
    std::optional<SetupError> error;  // a fault of the header, or a file without any row
};

// The fields of one CSV line (RFC 4180: a field in double quotes may hold commas and doubled
// quotes), or what is wrong with it. A set-up value holds no line break, so a record is a line.
std::optional<std::string> SplitCsvFields(std::string_view line, std::vector<std::string>& fields);

// Whether the name is a key of a set-up file.
bool IsSetupKey(std::string_view key);

// The header and the rows of a sweep file. A row with a fault keeps its line and says what is
// wrong; the header's faults (a key that no set-up has, a key given twice) are the file's.
SweepReading ParseSweep(std::string_view bytes);

// The rows of several axes crossed, the first varying slowest, as nested loops in the order
// given. COUNT values from FIRST to LAST, both included: evenly spaced, or with :log evenly in
// the logarithm. Each value is the shortest text that reads back as the same double.
Sweep VarySweep(const std::vector<VaryAxis>& axes);

// How many rows the sweep has, and the row of that index (from 0).
std::size_t SweepRowCount(const Sweep& sweep);
SweepRow SweepRowAt(const Sweep& sweep, std::size_t index);

// The set-up of one row: the base with the row's keys put over it. Values written with another
// decimal separator than the base's (a DecimalSeparator column, or generated rows) have their
// separators exchanged for the base's, or for the locale's when the base names none, so that
// every text of the result reads as the base's texts read. `row` is the row as a set-up file
// holds it (ParseSetup of its keys); its DecimalSeparator, if any, says how its texts are
// written.
Setup RowSetup(const Setup& base, const Setup& row, std::optional<char> rowSeparator,
               const NumberLocale& locale);

// The set-up file text of the row's keys, one a line after the section line, so that the
// n-th key is on line n + 1.
std::string RowSetupText(const Sweep& sweep, const SweepRow& row);

}  // namespace velmot
