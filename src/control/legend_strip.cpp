/*
 * Words a Legend for the strips and for a saved chart's axes. Each trace's line is put together
 * from its colour, quantity, offset and scale, and numbers in physical units pass through
 * LegendNumber for their digits and decimal separator. Without scales, symbols or plain
 * centimetres take the numbers' place. No state is kept and translations are looked up at each
 * call, so a change of language or locale needs the texts made again.
 */
#include "control/legend_strip.h"

#include <QCoreApplication>
#include <QStringList>
#include <charconv>

#include "core/units.h"
#include "setup/unit_text.h"

namespace velmot {
namespace {

QString Tr(const char* text) {
    // The text arrives in a variable, which Qt's extraction tool cannot follow; hence the
    // QT_TRANSLATE_NOOP around the literals at the calls.
    return QCoreApplication::translate("Legend", text);
}

QString ColourName(Rgb colour) {
    // Red is the lowest byte and green the next, so 0x0000FF is red. The first non-zero byte
    // decides: a mixture of red and green is named red, and black falls through to blue.
    const int r = colour & 0xFF, g = colour >> 8 & 0xFF;
    if (r > 0) return Tr(QT_TRANSLATE_NOOP("Legend", "красный"));
    if (g > 0) return Tr(QT_TRANSLATE_NOOP("Legend", "зелёный"));
    return Tr(QT_TRANSLATE_NOOP("Legend", "синий"));
}

QString Quantity(TraceQuantity quantity) {
    switch (quantity) {
        case TraceQuantity::Coordinate:
            return QStringLiteral("X");
        case TraceQuantity::Distance:
            return QStringLiteral("R");
        case TraceQuantity::EnergyChange:
            return QStringLiteral("dE");
        case TraceQuantity::Force:
            return QStringLiteral("Fw");
        case TraceQuantity::ExactCoordinate:
            //: the exact solution of the coordinate X that Start draws on the chart
            return Tr(QT_TRANSLATE_NOOP("Legend", "точное X (первая развёртка)"));
        case TraceQuantity::ExactForce:
            //: the external force along the exact solution that Start draws on the chart
            return Tr(QT_TRANSLATE_NOOP("Legend", "Fw (первая развёртка)"));
    }
    return {};
}

QString Unit(TraceUnit unit) {
    switch (unit) {
        case TraceUnit::Metre:
            return QCoreApplication::translate(kUnitContext, kMetre);
        case TraceUnit::Joule:
            return QCoreApplication::translate(kUnitContext, kJoule);
        case TraceUnit::Newton:
            return QCoreApplication::translate(kUnitContext, kNewton);
    }
    return {};
}

// "+3", "−4": an offset in centimetres with its sign.
QString Offset(double cm, const NumberLocale& locale) {
    // The magnitude alone is formatted, since LegendNumber would write a negative sign as an ASCII
    // hyphen.
    const QString number = LegendNumber(std::abs(cm), locale);
    return (cm < 0 ? QStringLiteral("\u2212") : QStringLiteral("+")) + number;
}

QString TraceLine(const LegendTrace& t, const Legend& legend, const NumberLocale& locale) {
    QString line = ColourName(t.colour) + QStringLiteral(": ") + Quantity(t.quantity);
    if (t.circles) line += Tr(QT_TRANSLATE_NOOP("Legend", ", кружки"));
    if (t.offset != 0)
        line += Tr(QT_TRANSLATE_NOOP("Legend", " на %1 см")).arg(Offset(t.offset, locale));
    if (legend.scaled)
        line += Tr(QT_TRANSLATE_NOOP("Legend", ", 1 см = %1 %2"))
                    .arg(LegendNumber(t.scale, locale), Unit(t.unit));
    return line;
}

}  // namespace

QString LegendNumber(double value, const NumberLocale& locale, int digits) {
    // At 17 digits, the most asked for in these functions, a double takes at most 24 characters.
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    // 1e-11 as the boxes write it: 1E-11, 1E+20.
    const int e = text.indexOf('e');
    // to_chars writes the exponent with a sign and at least two digits. For 1.5e-07 the sign is
    // split off, the leading zero dropped and the parts joined as 1.5E-7; the separator is
    // replaced last, giving 1,5E-7 where it is a comma.
    if (e >= 0) {
        QString exponent = text.mid(e + 1);
        const QChar sign = exponent[0];
        exponent = exponent.mid(1);
        while (exponent.size() > 1 && exponent[0] == '0') exponent.remove(0, 1);
        text = text.left(e) + 'E' + (sign == '-' ? QStringLiteral("-") : QStringLiteral("+")) +
               exponent;
    }
    return text.replace('.', QString::fromStdString(locale.decimal));
}

QStringList ChartLegendLines(const Legend& legend, const NumberLocale& locale, bool rich) {
    QStringList lines;
    for (int i = 0; i < legend.count; ++i) {
        const LegendTrace& t = legend.traces[i];
        QString line = TraceLine(t, legend, locale);
        if (rich) {
            // HTML wants red first, the reverse of the packed order, and two digits a channel:
            // without the zero padding a channel of 0 would shorten the code.
            const QString swatch = QStringLiteral("<span style=\"color:#%1%2%3\">\u25A0</span> ")
                                       .arg(t.colour & 0xFF, 2, 16, QChar('0'))
                                       .arg(t.colour >> 8 & 0xFF, 2, 16, QChar('0'))
                                       .arg(t.colour >> 16 & 0xFF, 2, 16, QChar('0'));
            // Escaped before the swatch is put in front, so the swatch stays markup while the
            // words cannot be taken for it.
            line = swatch + line.toHtmlEscaped();
        }
        lines << line;
    }
    QString time = Tr(QT_TRANSLATE_NOOP("Legend", "время: 1 см = %1 с"))
                       .arg(legend.scaled ? LegendNumber(legend.Mt, locale) : QStringLiteral("Mt"));
    time += Tr(QT_TRANSLATE_NOOP("Legend", "; все кривые сдвинуты на dY = %1 см"))
                .arg(legend.scaled ? LegendNumber(legend.dY, locale) : QStringLiteral("dY"));
    //: After the legend when it gives the scales of the next Start, not of the traces drawn.
    if (legend.nextStart) time += Tr(QT_TRANSLATE_NOOP("Legend", " — для следующего «Начать»"));
    lines << (rich ? time.toHtmlEscaped() : time);
    return lines;
}

ChartAxes MakeChartAxes(const Legend& legend, const NumberLocale& locale, double sweepStart) {
    ChartAxes axes;
    if (!legend.scaled) {
        // The window's own caption of the time axis.
        axes.timeTitle = QCoreApplication::translate("Form1", "T/Mt, см");
        axes.heightTitle = Tr(QT_TRANSLATE_NOOP("Legend", "см"));
        for (int x = 0; x <= 24; x += 2) axes.times << QString::number(x);
    } else {
        // The model time, as its box is captioned.
        axes.timeTitle = QCoreApplication::translate("Form1", "T, с");
        const LegendTrace& first = legend.traces[0];
        axes.heightTitle = AxisTitle(Quantity(first.quantity), Unit(first.unit));
        // Late in a long run the grid lines' times differ in a late digit only: as many
        // digits as tell them apart.
        for (int digits = 6;; ++digits) {
            // From 1E-9 s at Mt = 5E-16 the labels lie 1E-15 apart: six digits repeat some, seven
            // give 1E-9, 1.000001E-9 and so on. Duplicates are counted on a copy, leaving the
            // labels whole. The loop ends at 17 digits, where labels still alike mean equal
            // values.
            axes.times.clear();
            for (int x = 0; x <= 24; x += 2)
                axes.times << LegendNumber(sweepStart + x * legend.Mt, locale, digits);
            if (digits == 17 || QStringList(axes.times).removeDuplicates() == 0) break;
        }
    }
    for (int y = 4; y >= -4; --y) {
        // Undoes the shift of the trace: with dY = 1, no offset and a scale of 1E-10, the line y =
        // 4 stands for 3E-10. Labels run from the top line down.
        const LegendTrace& first = legend.traces[0];
        axes.heights << (legend.scaled
                             ? LegendNumber((y - legend.dY - first.offset) * first.scale, locale)
                             : QString::number(y));
    }
    if (!legend.scaled) return axes;
    // Starts at 1 because the first trace is already on the chart's own height axis. Each column
    // uses its trace's offset and scale: at dY = 0, an offset of -4 and a scale of 2E-19, the line
    // y = -1 reads 6E-19.
    for (int i = 1; i < legend.count; ++i) {
        const LegendTrace& t = legend.traces[i];
        TraceAxis axis{AxisTitle(Quantity(t.quantity), Unit(t.unit)), {}, t.colour};
        for (int y = 4; y >= -4; --y)
            axis.labels << LegendNumber((y - legend.dY - t.offset) * t.scale, locale);
        axes.others.push_back(axis);
    }
    return axes;
}

QString PlaneLegendText(const Legend& legend, const NumberLocale& locale) {
    return Tr(QT_TRANSLATE_NOOP("Legend", "Плоскость: 1 см = %1 м"))
        .arg(legend.scaled ? LegendNumber(legend.Mx, locale) : QStringLiteral("Mx"));
}

}  // namespace velmot
