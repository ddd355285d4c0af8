#pragma once
// What keeps a --plot from being drawn.
#include "core/messages.h"
#include "core/translatable.h"

namespace velmot {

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

// The plots' messages with parts, for the command line to find again.
inline constexpr const char* kPlotTemplates[] = {
    kPlotNoPair,
    kPlotNoQuantity,
    kPlotOtherX,
    kPlotNotRecorded,
};
inline const MessageTemplates kPlotTemplatesJoined{kPlotTemplates};

}  // namespace velmot
