#include "setup/user_locale.h"

namespace velmot {

NumberLocale NumberLocaleOf(const QLocale& locale) {
    NumberLocale n;
    n.decimal = locale.decimalPoint().toStdString();
    n.group = locale.groupSeparator().toStdString();
    // A separator the number texts cannot hold falls back to the plain ones (assigned as
    // strings: GCC 12 warns falsely of an overlap when a literal is assigned here).
    if (n.decimal.empty() || n.decimal.size() > kMaxSeparatorBytes) n.decimal = std::string(".");
    if (n.group.size() > kMaxSeparatorBytes || n.group == n.decimal)
        n.group = std::string(n.decimal == "," ? "" : ",");
    return n;
}

}  // namespace velmot
