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
//: velmot.run keeps every display row in memory: %1 the rows (steps / every), %2 the megabytes
//: they take, %3 the machine's memory in megabytes.
inline constexpr char kRowsOverMemory[] = QT_TRANSLATE_NOOP(
    "Python",
    "Строк показа %1, они займут %2 МБ, больше памяти машины (%3 МБ): задайте every больше.");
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
//: velmot.sweep's argument jobs: the threads the rows run on.
inline constexpr char kJobsWhole[] =
    //: %1 the most threads.
    QT_TRANSLATE_NOOP("Python", "jobs — целое число потоков, от 0 до %1 (0 — по одному на ядро).");
// An axis of velmot.sweep's argument vary that is not taken: %1 its key as given (vary=
// {"w0": (0.5, 1.5, 41)}), or the text given (vary="Text13=0.5:1.5:41"); %2 what is wrong, one
// of the reasons below.
//: %1 the key of an axis of velmot.sweep's argument vary, %2 what is wrong with the axis.
inline constexpr char kVaryAxisWrong[] = QT_TRANSLATE_NOOP("Python", "vary={\"%1\": …}: %2");
//: %1 an axis of velmot.sweep's argument vary given as text, %2 what is wrong with it.
inline constexpr char kVaryTextWrong[] = QT_TRANSLATE_NOOP("Python", "vary=\"%1\": %2");
// The reasons an axis given as a tuple is not taken, named by the tuple's fields; an axis given
// as text is --vary's own text, and its reasons are the sweep's.
//: The form of an axis given as a tuple; "log" stays as it is, the program's own word.
inline constexpr char kVaryAxisForm[] =
    QT_TRANSLATE_NOOP("Python", "ось — (first, last, count) или (first, last, count, \"log\").");
inline constexpr char kAxisNotABox[] = QT_TRANSLATE_NOOP(
    "Python",
    "менять можно только числовые окна установки: Text1 … Text22 или их короткие имена "
    "(velmot.Setup.short_names).");
inline constexpr char kAxisNumbers[] = QT_TRANSLATE_NOOP("Python", "first и last — числа.");
//: %1 the most rows an axis may have.
inline constexpr char kAxisCount[] = QT_TRANSLATE_NOOP("Python", "count — целое число от 1 до %1.");
inline constexpr char kAxisLogSign[] =
    QT_TRANSLATE_NOOP("Python", "у оси с \"log\" first и last одного знака, и ни одно не 0.");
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
// The options of velmot.compare out of their bounds (%1 the bound).
inline constexpr char kCompareSteps[] =
    QT_TRANSLATE_NOOP("Python", "steps — целое число шагов, от 1.");
//: %1 the most halvings.
inline constexpr char kCompareHalvings[] =
    QT_TRANSLATE_NOOP("Python", "halvings — целое число от 0 до %1.");
//: %1 the most timings of each run.
inline constexpr char kCompareRepetitions[] =
    QT_TRANSLATE_NOOP("Python", "repetitions — целое число от 1 до %1.");
//: %1 the most steps the finest run may take.
inline constexpr char kCompareTooLong[] = QT_TRANSLATE_NOOP(
    "Python", "слишком много шагов: отрезок в шагах, умноженный на 2^halvings, больше %1.");
inline constexpr char kCompareToleranceUnderflow[] = QT_TRANSLATE_NOOP(
    "Python",
    "tolerance, делённый на 32 при каждом из halvings делений шага, становится меньше "
    "наименьшего числа: возьмите tolerance больше или halvings меньше.");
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
