#pragma once
// The one thread that owns the process's audio devices. The sound system
// (PulseAudio or SDL's drivers, see AudioOutput.h) starts, opens, closes and
// stops only here, so that a slow, dead or frozen sound server can hold up
// this thread but never the window.
// Players post what they want (a voice to look after, to look at again, or
// to let go) and read the outcome from the voice's atomics. The worker also
// reads each playing voice's song ahead of its play head (SongStream.h); a
// device's thread wakes it when the head moves on to a new block.
//
// A device is open only while its voice plays: opened when the voice is set
// playing, closed at once when it is stopped or rewound (dropping what the
// device holds queued), and a short grace after the end of a song that
// nobody restarted has been heard, so that a loop's restart finds it still
// open. A device that is lost, or that cannot be opened, stops its voice
// where it was; the next Play tries again.
#include <chrono>
#include <memory>
#include <optional>

#include "platform/AudioVoice.h"

namespace platform {

namespace audio_worker {

// The audio subsystem is kept up, ready for a song to open without delay,
// while anyone holds it.
void Hold();
void Release();

// Starts looking after `voice`; its device follows its playing flag.
void Attach(std::shared_ptr<TVoice> voice);
// Looks at the voices again soon, after one was played or stopped.
void Wake();
// Closes the voice's device and lets it go; returns at once.
void Detach(const std::shared_ptr<TVoice>& voice);
// Waits up to `limit` for the voice to be let go; false when it was not.
bool WaitDetached(const TVoice& voice, std::chrono::milliseconds limit);

// Whether the machine has any sound output at all, asked of the audio
// subsystem without opening a device; nothing when no answer came in `limit`.
// Returns at once when the subsystem is up and lists an output.
std::optional<bool> HasOutput(std::chrono::milliseconds limit);

// Seams for tests: how many devices are open, whether the sound system is
// up (it goes down a moment after its last holder and voice are gone), and
// a pretended loss of all devices, as if their sound server had gone away.
int OpenDevicesForTesting();
bool SoundSystemUpForTesting();
void LoseDevicesForTesting();

}  // namespace audio_worker
}  // namespace platform
