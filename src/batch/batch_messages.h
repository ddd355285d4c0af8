#pragma once
// What is wrong with a request of --batch, as its answer says it after the program's name.
#include "core/messages.h"
#include "core/translatable.h"

namespace velmot {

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

// The batch's messages with parts, for the command line to find again.
inline constexpr const char* kBatchTemplates[] = {
    kBatchSharedLog,
    kBatchPlotNeeded,
};
inline const MessageTemplates kBatchTemplatesJoined{kBatchTemplates};

}  // namespace velmot
