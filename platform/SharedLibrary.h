#pragma once
// SDL2 and PulseAudio's client library are opened when sound is first
// needed rather than linked: together with what they pull in they are some
// thirty libraries, and loading them at exec would delay the window's first
// picture. The audio worker opens them on its own thread while the windows
// are built. Each library's table (SdlLibrary.h, PulseLibrary.h) holds the
// functions the program calls; it is nothing when its library (or one of
// those functions) cannot be found, and then the program plays no sound.
#include <dlfcn.h>

#include <QLoggingCategory>
#include <optional>

#include "platform/AudioLog.h"

namespace platform {

// Opens the library and fills every entry of the table, or gives nothing.
// `fill` stores each function through the finder it is given and returns
// the name of the first one the library lacks. The library stays open for
// the rest of the process.
template <typename Table, typename Fill>
std::optional<Table> OpenSharedLibrary(const char* file, Fill fill) {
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

}  // namespace platform

// Inside a `fill`: stores the function `name` found by `find` in `table`.
#define YUKIPOM_RESOLVE(name)                                                          \
  if ((table.name = reinterpret_cast<decltype(table.name)>(find(#name))) == nullptr) { \
    return #name;                                                                      \
  }
