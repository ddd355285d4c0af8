#pragma once
#include <QLocale>

#include "core/number_locale.h"

namespace velmot {

// The separators the number texts use in a locale: the locale's own, or the plain ones where
// the texts cannot hold them. The window and the runs without a window take them alike.
NumberLocale NumberLocaleOf(const QLocale& locale);

}  // namespace velmot
