#include "platform/SdlWavDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/MediaErrors.h"
#include "platform/PlatformError.h"
#include "platform/SdlLibrary.h"
#include "platform/SongFile.h"
#include "platform/WavProbe.h"

namespace platform {
namespace {

namespace errors = media_errors;

// Without SDL the encodings it decodes cannot be played.
const TSdlLibrary& Sdl() {
  if (const TSdlLibrary* sdl = SdlLibrary()) return *sdl;
  throw EPlatformError(errors::kUnsupported);
}

// SDL's WAV reader says why it refused a file only in an English sentence
// (SDL_GetError), which has no codes and may change between versions. This
// table is the one place that reads those sentences: each entry is a part
// of one that names a cause, with the message the user reads for it. A
// sentence that none of them matches gives the unknown-error text.
struct TErrorCause {
  const char* Fragment;
  const QString* Text;
};
const std::array<TErrorCause, 7> kSdlErrorCauses{{
    {"memory", &errors::kOutOfMemory},      // "Out of memory"
    {"nsupported", &errors::kUnsupported},  // "Unsupported ...", "...unsupported..."
    {"not supported", &errors::kUnsupported},
    {"Unknown", &errors::kUnsupported},  // "Unknown WAVE format tag"
    {"ADPCM", &errors::kBrokenData},     // "Invalid number of ADPCM ..."
    {"nvalid", &errors::kBrokenData},    // "Invalid ...", "...invalid..."
    {"runcat", &errors::kTruncated},     // "...truncated..."
}};

QString SdlErrorText(const char* message) {
  for (const TErrorCause& cause : kSdlErrorCauses) {
    if (std::strstr(message, cause.Fragment)) return *cause.Text;
  }
  return errors::kUnknown;
}

// SDL's formats of the samples it decodes, in the program's terms.
std::optional<TSampleFormat> FromSdl(SDL_AudioFormat format) {
  switch (format) {
    case AUDIO_S16LSB:
      return TSampleFormat::S16;
    case AUDIO_S32LSB:
      return TSampleFormat::S32;
    default:
      return std::nullopt;
  }
}

// The WAV reader sees a file of exactly three parts: a RIFF header, the fmt
// chunk the probe chose, and the data chunk, read from the real file as the
// reader asks for it. It never sees the chunks the probe skipped, so both
// agree on the format.
class TCanonicalWav {
 public:
  TCanonicalWav(const TSongFile& file, const TWavHeader& header)
      : file_(file), dataOffset_(header.DataOffset), dataBytes_(header.DataBytes) {
    const std::size_t fmtBytes = header.FmtBytes;
    const std::size_t padded = fmtBytes + (fmtBytes & 1);
    // "RIFF" size "WAVE" "fmt " size <fmt, padded> "data" size
    head_.resize(20 + padded + 8);
    const auto data = static_cast<std::uint32_t>(header.DataBytes);
    std::size_t at = Put(0, "RIFF");
    at = Put(at, static_cast<std::uint32_t>(4 + 8 + padded + 8 + data));
    at = Put(Put(at, "WAVE"), "fmt ");
    at = Put(at, header.FmtBytes);
    const auto fmt = std::span(head_).subspan(at, fmtBytes);
    if (file.ReadAt(header.FmtOffset, fmt) != static_cast<std::int64_t>(fmtBytes)) {
      throw EPlatformError(errors::kTruncated);
    }
    Put(Put(at + padded, "data"), data);
  }

  // An SDL stream over the three parts; the caller frees it.
  SDL_RWops* Stream() {
    SDL_RWops* rw = Sdl().SDL_AllocRW();
    if (!rw) throw EPlatformError(errors::kOutOfMemory);
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = this;
    rw->size = [](SDL_RWops* s) { return Self(s).Size(); };
    rw->seek = [](SDL_RWops* s, Sint64 offset, int whence) { return Self(s).Seek(offset, whence); };
    rw->read = [](SDL_RWops* s, void* out, size_t size, size_t count) {
      return Self(s).Read(static_cast<std::uint8_t*>(out), size, count);
    };
    rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    rw->close = [](SDL_RWops*) { return 0; };
    return rw;
  }

 private:
  static TCanonicalWav& Self(SDL_RWops* rw) {
    return *static_cast<TCanonicalWav*>(rw->hidden.unknown.data1);
  }
  std::size_t Put(std::size_t at, std::string_view id) {
    std::copy(id.begin(), id.end(), head_.begin() + static_cast<std::ptrdiff_t>(at));
    return at + id.size();
  }
  std::size_t Put(std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) head_[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return at + 4;
  }
  Sint64 Size() const { return static_cast<Sint64>(head_.size()) + dataBytes_; }
  Sint64 Seek(Sint64 offset, int whence) {
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? at_ : Size();
    if (base + offset < 0) return Sdl().SDL_SetError("seek before start");
    at_ = std::min(base + offset, Size());
    return at_;
  }
  // Whole items only; the data part comes from the file, and a file that
  // has shrunk meanwhile gives fewer.
  size_t Read(std::uint8_t* out, size_t size, size_t count) {
    if (size == 0) return 0;
    const auto unit = static_cast<Sint64>(size);
    const Sint64 bytes = std::min(static_cast<Sint64>(count), (Size() - at_) / unit) * unit;
    const auto head = static_cast<Sint64>(head_.size());
    Sint64 done = 0;
    if (at_ < head) {
      done = std::min(bytes, head - at_);
      std::memcpy(out, head_.data() + at_, static_cast<size_t>(done));
    }
    if (done < bytes) {
      const std::int64_t got = file_.ReadAt(dataOffset_ + (at_ + done - head),
                                            {out + done, static_cast<size_t>(bytes - done)});
      done += std::max<std::int64_t>(got, 0);
    }
    at_ += done;
    return static_cast<size_t>(done / unit);
  }

  const TSongFile& file_;
  const std::int64_t dataOffset_;
  const std::int64_t dataBytes_;
  std::vector<std::uint8_t> head_;
  Sint64 at_ = 0;
};

}  // namespace

std::shared_ptr<TSongSamples> DecodeWavSamples(const TSongFile& file, const TWavHeader& header) {
  TCanonicalWav wav(file, header);
  SDL_RWops* stream = wav.Stream();
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  const bool loaded = Sdl().SDL_LoadWAV_RW(stream, 0, &spec, &buffer, &length) != nullptr;
  Sdl().SDL_FreeRW(stream);
  if (!loaded) throw EPlatformError(SdlErrorText(Sdl().SDL_GetError()));
  const std::shared_ptr<const void> owner(buffer, Sdl().SDL_FreeWAV);
  // Samples from a file that changed while it was read may be two files'.
  if (!file.Unchanged()) throw EPlatformError(errors::kCannotRead);
  if (FromSdl(spec.format) != header.Format || spec.channels != header.Channels) {
    throw EPlatformError(errors::kUnsupported);
  }
  const int frameBytes = SampleBytes(header.Format) * spec.channels;
  const auto whole = length - length % static_cast<Uint32>(frameBytes);
  if (whole == 0) throw EPlatformError(errors::kNoAudioData);
  return MemorySamples({buffer, whole}, frameBytes, owner);
}

}  // namespace platform
