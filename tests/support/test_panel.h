#pragma once
#include "core/batch_panel.h"
#include "support/recording_surface.h"

namespace velmot {

// The window-less panel with pictures that record what the handlers draw.
class TestPanel : public BatchPanel {
  public:
    Surface& Picture1() override { return picture1; }
    Surface& Picture2() override { return picture2; }

    RecordingSurface picture1, picture2;
};

}  // namespace velmot
