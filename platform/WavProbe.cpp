#include "platform/WavProbe.h"

#include <algorithm>
#include <array>

#include "platform/MediaErrors.h"
#include "platform/PlatformError.h"
#include "platform/SongFile.h"

namespace platform {
namespace {

namespace errors = media_errors;

// Format tags of the encodings the WAV reader decodes.
enum : std::uint16_t {
  kPcm = 0x0001,
  kMsAdpcm = 0x0002,
  kIeeeFloat = 0x0003,
  kALaw = 0x0006,
  kMuLaw = 0x0007,
  kImaAdpcm = 0x0011,
  kExtensible = 0xFFFE,
};

constexpr std::int64_t kRiffHeaderBytes = 12;
constexpr std::int64_t kChunkHeaderBytes = 8;
constexpr std::uint32_t kPlainFmtBytes = 16;
// An extensible fmt chunk keeps the real format tag in the first two bytes
// of its sub-format GUID, which starts at byte 24.
constexpr std::uint32_t kExtensibleFmtBytes = 40;
constexpr int kSubFormatOffset = 24;
// Bytes at the head of every ADPCM block, per channel.
constexpr int kImaBlockHeader = 4;
constexpr int kMsBlockHeader = 7;

// The bytes the probe looks at, from a file or from memory.
class TInput {
 public:
  virtual ~TInput() = default;
  virtual std::int64_t Size() const = 0;
  // Fills `out` from `at`; false when there are fewer bytes there.
  virtual bool Read(std::int64_t at, std::span<std::uint8_t> out) const = 0;
};

class TMemoryInput final : public TInput {
 public:
  explicit TMemoryInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  bool Read(std::int64_t at, std::span<std::uint8_t> out) const override {
    if (at < 0 || at + static_cast<std::int64_t>(out.size()) > Size()) return false;
    std::copy_n(bytes_.begin() + at, out.size(), out.begin());
    return true;
  }

 private:
  const std::span<const std::uint8_t> bytes_;
};

// A file is read by position: one that is cut short meanwhile gives a short
// read, which the probe takes as a file cut short.
class TFileInput final : public TInput {
 public:
  explicit TFileInput(const TSongFile& file) : file_(file) {}
  std::int64_t Size() const override { return file_.Size(); }
  bool Read(std::int64_t at, std::span<std::uint8_t> out) const override {
    return file_.ReadAt(at, out) == static_cast<std::int64_t>(out.size());
  }

