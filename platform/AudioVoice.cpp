/*
 * Runs TVoice's playback on one atomic word: bit 63 is the playing flag and the low bits are the
 * play head in frames. Play, Stop, Rewind, GiveBack, ReadAhead and Fill each change that word in
 * one atomic step. Where the new value depends on the old one, the step is a compare-and-swap
 * retry, so no thread can overwrite another's change with a stale copy.
 */
#include "platform/AudioVoice.h"

#include <cstring>

namespace platform {

TVoice::TVoice(TSong song, void (*wakeWorker)())
    : song_(std::move(song)), wakeWorker_(wakeWorker) {}

bool TVoice::Playing() const {
  return (state_.load() & kPlayingBit) != 0;
}

bool TVoice::AtEnd() const {
  return HeadOf(state_.load()) >= Length();
}

std::int64_t TVoice::Position() const {
  return HeadOf(state_.load());
}

std::int64_t TVoice::Length() const {
  return song_.Samples->End();
}

template <typename Change>
void TVoice::Update(Change change) {
  std::uint64_t state = state_.load();
  // On failure the exchange reloads the current word and `change` runs again. It may therefore run
  // several times, and must depend only on its argument.
  while (!state_.compare_exchange_weak(state, change(state))) {
  }
}

void TVoice::Play() {
  const std::int64_t end = Length();
  if (end == 0) return;
  Update([&](std::uint64_t state) {
    // A head at or past the end starts again from 0: with 500 frames and the head at 500, Play
    // sets the head to 0 and the flag.
    const std::int64_t head = HeadOf(state) >= end ? 0 : HeadOf(state);
    return static_cast<std::uint64_t>(head) | kPlayingBit;
  });
}

void TVoice::Stop() {
  state_.fetch_and(~kPlayingBit);
}

void TVoice::Rewind() {
  Update([](std::uint64_t state) { return state & kPlayingBit; });
  ++rewinds_;
}

void TVoice::GiveBack(std::int64_t frames) {
  Update([&](std::uint64_t state) {
    // Clamped at 0, so handing back more frames than were played never makes the head negative.
    const std::int64_t head = std::max<std::int64_t>(0, HeadOf(state) - frames);
    return static_cast<std::uint64_t>(head) | (state & kPlayingBit);
  });
}

void TVoice::ReadAhead() {
  song_.Samples->ReadAhead(Position());
  const std::int64_t end = Length();
  Update([&](std::uint64_t state) { return HeadOf(state) >= end ? state & ~kPlayingBit : state; });
}

void TVoice::Fill(std::uint8_t* stream, int length) {
  const int frameBytes = song_.FrameBytes();
  const std::span<std::uint8_t> buffer(stream, static_cast<std::size_t>(length));
  std::uint64_t state = state_.load();
  std::int64_t copied = 0;
  bool wakeWorker = false;
  // The samples count only if the head was not moved meanwhile; otherwise
  // the buffer is filled again from the new state.
  do {
    copied = 0;
    if (!(state & kPlayingBit)) break;
    const std::int64_t head = HeadOf(state);
    const TSongSamples::TCopied part = song_.Samples->Copy(head, buffer);
    copied = part.Frames;
    wakeWorker = wakeWorker || part.WantsReading;
    const std::int64_t next = head + copied;
    const std::uint64_t after =
        static_cast<std::uint64_t>(next) | (next < Length() ? kPlayingBit : 0);
    if (state_.compare_exchange_strong(state, after)) break;
  } while (true);
  const auto used = static_cast<std::size_t>(copied * frameBytes);
  std::memset(stream + used, SilenceByte(song_.Format), buffer.size() - used);
  if (wakeWorker && wakeWorker_) wakeWorker_();
}

}  // namespace platform
