// Renders the two songs the snow globe plays into the folder given as the
// last argument; with --stems, every part of each song as a file of its own
// instead. The output depends on nothing but this program and the
// soundfont it plays its parts on (the set-up's, or the one given).
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/songsynth/Bells.h"
#include "tools/songsynth/Choir.h"
#include "tools/songsynth/Sampler.h"

int main(int argc, char** argv) {
  bool stems = false;
  std::string soundFont = songsynth::DefaultSoundFont();
  int arg = 1;
  for (; arg < argc - 1; ++arg) {
    if (std::strcmp(argv[arg], "--stems") == 0) {
      stems = true;
    } else if (std::strcmp(argv[arg], "--soundfont") == 0 && arg + 2 < argc) {
      soundFont = argv[++arg];
    } else {
      break;
    }
  }
  if (arg != argc - 1) {
    std::fprintf(stderr,
                 "usage: songsynth [--stems] [--soundfont <file.sf2|sf3>] <output folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[arg]) + "/";
  try {
    const songsynth::TSong songs[] = {songsynth::RenderSilentNight(soundFont),
                                      songsynth::RenderJingleBells(soundFont)};
    for (int i = 0; i < 2; ++i) {
      const std::string name = folder + "KeloSong" + std::to_string(i + 1);
      if (stems)
        songsynth::WriteStems(songs[i], name);
      else
        songsynth::WriteSong(songs[i], name + ".wav");
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "songsynth: %s\n", error.what());
    return 1;
  }
  return 0;
}
