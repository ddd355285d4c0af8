#pragma once
// The units of core/units.h and the axis titles made with them, in the interface's language:
// one home for every window that names a quantity with its unit (the comparison's charts, the
// plots, the scene).
#include <QString>

namespace velmot {

// A unit (kMetre, kSecond, …) or an SI prefix of the context kUnitContext as the interface's
// language writes it: "м" is "m" in English.
QString UnitText(const char* unit);

// A quantity with its unit as an axis, a legend or a column names it: "x, пм" in Russian,
// "x (pm)" in English; the quantity alone where it has no unit.
QString AxisTitle(const QString& quantity, const QString& unit);

}  // namespace velmot
