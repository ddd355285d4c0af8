#pragma once
#include <QCheckBox>

namespace velmot::bench {

// The two runs of the throughput measurement, on any benchmark's window that offers Click and
// Type: the calculator's hydrogen orbit with "line" ticked, and a point on a spring.
template <typename Window>
void Hydrogen(Window& win) {
    win.Click("Option2");
    win.Click("Option10");
    win.w->template findChild<QCheckBox*>("Check5")->setChecked(true);
    win.Click("Command7");
}
template <typename Window>
void Spring(Window& win) {
    win.Click("Option9");
    win.Type("Text3", "1");
    win.Type("Text8", "4E-10");
    win.Type("Text4", "0");
}

}  // namespace velmot::bench
