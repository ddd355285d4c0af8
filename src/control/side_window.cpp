#include "control/side_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QEvent>
#include <QScreen>
#include <QSettings>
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

// The place a window beside the main one was left at, in the user's settings, so that the next
// session opens it there: its frame and size as Qt saves them, under the window's name.
QString PlaceKey(const QWidget* side) {
    return "windows/" + side->objectName();
}

QSettings UserSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "velmot", "velmot");
}

// Writes the side window's place each time it is hidden: closed, or taken down with the main
// window as the session ends.
class PlaceKeeper : public QObject {
  public:
    explicit PlaceKeeper(QWidget* side) : QObject(side), side_(side) {
        side->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !side_->isMinimized())
            UserSettings().setValue(PlaceKey(side_), side_->saveGeometry());
        return false;
    }

  private:
    QWidget* side_;
};

// Puts the window where an earlier session left it; false when none did. Qt brings a place on a
// screen that is gone back onto one that is there.
bool RestorePlace(QWidget* side) {
    const QByteArray place = UserSettings().value(PlaceKey(side)).toByteArray();
    return !place.isEmpty() && side->restoreGeometry(place);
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
    new PlaceKeeper(side);
    if (RestorePlace(side)) return;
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
