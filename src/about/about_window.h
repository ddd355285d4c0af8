#pragma once
#include <QRect>
#include <QSize>
#include <functional>
#include <string>

#include "display/twips.h"

namespace velmot {

// Shows the About window (Form2) modeless: loaded afresh when it is not open, brought to the
// front when it is. It has no parent, so it outlives the main window until closed.
//
// The window is laid out by the twips given (the main window's, so both windows share one
// density). Given the inner size a newly loaded window has, place says where its frame goes
// and what inner size it takes there; without place the platform chooses. A window that is
// already open stays where it is. It names logPath as where the run log goes: the log of the
// main window it is opened from.
void ShowAboutWindow(const Twips& twips, const std::function<QRect(QSize)>& place,
                     const std::string& logPath);
// At the primary screen's density, placed by the platform, naming this process's log.
void ShowAboutWindow();

}  // namespace velmot
