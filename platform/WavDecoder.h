#pragma once
// A WAV song ready for a device: its format and where its samples come
// from. PCM a device takes as it is streams from the file in pieces
// (SongStream.h); other encodings are decoded once into memory
// (SdlWavDecoder.h).
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/SampleFormat.h"
#include "platform/SongSamples.h"

namespace platform {

struct TSong {
  TSampleFormat Format = TSampleFormat::S16;
  std::uint8_t Channels = 0;
  int SampleRate = 0;
  std::shared_ptr<TSongSamples> Samples;

  int FrameBytes() const { return SampleBytes(Format) * Channels; }
};

// Opens and probes the file, then readies its samples. Raises
// EPlatformError with the reason when the file cannot be played. Reads no
// more than the chunk headers of a streamed song.
TSong OpenWavFile(const QString& path);

}  // namespace platform
