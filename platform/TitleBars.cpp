#include "platform/TitleBars.h"

#include <wayland-client.h>

#include <QGuiApplication>
#include <cstring>

namespace platform {
namespace {

constexpr char kDecorationManager[] = "zxdg_decoration_manager_v1";

void NoteGlobal(void* found, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, kDecorationManager) == 0) *static_cast<bool*>(found) = true;
}
void IgnoreRemoval(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener kListener{&NoteGlobal, &IgnoreRemoval};

// Whether the compositor Qt connected to announces server-side decorations.
// Asked on a connection of its own: Qt's is not public. One round trip.
bool CompositorOffersDecorations() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return true;  // nothing to draw for
  bool found = false;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kListener, &found);
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return found || !answered;
}

}  // namespace

bool ProgramDrawsTitleBars() {
  static const bool draws = QGuiApplication::platformName() == QLatin1String("wayland") &&
                            qEnvironmentVariableIsEmpty("QT_WAYLAND_DISABLE_WINDOWDECORATION") &&
                            !CompositorOffersDecorations();
  return draws;
}

}  // namespace platform
