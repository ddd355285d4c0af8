#pragma once
// What is wrong with a set-up file, as the window, the command line and the set-up's note say it.
#include "core/messages.h"
#include "core/translatable.h"

namespace velmot {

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

// The set-up's messages with parts, for the window to find again.
inline constexpr const char* kSetupTemplates[] = {
    kSetupNotLoaded,   kSetupNotSaved,     kSetupLine,     kSetupUnknownSection,
    kSetupKeyTwice,    kSetupNoSuchOption, kSetupBadCheck, kSetupControlCharacter,
    kSetupTextTooLong, kSetupUnknownKey,   kSetupOr,
};
inline const MessageTemplates kSetupTemplatesJoined{kSetupTemplates};

}  // namespace velmot
