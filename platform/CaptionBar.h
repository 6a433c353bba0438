#pragma once
// A title bar the program draws itself, for compositors that leave title
// bars to the program (see TitleBars.h).
#include <QWidget>

namespace platform {

inline constexpr int kCaptionBarHeight = 24;

// Takes the window system's frame off the top-level `window` and draws a
// title bar of its own across the window's top instead: the title, a
// minimise box where the window has one, and a close box; dragging the bar
// moves the window through the compositor. The window's contents move down
// by the bar's height. The bar is the child named "CaptionBar".
void DrawOwnTitleBar(QWidget& window);

}  // namespace platform
