#pragma once
// Parts played on recorded instruments: a performance of MIDI-like events,
// rendered through FluidSynth from a General MIDI soundfont into a stem.
// The synthesiser runs on one thread with its own chorus and reverb off, so
// the same performance gives the same samples on every run.
#include <string>
#include <vector>

#include "tools/songsynth/Dsp.h"

namespace songsynth {

// The soundfont the build renders with, as the set-up installs it.
std::string DefaultSoundFont();

// General MIDI programs and drum keys the songs play.
namespace gm {
inline constexpr int kVibraphone = 11, kAcousticBass = 32, kVoiceOohs = 53;
inline constexpr int kJingleBell = 83;  // on a drum channel
}  // namespace gm

class TPerformance {
 public:
  // Channel `channel` plays `program` (a drum kit if `drums`), panned from
  // -1 (left) to +1 (right), at `volume` (0..127, the channel's fader).
  void Channel(int channel, int program, bool drums, double pan, int volume);
  // Shortens the release of the channel's notes by `timecents` (1200 a
  // halving), so a struck sample can be damped as soon as its note ends.
  void ShorterRelease(int channel, double timecents);
  void Note(int channel, double start, double length, int key, int velocity);
  // The channel's expression (0..127) from `at` on: swells and fades.
  void Expression(int channel, double at, int value);

 private:
  friend TMix Render(const TPerformance& performance, const std::string& soundFont);
  struct TEvent {
    double At;
    int Kind, Channel, Data1, Data2;
  };
  struct TChannel {
    int Number, Program;
    bool Drums;
    int Pan, Volume;
    double ReleaseOffset;
  };
  std::vector<TChannel> channels_;
  std::vector<TEvent> events_;
};

// The performance as a stereo stem at kRate, until its sound has died away.
TMix Render(const TPerformance& performance, const std::string& soundFont);

}  // namespace songsynth
