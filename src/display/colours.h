#pragma once
#include "core/surface.h"

namespace velmot {

// The colours of the plots. A mark is removed by drawing it again in the erase colour, a
// near-white that differs from the white ground of the pictures.
constexpr Rgb kGround = RGB(255, 255, 255);
constexpr Rgb kColour1 = 1;  // the RGB value 1, practically black: grid lines and the proton
constexpr Rgb kAxisGrey = RGB(200, 200, 200);
constexpr Rgb kBlue = RGB(0, 0, 250);
constexpr Rgb kRed = RGB(250, 0, 0);
constexpr Rgb kOrbitGreen = RGB(0, 250, 0);
constexpr Rgb kForceGreen = RGB(0, 200, 0);
constexpr Rgb kEraseColour = RGB(250, 250, 250);

}  // namespace velmot
