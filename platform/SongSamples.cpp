/*
 * Serves samples already decoded into one memory span. The frame count is fixed at construction,
 * each copy is a single memcpy, and the owner pointer keeps the memory alive as long as this
 * object lives.
 */
#include "platform/SongSamples.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

class TMemorySamples final : public TSongSamples {
 public:
  TMemorySamples(std::span<const std::uint8_t> bytes, int frameBytes,
                 std::shared_ptr<const void> owner)
      : bytes_(bytes),
        frameBytes_(frameBytes),
        frames_(static_cast<std::int64_t>(bytes.size()) / frameBytes),
        owner_(std::move(owner)) {}

  std::int64_t End() const override { return frames_; }

  TCopied Copy(std::int64_t from, std::span<std::uint8_t> out) override {
    const std::int64_t room = static_cast<std::int64_t>(out.size()) / frameBytes_;
    // The frames left, capped by room and floored at 0, so a start at or past the end copies
    // nothing.
    const std::int64_t frames = std::clamp<std::int64_t>(frames_ - from, 0, room);
    std::memcpy(out.data(), bytes_.data() + from * frameBytes_,
                static_cast<std::size_t>(frames * frameBytes_));
    return {.Frames = frames};
  }

  void ReadAhead(std::int64_t) override {}

 private:
  const std::span<const std::uint8_t> bytes_;
  const int frameBytes_;
  const std::int64_t frames_;
  const std::shared_ptr<const void> owner_;
};

}  // namespace

std::shared_ptr<TSongSamples> MemorySamples(std::span<const std::uint8_t> bytes, int frameBytes,
                                            std::shared_ptr<const void> owner) {
  return std::make_shared<TMemorySamples>(bytes, frameBytes, std::move(owner));
}

}  // namespace platform
