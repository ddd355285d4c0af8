/*
 * Rounds a number's decimal logarithm down to a multiple of three, which then picks the entry in a
 * table of prefixes.
 */
#include "core/units.h"

#include <algorithm>
#include <cmath>

namespace velmot {

SiPrefix PrefixFor(double magnitude) {
    static const char* const kPrefixes[] = {
        QT_TRANSLATE_NOOP("Unit", "и"),
        QT_TRANSLATE_NOOP("Unit", "з"),
        QT_TRANSLATE_NOOP("Unit", "а"),
        QT_TRANSLATE_NOOP("Unit", "ф"),
        QT_TRANSLATE_NOOP("Unit", "п"),
        QT_TRANSLATE_NOOP("Unit", "н"),
        QT_TRANSLATE_NOOP("Unit", "мк"),
        QT_TRANSLATE_NOOP("Unit", "м"),
        "",
        QT_TRANSLATE_NOOP("Unit", "к"),
        QT_TRANSLATE_NOOP("Unit", "М"),
        QT_TRANSLATE_NOOP("Unit", "Г"),
        QT_TRANSLATE_NOOP("Unit", "Т"),
        QT_TRANSLATE_NOOP("Unit", "П"),
        QT_TRANSLATE_NOOP("Unit", "Э"),
        QT_TRANSLATE_NOOP("Unit", "З"),
        QT_TRANSLATE_NOOP("Unit", "И"),
    };
    int power = 0;
    // Zero, negatives, infinities and NaN keep power 0. Floor, not truncation, serves small
    // numbers: 0.002 gives -0.9, so -1 and power -3.
    if (magnitude > 0 && std::isfinite(magnitude))
        power = static_cast<int>(std::floor(std::log10(magnitude) / 3)) * 3;
    power = std::clamp(power, -24, 24);
    // The clamp keeps this index within 0..16; power -3 gives entry 7, "м".
    return {power, kPrefixes[(power + 24) / 3]};
}

}  // namespace velmot
