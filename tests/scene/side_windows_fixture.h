#pragma once
// The main window with its three side windows (comparison, plots, scene) joined to its menus,
// as the program joins them, and a side window opened by its menu entry.
#include <QAction>

#include "compare/compare_window.h"
#include "plots/plots_window.h"
#include "scene/scene_window.h"
#include "support/window_fixture.h"

namespace velmot::testing {

class SideWindowsTest : public WindowTest {
  protected:
    void OpenWithSideWindows() {
        OpenWindow();
        AttachCompareWindow(*window);
        AttachPlotsWindow(*window);
        AttachSceneWindow(*window);
    }
    // The window the menu entry `action` opens, found by its object name.
    QWidget* Opened(const char* action, const char* name) {
        window->findChild<QAction*>(action)->trigger();
        return window->findChild<QWidget*>(name);
    }
};

}  // namespace velmot::testing
