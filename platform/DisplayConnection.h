#pragma once
// The program's connection to an X11 display server.

namespace platform {

// Lets a whole drawn frame queue on the X11 connection without waiting for
// the server to read it. A Unix socket accepts more only while what is
// queued stays under a quarter of its send buffer; with the usual 208 KiB
// buffer a tick's few rectangles (some tens of KiB, four times that at
// scale 2) often pass that, and a drawn tick then sleeps until the server
// has read them: a wake-up of the program, and a stall, per frame. Does nothing
// on other window systems, or where the buffer is already larger.
void WidenDisplayConnection();

}  // namespace platform
