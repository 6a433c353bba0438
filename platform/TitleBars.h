#pragma once
// Who draws the program's title bars.

namespace platform {

// Whether the program must draw its windows' title bars itself: on a
// Wayland compositor that offers no server-side decorations (GNOME's
// mutter, weston), where Qt would otherwise draw its own, with minimise,
// maximise and close buttons whatever a window's design. Asked once, after
// the application object exists; a user who turned Qt's decorations off
// (QT_WAYLAND_DISABLE_WINDOWDECORATION) gets none from the program either.
bool ProgramDrawsTitleBars();

}  // namespace platform
