#pragma once

namespace velmot {

// Shows the About window (Form2) modeless: loaded afresh when it is not open, brought to the
// front when it is. It has no parent, so it outlives the main window until closed.
void ShowAboutWindow();

}  // namespace velmot
