#include "runlog/run_csv.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <numbers>
#include <span>

#include "core/controls.h"
#include "core/decimal_digits.h"
#include "core/laws.h"

namespace velmot {
namespace {

constexpr RowField kColumns1[] = {kRowT,  kRowXe,  kRowVXe, kRowR,   kRowV, kRowMc,
                                  kRowFw, kRowFkX, kRowDEp, kRowDEk, kRowDE};
constexpr RowField kColumns2[] = {kRowT,  kRowXe,  kRowYe,  kRowVXe, kRowVYe, kRowXp,
                                  kRowYp, kRowVXp, kRowVYp, kRowR,   kRowV,   kRowMc,
                                  kRowFw, kRowFkX, kRowFkY, kRowDEp, kRowDEk, kRowDE};
// In two coordinates the columns are the fields in their order: a row's numbers are the row.
constexpr bool InFieldOrder() {
    for (int i = 0; i < kRowFields; ++i)
        if (kColumns2[i] != i) return false;
    return std::size(kColumns2) == kRowFields;
}
static_assert(InFieldOrder());

// Column names with their units, by field.
constexpr const char* kNames[kRowFields] = {
    "T [s]",  "Xe [m]",    "Ye [m]",    "VXe [m/s]", "VYe [m/s]", "Xp [m]",
    "Yp [m]", "VXp [m/s]", "VYp [m/s]", "R [m]",     "V [m/s]",   "mc [kg]",
    "Fw [N]", "FkX [N]",   "FkY [N]",   "dEp [J]",   "dEk [J]",   "dE [J]"};

std::span<const RowField> Columns(const RunHead& head) {
    return CsvColumns(head.twoCoordinates);
}

// The potential energy at the start, for the law whose dEp the derived quantities measure
// from it: with the typed k, the Coulomb law in two coordinates only.
Real StartPotential(const RunState& s, const Panel& panel) {
    const RestoringLaw law =
        panel.Selected(Option2) ? SelectedRestoringLaw(panel) : SelectedRestoringLaw1(panel);
    return Potential(law, s.k, s.R0);
}

}  // namespace

// Seventeen significant digits, so that every number reads back exactly.
void AppendCsvNumber(std::string& out, double v) {
    char buffer[kSeventeenDigitsRoom];
    out.append(buffer, WriteSeventeenDigits(v, buffer));
}

RunRow TakeRow(const RunState& s, bool twoCoordinates) {
    RunRow r{};
    r[kRowT] = s.Tc.value();
    r[kRowXe] = s.Xe.value();
    r[kRowYe] = s.Ye.value();
    r[kRowVXe] = s.VXe.value();
    r[kRowVYe] = s.VYe.value();
    r[kRowXp] = s.Xp.value();
    r[kRowYp] = s.Yp.value();
    r[kRowVXp] = s.VXp.value();
    r[kRowVYp] = s.VYp.value();
    r[kRowR] = s.R.value();
    r[kRowV] = twoCoordinates ? s.Ve.value() : s.VXe.value();
    r[kRowMc] = s.mc.value();
    r[kRowFw] = s.Fw.value();
    r[kRowFkX] = twoCoordinates ? s.FkX.value() : s.Fk.value();
    r[kRowFkY] = s.FkY.value();
    r[kRowDEp] = s.dEp.value();
    r[kRowDEk] = s.dEk.value();
    r[kRowDE] = s.dE.value();
    return r;
}

std::span<const RowField> CsvColumns(bool twoCoordinates) {
    if (twoCoordinates) return kColumns2;
    return kColumns1;
}

bool CsvRatio(const RunHead& head, const RunRow& row, double& ratio) {
    if (head.E0 == 0) return false;
    ratio = row[kRowDE] / head.E0;
    return std::isfinite(ratio);
}

const char* CsvColumnName(RowField field) {
    return kNames[field];
}

RunHead TakeRunHead(const RunState& s, Panel& panel) {
    RunHead head;
    head.setup = CaptureSetup(panel);
    head.twoCoordinates = panel.Selected(Option2);
    head.euler = panel.Ticked(Check1);
    const double w0 = std::fabs(s.w0.value());
    if (SelectedExternalLaw(panel) != ExternalLaw::Constant && w0 > 0)
        head.drivePeriod = 2 * std::numbers::pi / w0;
    head.driven = s.F0.value() != 0;
    // A start energy that cannot be formed (the proton at the start of a Coulomb run) leaves
    // the ratio to E0 empty, and the plots' Ep and E measured from no start potential.
    head.Ek0 = s.Ek0.value();
    try {
        const Real ep0 = StartPotential(s, panel);
        head.Ep0 = ep0.value();
        head.E0 = (s.Ek0 + ep0).value();
    } catch (const Failure&) {
        head.E0 = 0;
        head.Ep0 = 0;
    }
    return head;
}

std::string CsvComments(const RunHead& head, std::string_view version, std::string_view date,
                        std::size_t dropped, bool methodChanged) {
    std::string out;
    const std::string setup = FormatSetup(head.setup);
    for (std::size_t at = 0; at < setup.size();) {
        const std::size_t end = setup.find('\n', at);
        out.append("# ").append(setup, at, end - at).append("\r\n");
        at = end + 1;
    }
    out.append("# метод: ").append(head.euler ? "Эйлер" : "RK4");
    if (methodChanged) out.append(" при Start; «Эйлер» переключали во время прогона");
    out.append("\r\n# Velmot ").append(version).append("\r\n# дата: ").append(date).append("\r\n");
    if (dropped > 0) {
        out.append("# первые ").append(std::to_string(dropped));
        out.append(" шагов показа не сохранены: хранятся последние шаги прогона\r\n");
    }
    return out;
}

std::string CsvHead(const RunHead& head, std::string_view version, std::string_view date,
                    std::size_t dropped, bool methodChanged) {
    std::string out = CsvComments(head, version, date, dropped, methodChanged);
    const char* separator = "";
    for (RowField f : Columns(head)) {
        out.append(separator).append(kNames[f]);
        separator = ",";
    }
    out.append(",dE/E0\r\n");
    return out;
}

char* WriteCsvRow(const RunHead& head, const RunRow& row, char* out) {
    double numbers[kRowFields + 1];
    std::size_t count = 0;
    if (head.twoCoordinates) {
        std::memcpy(numbers, row.data(), sizeof row);
        count = kRowFields;
    } else {
        for (RowField f : kColumns1) numbers[count++] = row[f];
    }
    const bool ratio = CsvRatio(head, row, numbers[count]);
    if (ratio) ++count;
    char* end = WriteSeventeenDigitsEach(std::span(numbers, count), out);
    if (ratio) --end;  // the last column's comma goes; an empty ratio keeps the one before it
    *end++ = '\r';
    *end++ = '\n';
    return end;
}

void AppendCsvRow(std::string& out, const RunHead& head, const RunRow& row) {
    // Formed in a buffer of room for the longest row and appended once.
    char buffer[kCsvRowRoom];
    out.append(buffer, WriteCsvRow(head, row, buffer));
}

}  // namespace velmot
