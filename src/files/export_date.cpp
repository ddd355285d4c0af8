/*
 * Fixes the local time to its UTC offset, which Qt::ISODate omits for plain local time.
 */
#include "files/export_date.h"

#include <QDateTime>

namespace velmot {

std::string ExportDate() {
    const QDateTime now = QDateTime::currentDateTime();
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate).toStdString();
}

}  // namespace velmot
