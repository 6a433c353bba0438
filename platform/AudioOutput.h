#pragma once
// What the audio worker asks of a sound system: start it, count its
// outputs, and open a device that plays one voice until it is destroyed.
// Two back ends answer: PulseAudio's own client library, where a PulseAudio
// (or PipeWire) server runs, and SDL's audio drivers everywhere else. Only
// the audio worker's thread calls them.
#include <chrono>
#include <memory>

#include "platform/AudioVoice.h"

namespace platform {

// A device playing one voice. Destroying it stops the sound at once:
// whatever it still held queued is dropped, not played out.
class TAudioDevice {
 public:
  virtual ~TAudioDevice() = default;
  // The sound system has let the device go (its server went away).
  virtual bool Lost() const = 0;
  // The most sound the device may hold queued ahead of what is heard.
  virtual std::chrono::milliseconds Queued() const = 0;
};

class TAudioOutput {
 public:
  virtual ~TAudioOutput() = default;
  virtual const char* Name() const = 0;
  // The number of outputs the sound system lists; -1 when it cannot list
  // them (it may still play).
  virtual int Outputs() = 0;
  // Nothing when no device can be had now (busy, or its server gone).
  virtual std::unique_ptr<TAudioDevice> Open(TVoice& voice) = 0;
};

// The sound system to use: PulseAudio when its server answers and SDL's
// driver choice (SDL_AUDIODRIVER) allows it, else SDL's own drivers.
// Nothing when no sound system starts at all.
std::unique_ptr<TAudioOutput> StartAudioOutput();

}  // namespace platform
