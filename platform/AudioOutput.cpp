#include "platform/AudioOutput.h"

#include <QByteArray>
#include <QList>

#include "platform/PulseOutput.h"
#include "platform/SdlOutput.h"

namespace platform {
namespace {

// SDL_AUDIODRIVER names the drivers a user (or a test) wants, one or a
// comma-separated list; PulseAudio's own library is used where it allows
// PulseAudio.
bool PulseAllowed() {
  const QByteArray drivers = qgetenv("SDL_AUDIODRIVER").trimmed();
  return drivers.isEmpty() || drivers.split(',').contains("pulseaudio");
}

}  // namespace

std::unique_ptr<TAudioOutput> StartAudioOutput() {
  if (PulseAllowed()) {
    if (auto pulse = StartPulseOutput()) return pulse;
  }
  return StartSdlOutput();
}

}  // namespace platform
