#pragma once
// Keeps the program's windows in the shapes they were designed for, on
// window managers and compositors that offer more than the windows ask for.
#include <QWidget>

namespace platform {

// Undoes, as soon as the window system reports it, any of the `refused`
// states (maximised, full screen, minimised) that a title-bar button or a
// window manager puts the top-level `window` in. Some decorations draw every
// button whatever the window's hints say; this makes the extra ones inert.
void RefuseWindowStates(QWidget& window, Qt::WindowStates refused);

// Keeps `modal`, a dialog shown modally over `owner`, where the user can
// reach it: whenever `owner` is activated or restored while `modal` is open,
// `modal` is restored if minimised and brought to the front, so that input
// to the blocked owner never seems to vanish.
void KeepModalReachable(QWidget& owner, QWidget& modal);

}  // namespace platform
