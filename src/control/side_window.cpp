#include "control/side_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QWidget>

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

}  // namespace velmot
