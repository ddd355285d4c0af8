#pragma once
#include "core/translatable.h"

namespace velmot {

// The units a person reads beside a number: the legend strips, the plots' axis titles and the
// comparison's charts, titles and table. Each is its Russian source text, translated under the
// one context kUnitContext, so that a unit reads the same in every window. The stored formats
// (the CSV's header, the results table) write their own units and never translate.
inline constexpr char kUnitContext[] = "Unit";
inline constexpr char kSecond[] = QT_TRANSLATE_NOOP("Unit", "с");
inline constexpr char kMetre[] = QT_TRANSLATE_NOOP("Unit", "м");
inline constexpr char kMetrePerSecond[] = QT_TRANSLATE_NOOP("Unit", "м/с");
inline constexpr char kKilogram[] = QT_TRANSLATE_NOOP("Unit", "кг");
inline constexpr char kNewton[] = QT_TRANSLATE_NOOP("Unit", "Н");
inline constexpr char kJoule[] = QT_TRANSLATE_NOOP("Unit", "Дж");

// A power of ten in steps of three for numbers of this size, and its SI prefix as a source text
// of kUnitContext ("мк", "н"; empty for 10^0), which goes before a unit: the scene and the
// comparison's charts write their values in it. Beyond the prefixes, the nearest one.
struct SiPrefix {
    int power;
    const char* prefix;
};
SiPrefix PrefixFor(double magnitude);

}  // namespace velmot
