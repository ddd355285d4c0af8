#include "control/side_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QScreen>
#include <QWidget>

#include "control/main_window.h"

namespace velmot {
namespace {

constexpr char kSideWindow[] = "velmotSideWindow";

QAccessibleInterface* SideWindowFactory(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType() || !object->property(kSideWindow).toBool())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

void MarkSideWindow(QWidget* window) {
    static const bool installed = [] {
        QAccessible::installFactory(SideWindowFactory);
        return true;
    }();
    (void)installed;
    window->setProperty(kSideWindow, true);
}

void TakeMainWindowKeys(QWidget* side, const QWidget& main) {
    for (QAction* action : main.findChildren<QAction*>())
        if (!action->shortcut().isEmpty() && !side->actions().contains(action))
            side->addAction(action);
}

void PlaceBesideMainWindow(QWidget* side, const MainWindow& main, bool keepSize) {
    const QRect place = main.SideWindowPlace(side->sizeHint().expandedTo(side->minimumSizeHint()));
    // No larger than the screen leaves room for from that place (a small screen, where the
    // chart is all there is to cover).
    const QRect screen = main.screen()->availableGeometry();
    if (!keepSize)
        side->resize(place.size().boundedTo(
            QSize(screen.right() + 1 - place.left(), screen.bottom() + 1 - place.top())));
    side->move(place.topLeft());
}

}  // namespace velmot
