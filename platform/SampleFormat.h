#pragma once
// The sample formats a song is played in: interleaved, little-endian, one
// of the four that every sound system here takes as they are. Each back end
// maps them to its own names.
#include <cstdint>

namespace platform {

enum class TSampleFormat : std::uint8_t { U8, S16, S32, F32 };

constexpr int SampleBytes(TSampleFormat format) {
  switch (format) {
    case TSampleFormat::U8:
      return 1;
    case TSampleFormat::S16:
      return 2;
    case TSampleFormat::S32:
    case TSampleFormat::F32:
      return 4;
  }
  return 0;
}

// The byte that fills silence: unsigned 8-bit samples centre on 0x80.
constexpr std::uint8_t SilenceByte(TSampleFormat format) {
  return format == TSampleFormat::U8 ? 0x80 : 0x00;
}

}  // namespace platform
