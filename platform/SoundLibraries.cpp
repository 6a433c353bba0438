#include "platform/SoundLibraries.h"

#include <dlfcn.h>

#include <QLoggingCategory>
#include <optional>

#include "platform/AudioLog.h"

namespace platform {
namespace {

// Opens the library and fills every entry of the table, or gives nothing.
// The library stays open for the rest of the process.
template <typename Table, typename Fill>
std::optional<Table> Open(const char* file, Fill fill) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    qCWarning(lcAudio, "%s cannot be opened: %s; no sound", file, dlerror());
    return std::nullopt;
  }
  Table table;
  const char* missing = fill(table, [library](const char* name) { return dlsym(library, name); });
  if (missing != nullptr) {
    qCWarning(lcAudio, "%s has no %s; no sound", file, missing);
    return std::nullopt;
  }
  return table;
}

// Stores each function the table names; returns the name of the first one
// the library lacks.
#define YUKIPOM_RESOLVE(name)                                                          \
  if ((table.name = reinterpret_cast<decltype(table.name)>(find(#name))) == nullptr) { \
    return #name;                                                                      \
  }

}  // namespace

const TSdlLibrary* SdlLibrary() {
  static const std::optional<TSdlLibrary> library =
      Open<TSdlLibrary>("libSDL2-2.0.so.0", [](TSdlLibrary& table, auto find) -> const char* {
        YUKIPOM_SDL_FUNCTIONS(YUKIPOM_RESOLVE)
        return nullptr;
      });
  return library ? &*library : nullptr;
}

const TPulseLibrary* PulseLibrary() {
  static const std::optional<TPulseLibrary> library =
      Open<TPulseLibrary>("libpulse.so.0", [](TPulseLibrary& table, auto find) -> const char* {
        YUKIPOM_PULSE_FUNCTIONS(YUKIPOM_RESOLVE)
        return nullptr;
      });
  return library ? &*library : nullptr;
}

}  // namespace platform
