#pragma once
// What the pictures show, as their legend strips tell it: each chart trace's colour, quantity,
// fixed offset and scale, the shift dY and the time scale, and the plane view's length scale.
// The plotting draws by these offsets; the window writes the strips from this (plain data, no
// text: the Qt side words it in the interface's language).
#include <array>

#include "core/run_state.h"
#include "core/surface.h"

namespace velmot {

// The fixed heights of the chart's traces above dY, in centimetres of plot.
inline constexpr double kEnergyOffset2 = 3;  // the energy change in two coordinates
inline constexpr double kForceOffset = -4;   // the external force in both modes

// The exact ones are Start's drawing for the first sweep of one coordinate with F=0.
enum class TraceQuantity { Coordinate, Distance, EnergyChange, Force, ExactCoordinate, ExactForce };
enum class TraceUnit { Metre, Joule, Newton };

struct LegendTrace {
    Rgb colour;
    TraceQuantity quantity;
    double offset;  // cm of plot, before dY
    double scale;   // units per cm of plot
    TraceUnit unit;
    bool circles;  // drawn as small circles rather than points

    bool operator==(const LegendTrace&) const = default;
};

struct Legend {
    bool twoCoordinates = false;
    // Whether a run has set the scales; before the first Start the strips name the traces only.
    bool scaled = false;
    // The scales are those the next Start takes from the boxes, not those of the traces on the
    // chart (a set-up was opened over the run): the strips say so.
    bool nextStart = false;
    std::array<LegendTrace, 3> traces{};
    int count = 0;
    double Mt = 0, dY = 0;  // s per cm of plot; cm of plot
    double Mx = 0;          // m per cm of plot on the plane view (and for the chart's X or R)

    bool operator==(const Legend&) const = default;
};

// The legend of what the next display step draws: the mode and F=0 as selected, the scales as
// the run state holds them (read at Start and at every step, Mx also set by the step limiter).
Legend MakeLegend(const RunState& s, bool twoCoordinates, bool noRestoringForce, bool scaled);

}  // namespace velmot
