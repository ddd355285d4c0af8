#pragma once
// What is wrong with a sweep: its table or --vary's ranges, and the parts --merge joins.
#include "core/messages.h"
#include "core/translatable.h"

namespace velmot {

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

// The sweep's and the merge's messages with parts, for the window to find again.
inline constexpr const char* kSweepTemplates[] = {
    kSweepNotRead,     kSweepBadRow,     kSweepValueCount, kSweepNotAKey,     kSweepKeyTwice,
    kMergePartNotRead, kMergeOtherSweep, kMergeRowTwice,   kMergeRowsMissing, kMergeNoNumber,
    kMergeControlByte, kVaryWrong,       kVaryCount,
};
inline const MessageTemplates kSweepTemplatesJoined{kSweepTemplates};

}  // namespace velmot
