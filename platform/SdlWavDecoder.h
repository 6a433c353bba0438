#pragma once
// The encodings a device does not take as they are (IMA and MS ADPCM,
// A-law, mu-law, 24-bit PCM) are decoded once, into memory, by SDL's WAV
// reader, in the format the probe settled for them.
#include <memory>

#include "platform/SongSamples.h"

namespace platform {

class TSongFile;
struct TWavHeader;

// Raises EPlatformError with the reason when the samples cannot be decoded,
// SDL is missing, or the file changed while it was read.
std::shared_ptr<TSongSamples> DecodeWavSamples(const TSongFile& file, const TWavHeader& header);

}  // namespace platform
