/*
 * Opens a WAV file as a song: the probe's header fixes format, channel count and rate, and picks
 * between streaming the file and decoding it.
 */
#include "platform/WavDecoder.h"

#include "platform/SdlWavDecoder.h"
#include "platform/SongFile.h"
#include "platform/SongStream.h"
#include "platform/WavProbe.h"

namespace platform {

TSong OpenWavFile(const QString& path) {
  TSongFile file(path);
  const TWavHeader header = ProbeWavFile(file);
  TSong song;
  song.Format = header.Format;
  song.Channels = static_cast<std::uint8_t>(header.Channels);
  song.SampleRate = static_cast<int>(header.SampleRate);
  if (header.InPlace) {
    const int frameBytes = song.FrameBytes();
    // The file is moved into the stream; the division drops a trailing partial frame, and the
    // probe has already refused streamed data without one whole frame.
    song.Samples =
        StreamedSamples(std::move(file), header.DataOffset, frameBytes,
                        header.DataBytes / frameBytes, StreamBlockFrames(song.SampleRate));
  } else {
    song.Samples = DecodeWavSamples(file, header);
  }
  return song;
}

}  // namespace platform
