#include "setup/unit_text.h"

#include <QCoreApplication>

#include "core/units.h"

namespace velmot {

QString UnitText(const char* unit) {
    return QCoreApplication::translate(kUnitContext, unit);
}

QString AxisTitle(const QString& quantity, const QString& unit) {
    if (unit.isEmpty()) return quantity;
    //: An axis title: %1 the quantity ("x", "t"), %2 its unit with its prefix ("пм", "пм/ас").
    return QCoreApplication::translate("Unit", "%1, %2").arg(quantity, unit);
}

}  // namespace velmot
