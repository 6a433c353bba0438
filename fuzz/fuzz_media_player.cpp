// The media player on a file's bytes: open, play, stop and close, as the
// song player does, with SDL's dummy audio driver standing in for a device,
// while the file changes under it at a point the input chooses
// (FuzzInput.h): before Play, while it plays, or after Stop.
#include <cstdlib>

#include "fuzz/FuzzInput.h"
#include "platform/MediaPlayer.h"
#include "platform/PlatformError.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const TFileChange change = ChosenChange(input);
  platform::TMediaPlayer player;
  player.FileName = WriteInputFile(data, size, QStringLiteral("KeloSong1.wav"));
  const auto changeAt = [&](int step) {
    if (change.Step % 3 == step) ApplyChange(player.FileName, change, input);
  };
  try {
    player.Open();
    changeAt(0);
    player.Play();
    changeAt(1);
    player.Stop();
    changeAt(2);
    player.Play();
    player.Close();
  } catch (const platform::EPlatformError&) {
    // Refused files and missing devices are reported, not crashed on.
  }
  return 0;
}
