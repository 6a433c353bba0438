#include "shell/ProcessSettings.h"

#include <QGuiApplication>

#include "platform/AudioWorker.h"
#include "platform/Heap.h"

namespace {

// The windows are laid out in pixels at 96 dpi. On a screen with more device
// pixels per logical pixel they are scaled by a whole number, so that every
// pixel of the pictures becomes an even block; a rounding policy the user
// sets in the environment wins.
void ScaleByWholeNumbers() {
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR_ROUNDING_POLICY")) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
  }
}

// The sound system (its client library, the connection to the sound server)
// comes up on the audio worker while Qt sets itself up on this thread, so
// that opening the song before the window shows finds it ready instead of
// waiting for it. The program holds it for its whole life: its song player
// does too.
void StartTheSoundSystem() {
  platform::audio_worker::Hold();
}

}  // namespace

void PrepareProcess() {
  platform::UseOneHeap();  // first, before any thread starts
  ScaleByWholeNumbers();
  StartTheSoundSystem();
}
