#pragma once
// The windows beside the main one (the plots, the method comparison, the scene): what makes
// each of them a window to a screen reader as it is to the eye.
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace velmot {

// A widget made with Qt::Window is announced as a plain client area; marked here, it is
// announced as a window with its title, as the main window and the dialogs are.
void MarkSideWindow(QWidget* window);

// The main window's keys (every action of it that has a shortcut: the run's F5 to F8, the
// menus' Ctrl+O, the other windows' Ctrl+M, Ctrl+G, Ctrl+E) work in the window beside it too.
void TakeMainWindowKeys(QWidget* side, const QWidget& main);

// Where a window beside the main one goes, given where `placeFor` puts a window of a size:
// at the size it asks for where that finds room clear of the main window's frame; else, where
// its least size finds such room, there, as large as the room lets it be up to the asked size;
// else where the asked size was put (over the chart).
QRect SidePlace(QSize asked, QSize least, QRect mainFrame, QRect screen,
                const std::function<QRect(QSize)>& placeFor);

class MainWindow;
// Puts a window beside the main one at its first opening, where MainWindow::SideWindowPlace
// says, at the size it asks for (or, with `keepSize`, at its own size); later openings keep the
// place it was left at. The place it is left at is kept in the user's settings, and a later
// session opens it there instead.
void PlaceBesideMainWindow(QWidget* side, const MainWindow& main, bool keepSize = false);

}  // namespace velmot
