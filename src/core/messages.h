#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/translatable.h"

namespace velmot {

// The messages a person reads that the plain modules make, in one table. Each is its Russian
// source text; the window shows it translated (setup/message_text.h), and finds a template
// (%1, %2, … for its parts) again in a message made from it, its parts translated in turn.

// The handlers' messages, exactly as the window shows them.
inline constexpr char kInputMessage[] =
    QT_TRANSLATE_NOOP("Messages", "Введите правильно данные");  // Start, the calculator
inline constexpr char kSolveMessage[] = QT_TRANSLATE_NOOP("Messages", "Ошибка решения уравнений");
inline constexpr char kDisplayMessage[] =
    QT_TRANSLATE_NOOP("Messages",
                      "                Несовместимость параметров\r\n"
                      "Быстрее всего получились слишком большие ускорения\r\n"
                      "    и следоватедьно скорости и координаты, что при\r\n"
                      "заданных масштабах не позволяет вывести их на зкран");
inline constexpr char kFileMessage[] = QT_TRANSLATE_NOOP("Messages", "Ошибка записи в файл");

// A file the program could not write: %1 its name.
inline constexpr char kWriteFailedMessage[] =
    QT_TRANSLATE_NOOP("Messages", "Не удалось записать файл «%1».");

// A set-up file that was not loaded: %1 its name, %2 what is wrong (a reason below, or one in a
// line: kSetupLine).
inline constexpr char kSetupNotLoaded[] =
    QT_TRANSLATE_NOOP("Messages", "Установка «%1» не загружена: %2.");
inline constexpr char kSetupLine[] = QT_TRANSLATE_NOOP("Messages", "строка %1: %2");
// A set-up not saved because its file could not be opened again: %1 its name, %2 the reason
// (kSetupControlCharacter or kSetupTextTooLong).
inline constexpr char kSetupNotSaved[] =
    QT_TRANSLATE_NOOP("Messages", "Установка «%1» не сохранена: %2.");
// The reasons. A quoted text («…») is the file's own.
inline constexpr char kSetupTooLarge[] =
    QT_TRANSLATE_NOOP("Messages", "файл больше 1 МБ, это не установка");
inline constexpr char kSetupNotUtf8[] = QT_TRANSLATE_NOOP("Messages", "текст не в кодировке UTF-8");
inline constexpr char kSetupSecondSection[] =
    QT_TRANSLATE_NOOP("Messages", "второй раздел [Velmot]");
inline constexpr char kSetupUnknownSection[] =
    QT_TRANSLATE_NOOP("Messages", "неизвестный раздел %1, ожидается [Velmot]");
inline constexpr char kSetupNoEquals[] =
    QT_TRANSLATE_NOOP("Messages", "ожидается строка вида Имя=значение");
inline constexpr char kSetupKeyBeforeSection[] =
    QT_TRANSLATE_NOOP("Messages", "ключ до строки [Velmot]");
inline constexpr char kSetupKeyTwice[] =
    QT_TRANSLATE_NOOP("Messages", "ключ %1 уже задан в строке %2");
inline constexpr char kSetupCrLineEnds[] = QT_TRANSLATE_NOOP(
    "Messages", "строки файла кончаются знаком CR (возврат каретки), а не LF или CR LF");
inline constexpr char kSetupNoSection[] =
    QT_TRANSLATE_NOOP("Messages", "в файле нет строки [Velmot]");
inline constexpr char kSetupNotRegular[] = QT_TRANSLATE_NOOP("Messages", "это не обычный файл");
inline constexpr char kSetupUnreadable[] =
    QT_TRANSLATE_NOOP("Messages", "файл не удаётся прочитать");
inline constexpr char kSetupBadSeparator[] =
    QT_TRANSLATE_NOOP("Messages", "DecimalSeparator может быть только . или ,");
//: %1 the value in the file, %2 the key (Coordinates, …), %3 the options it may name.
inline constexpr char kSetupNoSuchOption[] =
    QT_TRANSLATE_NOOP("Messages", "%1 — не вариант %2 (%3)");
//: The last two of a list: "Option1 или Option2", "Option4, Option5 или Option6".
inline constexpr char kSetupOr[] = QT_TRANSLATE_NOOP("Messages", "%1 или %2");
inline constexpr char kSetupBadCheck[] =
    QT_TRANSLATE_NOOP("Messages", "%1 может быть только 0 или 1");
inline constexpr char kSetupControlCharacter[] =
    QT_TRANSLATE_NOOP("Messages", "управляющий символ в тексте %1");
//: %1 the box (Text5), %2 the most characters a text may have.
inline constexpr char kSetupTextTooLong[] =
    QT_TRANSLATE_NOOP("Messages", "текст %1 длиннее %2 знаков");
inline constexpr char kSetupUnknownKey[] = QT_TRANSLATE_NOOP("Messages", "неизвестный ключ %1");

// The method comparison: a run's failure (%1) at its step %2 and time %3; the reference run's.
inline constexpr char kStudyWhere[] = QT_TRANSLATE_NOOP("Messages", "%1 (шаг %2, t = %3 с)");
inline constexpr char kStudyReference[] = QT_TRANSLATE_NOOP("Messages", "Эталонное решение: %1");

// A sweep file (a table of set-up keys, one row a run) that is not read: %1 its name, %2 what is
// wrong (a reason below, or one in a line: kSetupLine); a row of it that cannot run: %1 its
// name, %2 the row's line, %3 what is wrong (a reason below or one of a set-up's).
inline constexpr char kSweepNotRead[] =
    QT_TRANSLATE_NOOP("Messages", "Таблица «%1» не прочитана: %2.");
inline constexpr char kSweepBadRow[] =
    QT_TRANSLATE_NOOP("Messages", "Таблица «%1», строка %2: %3.");
inline constexpr char kSweepTooLarge[] = QT_TRANSLATE_NOOP("Messages", "файл больше 1 ГБ");
inline constexpr char kSweepNoHeader[] =
    QT_TRANSLATE_NOOP("Messages", "нет строки заголовка с ключами установки");
inline constexpr char kSweepNoRows[] = QT_TRANSLATE_NOOP("Messages", "нет ни одной строки прогона");
//: %1 a name in the header of a sweep file.
inline constexpr char kSweepNotAKey[] = QT_TRANSLATE_NOOP("Messages", "«%1» — не ключ установки");
inline constexpr char kSweepKeyTwice[] = QT_TRANSLATE_NOOP("Messages", "ключ «%1» дважды");
inline constexpr char kSweepOpenQuote[] = QT_TRANSLATE_NOOP("Messages", "кавычки не закрыты");
inline constexpr char kSweepAfterQuote[] =
    QT_TRANSLATE_NOOP("Messages", "после закрывающей кавычки не запятая");
inline constexpr char kSweepStrayQuote[] =
    QT_TRANSLATE_NOOP("Messages", "кавычка внутри значения без кавычек");
//: %1 how many values a row of a sweep file has, %2 how many keys its header names.
inline constexpr char kSweepValueCount[] =
    QT_TRANSLATE_NOOP("Messages", "значений %1, а ключей %2");

// The parts of a split sweep that --merge cannot join: a part not read (%1 its name, %2 a
// reason below or one of kSweepNotRead's), parts of different sweeps (%1, %2 their names), a row
// in two parts (%1 its number, %2 and %3 the parts), rows in none (%1 how many, %2 of how many,
// %3 the first of them).
inline constexpr char kMergePartNotRead[] =
    QT_TRANSLATE_NOOP("Messages", "Часть «%1» не прочитана: %2.");
inline constexpr char kMergeTooLarge[] = QT_TRANSLATE_NOOP("Messages", "файл больше 2 ГБ");
inline constexpr char kMergeNoHeader[] =
    QT_TRANSLATE_NOOP("Messages", "нет строки заголовка таблицы результатов");
inline constexpr char kMergeNoRowCount[] =
    QT_TRANSLATE_NOOP("Messages", "в её начале нет числа строк");
inline constexpr char kMergeCutShort[] =
    QT_TRANSLATE_NOOP("Messages", "её последняя строка оборвана");
//: %1 the line of the table, as it is.
inline constexpr char kMergeNoNumber[] = QT_TRANSLATE_NOOP("Messages", "строка без номера: %1");
//: %1 the line of the table.
inline constexpr char kMergeControlByte[] =
    QT_TRANSLATE_NOOP("Messages", "управляющий символ в строке %1");
inline constexpr char kMergeOtherSweep[] = QT_TRANSLATE_NOOP(
    "Messages", "Часть «%1» — не того же прогона, что «%2»: их начала различаются.");
inline constexpr char kMergeRowTwice[] =
    QT_TRANSLATE_NOOP("Messages", "Строка %1 есть и в «%2», и в «%3».");
inline constexpr char kMergeRowsMissing[] =
    QT_TRANSLATE_NOOP("Messages", "Нет ни в одной части: строк %1 из %2 (%3).");
inline constexpr char kMergeNothing[] =
    QT_TRANSLATE_NOOP("Messages", "Нет таблиц для объединения.");

// The command line's requests that the plain modules check (batch, sweep): what is wrong with
// them, as the answer says it after the program's name.
inline constexpr char kBatchNoFile[] =
    QT_TRANSLATE_NOOP("Messages", "для --batch нужен хотя бы один файл установки.");
inline constexpr char kBatchLogAndLogDir[] =
    QT_TRANSLATE_NOOP("Messages", "--log и --log-dir нельзя задать вместе.");
inline constexpr char kBatchLogOfOne[] = QT_TRANSLATE_NOOP(
    "Messages", "--log — журнал одной установки; для нескольких задайте --log-dir.");
inline constexpr char kBatchCsvOfOne[] =
    QT_TRANSLATE_NOOP("Messages", "--csv — CSV одной установки; остальные запустите отдельно.");
//: %1 the name of two set-up files without their folders and endings.
inline constexpr char kBatchSharedLog[] =
    QT_TRANSLATE_NOOP("Messages", "два файла установки с именем «%1» писали бы в один журнал.");
inline constexpr char kBatchPlotOfOne[] = QT_TRANSLATE_NOOP(
    "Messages", "--plot рисует прогон одной установки; остальные запустите отдельно.");
inline constexpr char kBatchPlotWhere[] =
    QT_TRANSLATE_NOOP("Messages", "для --plot нужен --png PATH или --svg PATH, куда рисовать.");
//: %1 --png or --svg.
inline constexpr char kBatchPlotNeeded[] =
    QT_TRANSLATE_NOOP("Messages", "для %1 нужен --plot X:Y.");
// A --plot that cannot be drawn: %1 the pair or quantity as given.
inline constexpr char kPlotNoPair[] =
    QT_TRANSLATE_NOOP("Messages", "--plot принимает пары X:Y, такие как t:x,t:E; «%1» — не пара.");
inline constexpr char kPlotNoQuantity[] =
    QT_TRANSLATE_NOOP("Messages", "--plot: нет величины с именем «%1».");
//: %2 the X of the first pair.
inline constexpr char kPlotOtherX[] =
    QT_TRANSLATE_NOOP("Messages", "--plot: у всех пар одна X; «%1» — не «%2».");
inline constexpr char kPlotNotStarted[] =
    QT_TRANSLATE_NOOP("Messages", "прогон не начался, и рисовать нечего.");
inline constexpr char kPlotNotRecorded[] =
    QT_TRANSLATE_NOOP("Messages", "--plot: прогон по одной координате не записывает %1.");
// A --vary that is not read: %1 as given, %2 what is wrong (a reason below).
inline constexpr char kVaryWrong[] = QT_TRANSLATE_NOOP("Messages", "не подходит --vary %1: %2");
inline constexpr char kVaryForm[] =
    QT_TRANSLATE_NOOP("Messages", "ожидается KEY=FIRST:LAST:COUNT[:log].");
inline constexpr char kVaryNotABox[] = QT_TRANSLATE_NOOP(
    "Messages", "менять можно только числовые окна установки (Text1 ... Text22).");
inline constexpr char kVaryNumbers[] =
    QT_TRANSLATE_NOOP("Messages", "FIRST и LAST — числа с точкой.");
//: %1 the most rows a --vary may make.
inline constexpr char kVaryCount[] =
    QT_TRANSLATE_NOOP("Messages", "COUNT — целое число от 1 до %1.");
inline constexpr char kVaryLogSign[] =
    QT_TRANSLATE_NOOP("Messages", "у диапазона :log FIRST и LAST одного знака, и ни одно не 0.");

// The messages with parts, for finding a template again in a message; the more specific before
// the ones they could be taken for (kSetupOr, the loosest, last).
inline constexpr const char* kMessageTemplates[] = {
    kBatchSharedLog,   kBatchPlotNeeded,   kPlotNoPair,         kPlotNoQuantity,
    kPlotOtherX,       kPlotNotRecorded,   kVaryWrong,          kVaryCount,
    kMergePartNotRead, kMergeOtherSweep,   kMergeRowTwice,      kMergeRowsMissing,
    kMergeNoNumber,    kMergeControlByte,  kWriteFailedMessage, kSetupNotLoaded,
    kSetupNotSaved,    kSweepNotRead,      kSweepBadRow,        kSweepValueCount,
    kSweepNotAKey,     kSweepKeyTwice,     kSetupLine,          kSetupUnknownSection,
    kSetupKeyTwice,    kSetupNoSuchOption, kSetupBadCheck,      kSetupControlCharacter,
    kSetupTextTooLong, kSetupUnknownKey,   kStudyReference,     kStudyWhere,
    kSetupOr,
};

// A message made from its template: %1, %2, … replaced by the parts, in one pass (a part that
// holds "%2" stays as it is).
std::string FillMessage(std::string_view templ, std::initializer_list<std::string_view> parts);

}  // namespace velmot
