#pragma once
// The quantities a plot can show: every field of the run record, and the ones that follow from
// it (the restoring force's size, the energies themselves, the relative energy error). Each has
// the short name that --plot and the window's lists use, its unit, and the column name of the
// run's CSV.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "control/run_record.h"
#include "core/translatable.h"

namespace velmot {

enum class Quantity : int {
    t,
    x,
    y,
    vx,
    vy,
    xp,
    yp,
    vxp,
    vyp,
    r,
    v,
    mc,
    Fk,
    FkX,
    FkY,
    Fw,
    Ep,
    Ek,
    E,
    dEp,
    dEk,
    dE,
    dEE0,
};

struct QuantityInfo {
    Quantity id;
    const char* key;      // the name in --plot and in the lists: "vx", "dE/E0"
    int field;            // the record's RowField it is, or -1 for one worked out of them
    const char* unit;     // Russian source text, empty for a pure number: "м/с"
    const char* csvName;  // the CSV's column of one worked out: "E [J]"
    const char* meaning;  // Russian source text, a few words for the list's tooltip
    bool twoOnly;         // recorded only by a run in two coordinates
};

// Every quantity, in the order of the lists.
std::span<const QuantityInfo> Quantities();
const QuantityInfo& Info(Quantity q);
// The quantity of a --plot name; case does not matter ("fkx" is FkX).
std::optional<Quantity> QuantityByKey(std::string_view key);
// Its column name in a CSV, as the run's CSV names the fields: "VXe [m/s]".
const char* CsvName(Quantity q);
// Whether a run of this mode records it.
bool Recorded(Quantity q, bool twoCoordinates);

// The value of a quantity in one row of the run; not a number where it has none (dE/E0 when E0
// is 0).
double Value(Quantity q, const RunRow& row, const RunHead& head);

// Whether the run's change in energy is its own, not the method's error: an external force
// works on it, or it starts with no energy to measure an error against.
bool EnergyChanges(const RunHead& head);
// The Russian source of a quantity's tooltip for such a run or another: dE/E0 is a relative
// change in energy where the energy changes, an error only where it should stay.
const char* Meaning(Quantity q, bool energyChanges);

}  // namespace velmot
