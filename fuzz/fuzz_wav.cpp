// The WAV probe and reader on a file's bytes: every file is either refused
// with a platform error or opened into whole frames within the memory
// limit. The song is then read as a device would take it, to its end and
// round once more, while its file changes under it at a point the input
// chooses (FuzzInput.h): everything read must be the song as it was opened,
// and the reading must come to an end.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "platform/PlatformError.h"
#include "platform/SongFile.h"
#include "platform/SongStream.h"
#include "platform/WavDecoder.h"
#include "platform/WavProbe.h"

namespace {

// Reads `samples` from the start to where they end, twice, in buffers of
// `bufferFrames`; checks each frame of a streamed song against `original`.
void ReadThrough(platform::TSongSamples& samples, int frameBytes, std::int64_t bufferFrames,
                 std::span<const std::uint8_t> original, const QString& path,
                 const platform::TWavHeader& header, std::span<const std::uint8_t> input) {
  const TFileChange change = ChosenChange(input);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(bufferFrames * frameBytes));
  int step = 0;
  for (int round = 0; round < 2; ++round) {
    std::int64_t head = 0;
    // Every pass reads something or finds the end moved to the head.
    for (int idle = 0; head < samples.End(); ++step) {
      if (step == change.Step) ApplyChange(path, change, input);
      samples.ReadAhead(head);
      const std::int64_t end = samples.End();
      const std::int64_t copied = samples.Copy(head, buffer).Frames;
      if (copied < 0 || head + copied > std::max(end, head) || idle > 2) std::abort();
      const auto bytes = static_cast<std::size_t>(copied * frameBytes);
      if (header.InPlace && !original.empty() &&
          std::memcmp(buffer.data(), original.data() + head * frameBytes, bytes) != 0) {
        std::abort();  // sound that is not the song as opened
      }
      idle = copied == 0 ? idle + 1 : 0;
      head += copied;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const QString path = WriteInputFile(data, size, QStringLiteral("song.wav"));
  try {
    const platform::TWavHeader header = platform::ProbeWav(path);
    if (header.ReadingBytes > platform::kMaxSongBytes) std::abort();
    const platform::TSong song = platform::OpenWavFile(path);
    const int frameBytes = song.FrameBytes();
    if (song.Samples->End() <= 0) std::abort();
    // A streamed song is read again in small blocks, so that a short input
    // crosses many of them.
    const std::int64_t blockFrames = 1 + (size > 2 ? data[size - 3] % 16 : 0);
    const auto samples =
        header.InPlace ? platform::StreamedSamples(platform::TSongFile(path), header.DataOffset,
                                                   frameBytes, song.Samples->End(), blockFrames)
                       : song.Samples;
    const auto original = header.InPlace
                              ? input.subspan(static_cast<std::size_t>(header.DataOffset))
                              : std::span<const std::uint8_t>();
    ReadThrough(*samples, frameBytes, 1 + blockFrames * 2 / 3, original, path, header, input);
  } catch (const platform::EPlatformError&) {
    // A refusal with its reason is a correct answer to a bad file.
  }
  return 0;
}
