#pragma once
// One song's playback as four threads share it: the UI thread plays, stops
// and rewinds; a device's thread copies samples from the play head and
// moves it on; the audio worker reads the song ahead of the head and opens
// and closes a device to match. The playing flag and the head live in one
// atomic word, so that a Stop or a rewind can never be undone by a buffer
// that was being filled at the same moment.
#include <atomic>
#include <cstdint>

#include "platform/WavDecoder.h"

namespace platform {

class TVoice {
 public:
  // `wakeWorker` is called from a device's thread when the worker should
  // read ahead of the head.
  TVoice(TSong song, void (*wakeWorker)());

  const TSong& Song() const { return song_; }
  bool Playing() const;
  bool AtEnd() const;
  std::int64_t Position() const;  // in frames
  std::int64_t Length() const;    // in frames: shorter once the song's data ended early

  void Play();  // rewinds first when at the end; nothing when the song has no frames left
  void Stop();  // keeps the position
  void Rewind();
  // Moves the head back over `frames` that were handed to a device but
  // never heard (its sound server went away with them); playing or not,
  // as it was.
  void GiveBack(std::int64_t frames);
  // Counts the rewinds asked for, so that a device holding sound queued
  // from before one can drop it.
  std::uint32_t Rewinds() const { return rewinds_.load(); }

  // Audio worker: readies what the head needs next; a song whose data ends
  // at the head stops there.
  void ReadAhead();
  // A device's thread: fills a device buffer from the play head, silence
  // where the song is stopped, has ended or is not read yet.
  void Fill(std::uint8_t* stream, int length);

 private:
  static constexpr std::uint64_t kPlayingBit = std::uint64_t{1} << 63;
  static std::int64_t HeadOf(std::uint64_t state) {
    return static_cast<std::int64_t>(state & ~kPlayingBit);
  }
  template <typename Change>
  void Update(Change change);

  const TSong song_;
  void (*const wakeWorker_)();
  std::atomic<std::uint64_t> state_{0};
  std::atomic<std::uint32_t> rewinds_{0};
};

}  // namespace platform
