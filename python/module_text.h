#pragma once
// The module's own messages, for faults of its arguments: Russian source texts translated in
// the context "Python" into the interface's language (velmot.set_language). The program's own
// messages keep theirs (SaidMessage).
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/translatable.h"

namespace velmot::python {

inline constexpr char kEveryRange[] =
    //: velmot.run's argument every: a display step every so many steps (the NC box, Text15).
    QT_TRANSLATE_NOOP("Python", "every — число шагов от 1 до 32767 (окно NC).");
inline constexpr char kStepsWhole[] =
    QT_TRANSLATE_NOOP("Python", "steps — целое число шагов, от 0.");
inline constexpr char kTextOrKeys[] = QT_TRANSLATE_NOOP(
    "Python", "Setup принимает текст файла установки или ключи, но не то и другое.");
//: %1 and %2 the names given (h, Text18), %3 the set-up key they both name.
inline constexpr char kSameKey[] = QT_TRANSLATE_NOOP("Python", "%1 и %2 — это один ключ %3.");
//: %1 the key, %2 the value given (inf, nan).
inline constexpr char kNoBoxNumber[] =
    QT_TRANSLATE_NOOP("Python", "%1: %2 — не число, которое может держать окно.");
inline constexpr char kRowsOrVary[] =
    QT_TRANSLATE_NOOP("Python", "sweep принимает rows или vary, одно из них.");
inline constexpr char kVaryRows[] = QT_TRANSLATE_NOOP("Python", "vary даёт больше %1 строк.");
//: %1 the name given, %2 the methods there are.
inline constexpr char kNoMethod[] =
    QT_TRANSLATE_NOOP("Python", "неизвестный метод «%1» (методы: %2).");
inline constexpr char kMethodTwice[] = QT_TRANSLATE_NOOP("Python", "метод «%1» назван дважды.");
inline constexpr char kStepsAndPeriods[] =
    QT_TRANSLATE_NOOP("Python", "steps и periods — два способа задать один отрезок: задайте один.");
inline constexpr char kPeriodsPositive[] =
    QT_TRANSLATE_NOOP("Python", "periods — число оборотов (периодов) больше 0.");
inline constexpr char kToleranceRange[] =
    QT_TRANSLATE_NOOP("Python", "tolerance — число больше 0 и меньше 1.");
inline constexpr char kNoPeriod[] = QT_TRANSLATE_NOOP(
    "Python", "у этой установки нет оборота или периода: задайте отрезок как steps=N.");
//: %1 the language asked for.
inline constexpr char kNoLanguage[] = QT_TRANSLATE_NOOP("Python", "язык — «ru» или «en», не «%1».");
inline constexpr char kNoTemporaryFolder[] =
    QT_TRANSLATE_NOOP("Python", "временную папку для журнала создать не удалось.");

// The text in the interface's language, its %1, %2, … filled with the parts.
std::string ModuleText(const char* source, std::initializer_list<std::string_view> parts = {});

// The texts that the package's Python side says, by their names there ("same_key"), for
// velmot._velmot._text; empty for a name that has none.
const char* NamedText(std::string_view name);

}  // namespace velmot::python
