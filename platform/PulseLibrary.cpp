/*
 * Loads libpulse once, on the first call, and fills a function table by name; later calls reuse
 * that result.
 */
#include "platform/PulseLibrary.h"

#include "platform/SharedLibrary.h"

namespace platform {

const TPulseLibrary* PulseLibrary() {
  static const std::optional<TPulseLibrary> library = OpenSharedLibrary<TPulseLibrary>(
      "libpulse.so.0", [](TPulseLibrary& table, auto find) -> const char* {
        YUKIPOM_PULSE_FUNCTIONS(YUKIPOM_RESOLVE)
        return nullptr;
      });
  // When loading fails the optional stays empty, so this call and every later one return null.
  return library ? &*library : nullptr;
}

}  // namespace platform
