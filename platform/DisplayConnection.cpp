#include "platform/DisplayConnection.h"

#include <sys/socket.h>
#include <xcb/xcb.h>

#include <QGuiApplication>

namespace platform {

namespace {

// The kernel doubles what is asked for its own bookkeeping, so this lets
// about 1 MiB queue: the whole 440 KiB window an uncover repaints, and a
// tick's rectangles at scale 2. It caps the request at net.core.wmem_max.
constexpr int kSendBuffer = 2 * 1024 * 1024;

}  // namespace

void WidenDisplayConnection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11) return;
  xcb_connection_t* connection = x11->connection();
  if (connection == nullptr || xcb_connection_has_error(connection)) return;
  const int socket = xcb_get_file_descriptor(connection);
  int current = 0;
  socklen_t length = sizeof current;
  if (::getsockopt(socket, SOL_SOCKET, SO_SNDBUF, &current, &length) != 0) return;
  if (current >= kSendBuffer) return;
  // A refusal leaves the connection as it was: slower, still correct.
  ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
}

}  // namespace platform
