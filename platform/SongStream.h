#pragma once
// Plain PCM played from its file in pieces: the audio worker reads a few
// blocks ahead of the play head into buffers of this object's own, and a
// device's thread copies from them. The file is read by position and never
// mapped, so nothing done to it can fault the program.
//
// What is heard is the song as it was opened. Each block read is checked
// against the file's stamp; once the file is found cut, rewritten or grown,
// the song ends where the data read before that ends, and a block that is
// not there yet is silence, never sound from elsewhere.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/SongFile.h"
#include "platform/SongSamples.h"

namespace platform {

// Blocks held at once: the play head's and the ones after it. Of half a
// second each, they hold at least 2 s after the play head: as much as the
// sound server's queue takes at once (kPulseQueue), when a song starts.
inline constexpr int kStreamBlocks = 5;

// The frames of one block of a song played at `sampleRate`: half a second.
inline std::int64_t StreamBlockFrames(int sampleRate) {
  return std::max(1, sampleRate / 2);
}

// The data chunk of `file` from `dataOffset`, `frames` frames long, read in
// blocks of `blockFrames`.
std::shared_ptr<TSongSamples> StreamedSamples(TSongFile file, std::int64_t dataOffset,
                                              int frameBytes, std::int64_t frames,
                                              std::int64_t blockFrames);

}  // namespace platform
