#include "platform/SongStream.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform {
namespace {

class TStreamedSamples final : public TSongSamples {
 public:
  TStreamedSamples(TSongFile file, std::int64_t dataOffset, int frameBytes, std::int64_t frames,
                   std::int64_t blockFrames)
      : file_(std::move(file)),
        dataOffset_(dataOffset),
        frameBytes_(frameBytes),
        frames_(frames),
        blockFrames_(blockFrames),
        end_(frames) {}

  std::int64_t End() const override { return end_.load(); }

  TCopied Copy(std::int64_t from, std::span<std::uint8_t> out) override {
    const std::int64_t room = static_cast<std::int64_t>(out.size()) / frameBytes_;
    std::int64_t copied = 0;
    bool missing = false;
    {
      std::lock_guard lock(mutex_);
      const std::int64_t end = end_.load();
      while (copied < room && from + copied < end) {
        const std::int64_t at = from + copied;
        const TBlock* block = Ready(at / blockFrames_);
        if (!block) {
          missing = true;
          break;
        }
        const std::int64_t offset = at - block->Index * blockFrames_;
        const std::int64_t blockEnd = std::min(block->Frames, end - block->Index * blockFrames_);
        const std::int64_t frames = std::min(room - copied, blockEnd - offset);
        if (frames <= 0) break;
        std::memcpy(out.data() + copied * frameBytes_, block->Bytes.data() + offset * frameBytes_,
                    static_cast<std::size_t>(frames * frameBytes_));
        copied += frames;
      }
    }
    // Entering a new block frees the one before it for the next read.
    const bool moved = (from + copied) / blockFrames_ != from / blockFrames_;
    const bool wants = (missing || moved) && !readingWanted_.exchange(true);
    return {.Frames = copied, .WantsReading = wants};
  }

  void ReadAhead(std::int64_t head) override {
    readingWanted_ = false;
    const std::int64_t first = head / blockFrames_;
    for (std::int64_t index = first; index < first + kStreamBlocks; ++index) {
      const std::int64_t start = index * blockFrames_;
      if (start >= end_.load()) return;
      TBlock* block = Claim(index, first);
      if (!block) continue;  // ready already
      const std::int64_t frames = Read(*block, start);
      {
        std::lock_guard lock(mutex_);
        block->Index = index;
        block->Frames = frames;
      }
      if (frames < std::min(blockFrames_, frames_ - start)) {
        ShortenTo(start + frames);
        return;
      }
    }
  }

 private:
  struct TBlock {
    std::int64_t Index = -1;  // -1: holds nothing, or is being read
    std::int64_t Frames = 0;
    std::vector<std::uint8_t> Bytes;
  };

  // With the lock held.
  const TBlock* Ready(std::int64_t index) const {
    for (const TBlock& block : blocks_) {
      if (block.Index == index) return &block;
    }
    return nullptr;
  }

  // A buffer to read block `index` into, taken from one that the play head
  // (in block `first`) no longer needs; nothing when the block is ready.
  // Once taken, no device thread looks at the buffer until it is ready.
  TBlock* Claim(std::int64_t index, std::int64_t first) {
    std::lock_guard lock(mutex_);
    if (Ready(index)) return nullptr;
    for (TBlock& block : blocks_) {
      if (block.Index < first || block.Index >= first + kStreamBlocks) {
        block.Index = -1;
        return &block;
      }
    }
    return nullptr;
  }

  // Worker thread, without the lock: the frames of the block that are the
  // song as opened. None when the file has changed since it was opened.
  std::int64_t Read(TBlock& block, std::int64_t start) {
    const std::int64_t wanted = std::min(blockFrames_, frames_ - start);
    block.Bytes.resize(static_cast<std::size_t>(blockFrames_ * frameBytes_));
    const std::int64_t got =
        file_.ReadAt(dataOffset_ + start * frameBytes_,
                     std::span(block.Bytes).first(static_cast<std::size_t>(wanted * frameBytes_)));
    if (got < 0 || !file_.Unchanged()) return 0;
    return got / frameBytes_;
  }

  void ShortenTo(std::int64_t end) {
    std::int64_t now = end_.load();
    while (end < now && !end_.compare_exchange_weak(now, end)) {
    }
  }

  const TSongFile file_;
  const std::int64_t dataOffset_;
  const int frameBytes_;
  const std::int64_t frames_;
  const std::int64_t blockFrames_;
  std::atomic<std::int64_t> end_;
  std::atomic<bool> readingWanted_{false};
  // Guards each block's Index and Frames, and the bytes of a ready block
  // while a device's thread copies them.
  std::mutex mutex_;
  std::array<TBlock, kStreamBlocks> blocks_;
};

}  // namespace

std::shared_ptr<TSongSamples> StreamedSamples(TSongFile file, std::int64_t dataOffset,
                                              int frameBytes, std::int64_t frames,
                                              std::int64_t blockFrames) {
  return std::make_shared<TStreamedSamples>(std::move(file), dataOffset, frameBytes, frames,
                                            std::max<std::int64_t>(blockFrames, 1));
}

}  // namespace platform
