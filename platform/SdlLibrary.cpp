/*
 * Opens SDL2 on first call and resolves each listed function into one shared table.
 */
#include "platform/SdlLibrary.h"

#include "platform/SharedLibrary.h"

namespace platform {

const TSdlLibrary* SdlLibrary() {
  // A function-local static, so it is opened once even when threads race.
  static const std::optional<TSdlLibrary> library = OpenSharedLibrary<TSdlLibrary>(
      "libSDL2-2.0.so.0", [](TSdlLibrary& table, auto find) -> const char* {
        YUKIPOM_SDL_FUNCTIONS(YUKIPOM_RESOLVE)
        return nullptr;
      });
  return library ? &*library : nullptr;
}

}  // namespace platform
