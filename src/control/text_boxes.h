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
QString Reading(const QString& text, BoxReading reading, const NumberLocale& locale);

// The window's status line says what the box's text will be read as while the box has the focus
// or the mouse rests on it, in the locale as it stands then (the locale object is the window's,
// which follows the user's settings), and follows the text as the user types.
void ShowReading(QLineEdit* box, BoxReading reading, const NumberLocale& locale);

}  // namespace velmot
