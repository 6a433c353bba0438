/*
 * Plays voices through SDL's audio drivers. StartSdlOutput starts SDL's audio subsystem once the
 * library is found, and the output it returns opens one SDL device per voice. Each device asks for
 * the song's own rate, format and channels, with a buffer sized by DeviceBufferFrames. The
 * device's constructor unpauses it, and from then on SDL's audio thread calls the voice's Fill.
 * Destroying a device closes it, and destroying the output quits the audio subsystem.
 */
#include "platform/SdlOutput.h"

#include <SDL.h>

#include <QLoggingCategory>

#include "platform/AudioLog.h"
#include "platform/SdlLibrary.h"

namespace platform {
namespace {

// Only reached once StartSdlOutput found the library.
const TSdlLibrary& Sdl() {
  return *SdlLibrary();
}

// DeviceBufferFrames aims at this many milliseconds, then rounds up to a power of two.
constexpr std::int64_t kBufferMillis = 100;
constexpr int kMinBufferFrames = 64;
// SDL_AudioSpec's samples field is a Uint16, so 32768 is the largest power of two it holds.
constexpr int kMaxBufferFrames = 32768;

SDL_AudioFormat SdlFormat(TSampleFormat format) {
  switch (format) {
    case TSampleFormat::U8:
      return AUDIO_U8;
    case TSampleFormat::S16:
      return AUDIO_S16LSB;
    case TSampleFormat::S32:
      return AUDIO_S32LSB;
    case TSampleFormat::F32:
      return AUDIO_F32LSB;
  }
  return 0;
}

const char* FormatName(SDL_AudioFormat format) {
  switch (format) {
    case AUDIO_U8:
      return "u8";
    case AUDIO_S16LSB:
      return "s16le";
    case AUDIO_S32LSB:
      return "s32le";
    case AUDIO_F32LSB:
      return "f32le";
    default:
      return "other";
  }
}

class TSdlDevice final : public TAudioDevice {
 public:
  TSdlDevice(SDL_AudioDeviceID id, const SDL_AudioSpec& obtained) : id_(id), spec_(obtained) {
    Sdl().SDL_PauseAudioDevice(id_, 0);
  }
  ~TSdlDevice() override {
    Sdl().SDL_CloseAudioDevice(id_);
    qCDebug(lcAudio, "device %u closed", id_);
  }
  // SDL reports stopped for a device that is disconnected or unknown; a paused or playing device
  // does not count as lost.
  bool Lost() const override { return Sdl().SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_STOPPED; }
  // SDL keeps a buffer in hand while the sound system plays another.
  std::chrono::milliseconds Queued() const override {
    // Two buffers of the obtained size: 8192 frames at 48000 Hz give 8192 * 2000 / 48000 = 341 ms.
    return std::chrono::milliseconds(std::int64_t{spec_.samples} * 2000 / spec_.freq);
  }

 private:
  const SDL_AudioDeviceID id_;
  const SDL_AudioSpec spec_;
};

class TSdlOutput final : public TAudioOutput {
 public:
  ~TSdlOutput() override { Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO); }
  const char* Name() const override { return Sdl().SDL_GetCurrentAudioDriver(); }
  int Outputs() override { return Sdl().SDL_GetNumAudioDevices(0); }

  std::unique_ptr<TAudioDevice> Open(TVoice& voice) override {
    const TSong& song = voice.Song();
    SDL_AudioSpec wanted{};
    wanted.freq = song.SampleRate;
    wanted.format = SdlFormat(song.Format);
    wanted.channels = song.Channels;
    wanted.samples = static_cast<Uint16>(DeviceBufferFrames(song.SampleRate));
    // The lambda captures nothing, so it converts to SDL's C callback; the voice arrives through
    // userdata, on SDL's audio thread.
    wanted.callback = [](void* voice, Uint8* stream, int length) {
      static_cast<TVoice*>(voice)->Fill(stream, length);
    };
    // SDL's thread calls through this pointer until the device closes, so the voice must outlive
    // the device.
    wanted.userdata = &voice;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    const SDL_AudioDeviceID id = Sdl().SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0) {
      qCDebug(lcAudio, "open failed: %s", Sdl().SDL_GetError());
      return nullptr;
    }
    qCDebug(lcAudio, "device %u open: asked %d Hz %s x%d, %d frames; got %d Hz %s x%d, %d frames",
            id, wanted.freq, FormatName(wanted.format), wanted.channels, wanted.samples,
            obtained.freq, FormatName(obtained.format), obtained.channels, obtained.samples);
    return std::make_unique<TSdlDevice>(id, obtained);
  }
};

}  // namespace

std::unique_ptr<TAudioOutput> StartSdlOutput() {
  if (SdlLibrary() == nullptr) return nullptr;
  // SDL would otherwise turn SIGINT and SIGTERM into quit events that no
  // one reads, and the program could no longer be ended by a signal.
  Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    qCDebug(lcAudio, "no SDL audio driver: %s", Sdl().SDL_GetError());
    return nullptr;
  }
  qCDebug(lcAudio, "SDL audio driver: %s", Sdl().SDL_GetCurrentAudioDriver());
  return std::make_unique<TSdlOutput>();
}

// Doubles from 64 until it reaches the wanted frames or 32768. For example, 48000 Hz wants 4800
// frames and gets 8192, and 44100 Hz wants 4410 frames and also gets 8192.
int DeviceBufferFrames(int sampleRate) {
  const std::int64_t wanted = std::int64_t{sampleRate} * kBufferMillis / 1000;
  int frames = kMinBufferFrames;
  while (frames < wanted && frames < kMaxBufferFrames) frames *= 2;
  return frames;
}

}  // namespace platform
