#pragma once
// The method comparison's messages: a run that gave up and where, the reference run's failure,
// and what is wrong with the study's options.
#include "core/messages.h"
#include "core/translatable.h"

namespace velmot {

// The method comparison: a run's failure (%1) at its step %2 and time %3; the reference run's.
inline constexpr char kStudyWhere[] = QT_TRANSLATE_NOOP("Messages", "%1 (шаг %2, t = %3 с)");
inline constexpr char kStudyReference[] = QT_TRANSLATE_NOOP("Messages", "Эталонное решение: %1");

// Why a run gave up (made into kStudyWhere's %1), or the study itself.
inline constexpr char kStepTooSmallMessage[] =
    QT_TRANSLATE_NOOP("Messages", "Шаг dopri5 стал меньше, чем различает точность чисел");
inline constexpr char kTooManyStepsMessage[] =
    QT_TRANSLATE_NOOP("Messages", "dopri5 сделал слишком много шагов");
inline constexpr char kNotSettledMessage[] =
    QT_TRANSLATE_NOOP("Messages", "Итерации gl4 не сошлись: шаг слишком велик для этих сил");
inline constexpr char kErrorScaleMessage[] =
    QT_TRANSLATE_NOOP("Messages",
                      "Ошибку шага dopri5 не с чем сравнить: допуск, умноженный на величину "
                      "решения, меньше наименьшего числа");

inline constexpr char kBadStepsMessage[] =
    QT_TRANSLATE_NOOP("Messages", "Число шагов N должно быть не меньше 1");
inline constexpr char kBadHalvingsMessage[] =
    QT_TRANSLATE_NOOP("Messages", "Число делений шага K должно быть от 0 до 12");
inline constexpr char kTooLongMessage[] =
    QT_TRANSLATE_NOOP("Messages", "Слишком много шагов: N·2^K больше 4194304");
inline constexpr char kBadStepMessage[] =
    QT_TRANSLATE_NOOP("Messages", "Шаг решения h должен быть больше нуля");
inline constexpr char kBadToleranceMessage[] =
    QT_TRANSLATE_NOOP("Messages", "Допуск dopri5 должен быть больше 0 и меньше 1");
inline constexpr char kToleranceUnderflowMessage[] =
    QT_TRANSLATE_NOOP("Messages",
                      "Допуск dopri5, разделённый на 32 при каждом из K делений шага, "
                      "становится меньше наименьшего числа: возьмите допуск больше или K меньше");
inline constexpr char kNoMethodMessage[] = QT_TRANSLATE_NOOP("Messages", "Не выбран ни один метод");
inline constexpr char kNoMemoryMessage[] =
    QT_TRANSLATE_NOOP("Messages", "Не хватает памяти для эталонного решения");
inline constexpr char kCancelledMessage[] = QT_TRANSLATE_NOOP("Messages", "Прервано");
inline constexpr char kBadRepetitionsMessage[] =
    QT_TRANSLATE_NOOP("Messages", "Число повторов замера времени должно быть от 1 до 100");

// The study's messages with parts, for the window and the command line to find again.
inline constexpr const char* kStudyTemplates[] = {
    kStudyWhere,
    kStudyReference,
};
inline const MessageTemplates kStudyTemplatesJoined{kStudyTemplates};

}  // namespace velmot
