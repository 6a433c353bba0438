#pragma once
// Where a voice's samples come from, in whole frames. Two sources answer:
// samples decoded once into memory, and plain PCM streamed from its file in
// pieces (SongStream.h). A device's thread copies from the play head; the
// audio worker reads ahead of it.
#include <cstdint>
#include <memory>
#include <span>

namespace platform {

class TSongSamples {
 public:
  virtual ~TSongSamples() = default;

  struct TCopied {
    std::int64_t Frames = 0;    // copied, from the head on
    bool WantsReading = false;  // the worker should read ahead now
  };

  // The frames the song has: all it was opened with, or fewer once its data
  // turned out to end early (its file was cut or changed while held).
  virtual std::int64_t End() const = 0;
  // A device's thread: copies the frames from `from` on that are ready, up
  // to what `out` holds and no further than End().
  virtual TCopied Copy(std::int64_t from, std::span<std::uint8_t> out) = 0;
  // The audio worker: makes ready what a play head at `head` needs next.
  virtual void ReadAhead(std::int64_t head) = 0;
};

// Samples decoded into memory that `owner` keeps alive; all ready at once.
std::shared_ptr<TSongSamples> MemorySamples(std::span<const std::uint8_t> bytes, int frameBytes,
                                            std::shared_ptr<const void> owner);

}  // namespace platform
