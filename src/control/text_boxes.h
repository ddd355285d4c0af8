#pragma once
#include <QString>

#include "core/controls.h"
#include "core/number_locale.h"

class QLineEdit;

namespace velmot {

// Every text the program writes into the box shows from its first character: a number whose
// tail is cut off can still be read, one whose start is cut off (a lost minus sign) cannot.
void ShowFromStart(QLineEdit* box);

// What the text will be read as, in the locale given: the value, as the program writes numbers,
// or that the text is not a number.
QString ReadingTip(const QString& text, BoxReading reading, const NumberLocale& locale);

// The box's tooltip says what its text will be read as, in the locale as it stands when the
// tooltip is asked for (the locale object is the window's, which follows the user's settings).
// While the user types, the tooltip shows beside the box and follows the text.
void ShowReading(QLineEdit* box, BoxReading reading, const NumberLocale& locale);

}  // namespace velmot
