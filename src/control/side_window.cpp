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

QRect SidePlace(QSize asked, QSize least, QRect mainFrame, QRect screen,
                const std::function<QRect(QSize)>& placeFor) {
    const QRect place = placeFor(asked);
    if (!place.intersects(mainFrame) || least == asked) return place;
    const QRect narrower = placeFor(least);
    if (narrower.intersects(mainFrame)) return place;
    return QRect(narrower.topLeft(), asked.boundedTo(QSize(screen.right() + 1 - narrower.left(),
                                                           screen.bottom() + 1 - narrower.top())));
}

void PlaceBesideMainWindow(QWidget* side, const MainWindow& main, bool keepSize) {
    const QSize asked = side->sizeHint().expandedTo(side->minimumSizeHint());
    const QRect screen = main.screen()->availableGeometry();
    const QRect place =
        keepSize ? main.SideWindowPlace(asked)
                 : SidePlace(asked, side->minimumSizeHint(), main.frameGeometry(), screen,
                             [&main](QSize size) { return main.SideWindowPlace(size); });
    // No larger than the screen leaves room for from that place (a small screen, where the
    // chart is all there is to cover).
    if (!keepSize)
        side->resize(place.size().boundedTo(
            QSize(screen.right() + 1 - place.left(), screen.bottom() + 1 - place.top())));
    side->move(place.topLeft());
}

}  // namespace velmot
