#pragma once
// Sound through SDL's audio drivers (ALSA, PipeWire, and the dummy and
// disk drivers that tests use): one SDL device per voice, fed by SDL's
// callback from the voice's play head.
#include <memory>

#include "platform/AudioOutput.h"

namespace platform {

// Nothing when SDL's audio subsystem does not start.
std::unique_ptr<TAudioOutput> StartSdlOutput();

// Device buffers last about 100 to 200 ms: few wake-ups for the audio
// thread and the sound server. A power of two, and no more than SDL takes.
int DeviceBufferFrames(int sampleRate);

}  // namespace platform
