#pragma once
#include "core/panel.h"

namespace velmot {

// Set the user coordinates of a picture and draw its grid over what it shows; neither clears.
void DrawPlaneGrid(Panel& panel);  // Picture1: -5..5 both ways
void DrawChartGrid(Panel& panel);  // Picture2: 0..25 across, -5..5 upwards

}  // namespace velmot
