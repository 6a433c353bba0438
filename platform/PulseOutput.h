#pragma once
// Sound through a PulseAudio server (or PipeWire's PulseAudio service) with
// its own client library, so that the stream's buffering is ours to set:
// the server asks for sound a few times a second, and a stream that is let
// go is silenced at once, whatever it had queued.
#include <chrono>
#include <memory>

#include "platform/AudioOutput.h"

namespace platform {

// The server holds up to this much of a song ahead of what is heard, and
// asks for more each time this much has been played. The stream asks for
// its whole latency to be this queue (PulseAudio splits it between the
// stream and its sink; PipeWire's service keeps the sink's part within the
// graph's largest quantum). Large requests wake the program and the server
// seldom; the queue is dropped at Stop, so its length is never heard.
inline constexpr std::chrono::milliseconds kPulseQueue{2000};
inline constexpr std::chrono::milliseconds kPulseRequest{500};

// Nothing when no server answers in time; a server is never started.
std::unique_ptr<TAudioOutput> StartPulseOutput();

}  // namespace platform