 private:
  const TSongFile& file_;
};

// A few bytes read from the input, taken apart little-endian.
template <std::size_t N>
class TField {
 public:
  TField(const TInput& input, std::int64_t at) {
    if (!input.Read(at, bytes_)) throw EPlatformError(errors::kTruncated);
  }
  std::uint16_t U16(std::size_t at) const {
    return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  std::uint32_t U32(std::size_t at) const {
    return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
  }
  bool IdIs(std::size_t at, const char (&id)[5]) const {
    return std::equal(id, id + 4, bytes_.begin() + static_cast<std::ptrdiff_t>(at));
  }

 private:
  std::array<std::uint8_t, N> bytes_{};
};

[[noreturn]] void Refuse(const QString& text) {
  throw EPlatformError(text);
}

void ReadFormat(const TInput& file, std::int64_t body, std::uint32_t size, TWavHeader& header) {
  if (size < kPlainFmtBytes) Refuse(errors::kBrokenHeader);
  if (body + std::min(size, kExtensibleFmtBytes) > file.Size()) Refuse(errors::kTruncated);
  const TField<kPlainFmtBytes> fmt(file, body);
  header.FmtOffset = body;
  header.FmtBytes = size;
  header.FormatTag = fmt.U16(0);
  header.Channels = fmt.U16(2);
  header.SampleRate = fmt.U32(4);
  header.BlockAlign = fmt.U16(12);
  header.BitsPerSample = fmt.U16(14);
  if (header.FormatTag == kExtensible) {
    if (size < kExtensibleFmtBytes) Refuse(errors::kBrokenHeader);
    header.FormatTag = TField<2>(file, body + kSubFormatOffset).U16(0);
  }
}

// Walks the chunks up to the data chunk, keeping the first fmt chunk (the
// one the decoder uses) and reading nothing but chunk headers.
void WalkChunks(const TInput& file, TWavHeader& header) {
  const std::int64_t fileSize = file.Size();
  bool haveFormat = false;
  std::int64_t offset = kRiffHeaderBytes;
  for (int chunk = 0;; ++chunk) {
    // A file that ends cleanly after its format has no samples; any other
    // end before the data chunk means the file was cut short.
    if (offset == fileSize && haveFormat) Refuse(errors::kNoAudioData);
    if (offset + kChunkHeaderBytes > fileSize) Refuse(errors::kTruncated);
    if (chunk == kMaxChunksBeforeData) Refuse(errors::kNoDataChunk);
    const TField<kChunkHeaderBytes> chunkHeader(file, offset);
    const std::uint32_t size = chunkHeader.U32(4);
    const std::int64_t body = offset + kChunkHeaderBytes;
    if (chunkHeader.IdIs(0, "fmt ") && !haveFormat) {
      ReadFormat(file, body, size, header);
      haveFormat = true;
    } else if (chunkHeader.IdIs(0, "data")) {
      if (!haveFormat) Refuse(errors::kBrokenHeader);
      if (body + size > fileSize) Refuse(errors::kTruncated);
      header.DataOffset = body;
      header.DataBytes = size;
      return;
    }
    offset = body + size + (size & 1);  // chunks are padded to an even length
  }
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
  return (a + b - 1) / b;
}

// Output bytes of an ADPCM stream: whole blocks of samples, the last one
// counted whole; `header` bytes per channel open each block with one sample
// (IMA) or two (MS), and every further byte holds two 4-bit codes.
std::int64_t AdpcmDecodedBytes(const TWavHeader& h, int header, int headerSamples) {
  const int perChannel = h.BlockAlign / h.Channels;
  if (h.BitsPerSample != 4 || perChannel <= header) Refuse(errors::kBrokenHeader);
  const std::int64_t samplesPerBlock = (perChannel - header) * 2 + headerSamples;
  return CeilDiv(h.DataBytes, h.BlockAlign) * samplesPerBlock * h.Channels *
         SampleBytes(TSampleFormat::S16);
}

// How the samples are read, in which format they are played and what memory
// reading them takes. PCM of 8, 16 or 32 bits and 32-bit float play as they
// are, streamed from the file; 24-bit PCM is widened to 32 bits and the
// compressed encodings are decoded to 16 bits, into memory (the decoder is
// held to these formats).
void SettleReading(TWavHeader& h) {
  const std::int64_t frameBytes = std::int64_t{h.Channels} * h.BitsPerSample / 8;
  const bool plain = h.FormatTag == kPcm || h.FormatTag == kIeeeFloat || h.FormatTag == kALaw ||
                     h.FormatTag == kMuLaw;
  if (plain && (frameBytes == 0 || h.BitsPerSample % 8 != 0 || h.BlockAlign != frameBytes)) {
    Refuse(errors::kBrokenHeader);
  }
  const std::int64_t frames = plain ? h.DataBytes / frameBytes : 0;
  switch (h.FormatTag) {
    case kPcm:
      if (h.BitsPerSample == 24) {
        h.Format = TSampleFormat::S32;
        h.DecodedBytes = frames * h.Channels * SampleBytes(h.Format);
      } else if (h.BitsPerSample == 8 || h.BitsPerSample == 16 || h.BitsPerSample == 32) {
        h.InPlace = true;
        h.Format = h.BitsPerSample == 8    ? TSampleFormat::U8
                   : h.BitsPerSample == 16 ? TSampleFormat::S16
                                           : TSampleFormat::S32;
      } else {
        Refuse(errors::kUnsupported);
      }
      break;
    case kIeeeFloat:
      if (h.BitsPerSample != 32) Refuse(errors::kUnsupported);
      h.InPlace = true;
      h.Format = TSampleFormat::F32;
      break;
    case kALaw:
    case kMuLaw:
      if (h.BitsPerSample != 8) Refuse(errors::kUnsupported);
      h.DecodedBytes = frames * h.Channels * SampleBytes(TSampleFormat::S16);
      break;
    case kImaAdpcm:
      h.DecodedBytes = AdpcmDecodedBytes(h, kImaBlockHeader, 1);
      break;
    case kMsAdpcm:
      h.DecodedBytes = AdpcmDecodedBytes(h, kMsBlockHeader, 2);
      break;
    default:
      Refuse(errors::kUnsupported);
  }
  if (h.InPlace && frames == 0) Refuse(errors::kNoAudioData);
  h.ReadingBytes = h.InPlace ? 0 : 2 * std::int64_t{h.FmtBytes} + h.DataBytes + h.DecodedBytes;
}

TWavHeader Probe(const TInput& file) {
  const std::int64_t size = file.Size();
  if (size < 4 || !TField<4>(file, 0).IdIs(0, "RIFF")) Refuse(errors::kNotWav);
  if (size < kRiffHeaderBytes) Refuse(errors::kTruncated);
  if (!TField<4>(file, 8).IdIs(0, "WAVE")) Refuse(errors::kNotWave);

  TWavHeader header;
  WalkChunks(file, header);
  if (header.Channels < kMinChannels || header.Channels > kMaxChannels) {
    Refuse(header.Channels == 0 ? errors::kBrokenHeader : errors::kChannelCount);
  }
  if (header.SampleRate < kMinSampleRate || header.SampleRate > kMaxSampleRate) {
    Refuse(header.SampleRate == 0 ? errors::kBrokenHeader : errors::kSampleRate);
  }
  if (header.DataBytes == 0) Refuse(errors::kNoAudioData);
  SettleReading(header);
  if (header.ReadingBytes > kMaxSongBytes) Refuse(errors::kTooLarge);
  return header;
}

}  // namespace

TWavHeader ProbeWavBytes(std::span<const std::uint8_t> file) {
  return Probe(TMemoryInput(file));
}

TWavHeader ProbeWavFile(const TSongFile& file) {
  return Probe(TFileInput(file));
}

TWavHeader ProbeWav(const QString& path) {
  return ProbeWavFile(TSongFile(path));
}

}  // namespace platform
