#pragma once
#include "core/batch_panel.h"
#include "display/checking_surface.h"
#include "display/pixel_map.h"

namespace velmot {

// The window without its widgets, for every run that has no window: the runs of --batch and
// the method comparison, which tries its set-up's Start here. Its pictures draw nothing and fail
// exactly where the window's would, so a set-up meets the window's failures at the same steps.
// (The tests' TestPanel differs only in pictures that record what is drawn.)
class WindowlessPanel : public BatchPanel {
  public:
    Surface& Picture1() override { return plane; }
    Surface& Picture2() override { return chart; }

    CheckingSurface plane{kPicture1Pixels};
    CheckingSurface chart{kPicture2Pixels};
};

}  // namespace velmot
