#pragma once
// The chart as «Сохранить график…» writes it: the retained picture, pixel for pixel, with its
// axes labelled in physical units and its legend strip below.
#include <QFont>
#include <QImage>
#include <QRect>

#include "core/number_locale.h"
#include "display/legend.h"

namespace velmot {

struct LabelledChart {
    QImage image;
    QRect chart;  // where the picture lies in it
};

// The texts in `font` at its size on the screen, black on the picture's white ground; the
// present sweep began at model time `sweepStart` (s).
LabelledChart MakeLabelledChart(const QImage& chart, const Legend& legend,
                                const NumberLocale& locale, const QFont& font, double sweepStart);

}  // namespace velmot
