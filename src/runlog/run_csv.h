#pragma once
// A run's CSV: the rows of its display steps and the text they are written in, the same for
// the window's export and for the CSV a run without a window writes as it goes.
//
// Comment lines starting with "# " (the run's set-up as a set-up file holds it, the
// method, the program's version, the date, and a note when the oldest rows had to go), then a
// header row of column names with units, then one row per display step. Numbers have 17
// significant digits and a full stop whatever the locale; lines end in CR LF (RFC 4180).
// Columns, one coordinate:  T, Xe, VXe, R, V, mc, Fw, FkX, dEp, dEk, dE, dE/E0
// Columns, two coordinates: T, Xe, Ye, VXe, VYe, Xp, Yp, VXp, VYp, R, V, mc, Fw, FkX, FkY,
//                           dEp, dEk, dE, dE/E0
// T is the time of the state shown (the T readout); E0 is the run's initial total energy, and
// dE/E0 is left empty when E0 is 0.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/decimal_digits.h"
#include "core/panel.h"
#include "core/run_state.h"
#include "setup/setup.h"

namespace velmot {

// The quantities of a display step, in this order.
enum RowField : int {
    kRowT,
    kRowXe,
    kRowYe,
    kRowVXe,
    kRowVYe,
    kRowXp,
    kRowYp,
    kRowVXp,
    kRowVYp,
    kRowR,
    kRowV,
    kRowMc,
    kRowFw,
    kRowFkX,
    kRowFkY,
    kRowDEp,
    kRowDEk,
    kRowDE,
    kRowFields
};
using RunRow = std::array<double, kRowFields>;

// The row of the present display step; in one coordinate V is the signed VXe and FkX the
// signed Fk, as the readouts show them. A run whose mode is switched on the way keeps the
// quantities of the mode it started in.
RunRow TakeRow(const RunState& s, bool twoCoordinates);

// What a run's CSV says about the run as a whole, taken at Start.
struct RunHead {
    Setup setup;  // the window as Start read it
    bool twoCoordinates = false;
    bool euler = false;
    double E0 = 0;  // initial total energy: Ek0 and the potential energy at R0 of the law chosen
    double Ek0 = 0, Ep0 = 0;  // its two parts, from which the plots measure Ek and Ep
    // One period of the external force, 2π/|w0|, where it is periodic (the sine or cosine law
    // with w0 not 0), for the stroboscopic section; 0 otherwise.
    double drivePeriod = 0;
    bool driven = false;  // an external force acts: F0 is not 0
};
RunHead TakeRunHead(const RunState& s, Panel& panel);

// The fields of the CSV's columns in their order, before the ratio dE/E0 that ends every row.
std::span<const RowField> CsvColumns(bool twoCoordinates);
// The row's dE/E0 as the CSV gives it; false when its cell is empty (E0 is 0, or the ratio is
// no finite number).
bool CsvRatio(const RunHead& head, const RunRow& row, double& ratio);

// A field's column name in the CSV, with its unit: "VXe [m/s]".
const char* CsvColumnName(RowField field);
// The comment lines alone, as CsvHead begins.
std::string CsvComments(const RunHead& head, std::string_view version, std::string_view date,
                        std::size_t dropped = 0, bool methodChanged = false);
// The comment lines and the header row. `dropped` rows at the start of the run are missing,
// `methodChanged` says "Эйлер" was switched during the run.
std::string CsvHead(const RunHead& head, std::string_view version, std::string_view date,
                    std::size_t dropped = 0, bool methodChanged = false);
// Appends a number as the CSV writes it: 17 significant digits and a full stop.
void AppendCsvNumber(std::string& out, double v);
// The room of the longest row: every field and the ratio of 17 digits with their commas, CR LF.
inline constexpr std::size_t kCsvRowRoom = (kRowFields + 1) * kSeventeenDigitsRoom + 2;
// Writes one row, CR LF included, into `out`, which has kCsvRowRoom bytes; returns its end.
char* WriteCsvRow(const RunHead& head, const RunRow& row, char* out);
// Appends one row, CR LF included.
void AppendCsvRow(std::string& out, const RunHead& head, const RunRow& row);

}  // namespace velmot
