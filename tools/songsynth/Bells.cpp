#include "tools/songsynth/Bells.h"

#include <array>
#include <cmath>

#include "tools/songsynth/Sampler.h"
#include "tools/songsynth/Score.h"

namespace songsynth {
namespace {

using namespace pitch;

constexpr double kSecondsPerBeat = kBellsSecondsPerBeat;
// The song is the sixteen bars of the refrain and nothing else: it ends
// exactly on its last bar line, with the bells shaking up to it, so the
// loop comes round on the beat.
constexpr int kBars = 16;
constexpr double kLoopSeconds = 4 * kBars * kSecondsPerBeat;

struct TPartial {
  double Ratio, Gain, Decay;  // frequency ratio, level, seconds to fall to 1/e
};

// How fast a struck note dies once it is damped.
constexpr double kDamping = 0.045;

// A struck bar or tube: partials that fade at their own pace, and fall
// away quickly from `dampAt` (seconds after the strike).
// Every partial's phase follows the clock of the whole song, so a note
// struck again while it still rings adds to itself instead of cancelling.
template <std::size_t N>
void Strike(TMix& mix, double start, double hz, double gain, double pan,
            const std::array<TPartial, N>& partials, double dampAt) {
  double longest = 0.0;
  for (const TPartial& p : partials) longest = std::max(longest, p.Decay);
  const double length = std::min(6.0 * longest, dampAt + 6.0 * kDamping);
  const std::size_t first = static_cast<std::size_t>(std::lround(start * kRate));
  const double startAt = static_cast<double>(first) / kRate;
  for (std::size_t i = 0; i < static_cast<std::size_t>(length * kRate); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double value = 0.0;
    for (const TPartial& p : partials) {
      if (p.Ratio * hz < 0.45 * kRate) {
        value += p.Gain * std::exp(-t / p.Decay) * std::sin(2 * kPi * p.Ratio * hz * (startAt + t));
      }
    }
    // A quick swell instead of a step, and a fade before the sound is cut.
    const double damped = t > dampAt ? std::exp(-(t - dampAt) / kDamping) : 1.0;
    const double envelope = Ramp(t, 0.002) * damped * (1.0 - Ramp(t - 0.8 * length, 0.2 * length));
    value *= envelope;
    mix.Add(first + i, gain * value, pan);
  }
}

// A tubular chime: the fundamental carries the tune, the bar's inharmonic
// modes (2.76, 5.40, 8.93 times it) ring on beside it, so it sounds like a
// bell rather than a music box.
constexpr std::array<TPartial, 6> kChime{{{1.0, 1.0, 1.1},
                                          {2.0, 0.22, 0.5},
                                          {2.76, 0.34, 0.8},
                                          {5.40, 0.16, 0.45},
                                          {8.93, 0.07, 0.25},
                                          {13.34, 0.04, 0.04}}};
}  // namespace

std::vector<TNote> JingleBellsMelody() {
  const std::vector<TScoreNote> jingleAllTheWay{
      {B4, 1}, {B4, 1}, {B4, 2},   {B4, 1},  {B4, 1}, {B4, 2},  // Jingle bells, jingle bells,
      {B4, 1}, {D5, 1}, {G4, 1.5}, {A4, .5}, {B4, 4}};          // jingle all the way.
  const std::vector<TScoreNote> ohWhatFun{{C5, 1}, {C5, 1}, {C5, 1.5}, {C5, .5},  // Oh what fun it
                                          {C5, 1}, {B4, 1}, {B4, 1},   {B4, .5},
                                          {B4, .5}};  // is to ride in a
  std::vector<TScoreNote> score = jingleAllTheWay;
  score.insert(score.end(), ohWhatFun.begin(), ohWhatFun.end());
  score.insert(
      score.end(),
      {{B4, 1}, {A4, 1}, {A4, 1}, {B4, 1}, {A4, 2}, {D5, 2}});  // one-horse open sleigh, hey!
  score.insert(score.end(), jingleAllTheWay.begin(), jingleAllTheWay.end());
  score.insert(score.end(), ohWhatFun.begin(), ohWhatFun.end());
  score.insert(score.end(),
               {{D5, 1}, {D5, 1}, {C5, 1}, {A4, 1}, {G4, 4}});  // one-horse open sleigh.
  return Timed(score, 0.0, kSecondsPerBeat);
}

namespace {

enum TChord { kG, kC, kAm, kD7 };
// One chord per bar of the refrain.
constexpr std::array<TChord, kBars> kChords{kG, kG, kG, kG, kC, kG, kAm, kD7,
                                            kG, kG, kG, kG, kC, kG, kD7, kG};
// The chords sit an octave over the bass, between it and the chimes: the
// middle of the spectrum has something in it.
struct TVoicing {
  std::array<int, 4> Upper;  // the root over the bass, then the chord
  int Root, Fifth;
};
constexpr std::array<TVoicing, 4> kVoicings{{{{G3, G4, B4, D5}, G2, D3},
                                             {{C4, G4, C5, E5}, C3, G2},
                                             {{A3, A4, C5, E5}, A2, E3},
                                             {{D4, Fs4, A4, C5}, D3, A2}}};

// Beat one of each bar is the strongest, beat three next, two and four
// lighter, offbeats lightest.
int Accent(double beatInBar) {
  if (beatInBar == 0.0) return 120;
  if (beatInBar == 2.0) return 100;
  return std::fmod(beatInBar, 1.0) == 0.0 ? 90 : 72;
}

// Plucked bass on beats one and three, vibraphone chords on two and four,
// each chord note on a channel of its own across the stereo field.
TMix Accompaniment(const std::string& soundFont) {
  constexpr int kBass = 0;
  constexpr std::array<double, 4> kChordPans{-0.2, -0.65, 0.25, 0.65};
  TPerformance performance;
  performance.Channel(kBass, gm::kAcousticBass, false, 0.0, 90);
  for (std::size_t n = 0; n < kChordPans.size(); ++n)
    performance.Channel(1 + static_cast<int>(n), gm::kVibraphone, false, kChordPans[n], 110);
  const double beat = kSecondsPerBeat;
  for (std::size_t bar = 0; bar < kChords.size(); ++bar) {
    const TVoicing& v = kVoicings[kChords[bar]];
    const double barStart = 4.0 * static_cast<double>(bar) * beat;
    performance.Note(kBass, barStart, 1.8 * beat, v.Root, Accent(0));
    performance.Note(kBass, barStart + 2 * beat, 1.8 * beat, v.Fifth, Accent(2));
    for (int b : {1, 3})
      for (std::size_t n = 0; n < v.Upper.size(); ++n)
        performance.Note(1 + static_cast<int>(n), barStart + b * beat, 0.8 * beat, v.Upper[n],
                         Accent(b));
  }
  return Render(performance, soundFont);
}

// A shake of a strap of sleigh bells is a rattle: the recorded jingle bell
// struck again and again as the pellets bounce, each strike softer, a
// little later than the last and from a different place on the strap.
// Shakes fall on every eighth, up to the last one before the loop.
TMix SleighBells(const std::string& soundFont, TRng& rng) {
  // Each strike is damped as the next comes, as the bells of a strap
  // knock into each other.
  constexpr double kStrikeLength = 0.03;
  // The recorded bell swells for about 20 ms before it rings: struck that
  // much early, it rings on the beat.
  constexpr double kSwell = 0.015;
  constexpr std::array<double, 4> kStrapPans{-0.75, -0.25, 0.25, 0.75};
  TPerformance performance;
  for (std::size_t c = 0; c < kStrapPans.size(); ++c) {
    performance.Channel(static_cast<int>(c), 0, true, kStrapPans[c], 118);
    performance.ShorterRelease(static_cast<int>(c), 4800);
  }
  for (double beat = 0; beat < 4 * kBars; beat += 0.5) {
    const int strength = Accent(std::fmod(beat, 4.0));
    const int strikes = 4 + static_cast<int>(rng.Between(0.0, 2.0));  // 4 or 5
    double at = std::max(0.0, beat * kSecondsPerBeat - kSwell);
    std::size_t channel = static_cast<std::size_t>(rng.Between(0.0, 4.0));
    for (int k = 0; k < strikes; ++k) {
      const int velocity = static_cast<int>(std::lround(strength * std::pow(0.8, k)));
      performance.Note(static_cast<int>(channel), at, kStrikeLength, gm::kJingleBell, velocity);
      at += rng.Between(0.03, 0.045);
      channel = (channel + 1 + static_cast<std::size_t>(rng.Between(0.0, 2.0))) % kStrapPans.size();
    }
  }
  return Render(performance, soundFont);
}

// The tune on chimes, each note damped as the next is struck, the last one
// before the loop comes round.
TMix Chimes(const std::vector<TNote>& melody) {
  TMix mix;
  for (std::size_t k = 0; k < melody.size(); ++k) {
    const TNote& note = melody[k];
    const double next = k + 1 < melody.size() ? melody[k + 1].Start : kLoopSeconds - 0.3;
    Strike(mix, note.Start, NoteHz(note.Pitch + 12), 0.17, 0.1, kChime, next - note.Start);
  }
  return mix;
}

}  // namespace

TSong RenderJingleBells(const std::string& soundFont) {
  TRng rng(1857);
  const std::vector<TNote> melody = JingleBellsMelody();
  TSong song;
  song.Stems.push_back({"chimes", Chimes(melody)});
  song.Stems.push_back({"accompaniment", Accompaniment(soundFont)});
  song.Stems.push_back({"sleighbells", SleighBells(soundFont, rng)});
  // The chimes ring in more of the room than the rest: the tune, struck in
  // the middle, is heard from both sides.
  AddReverb(song.Stems[0].Mix, 0.3, 0.8);
  for (std::size_t s = 1; s < song.Stems.size(); ++s) AddReverb(song.Stems[s].Mix, 0.18, 0.8);
  song.LoopSeconds = kLoopSeconds;
  // No fade-out: only a few milliseconds at the very end, so the last
  // sample is silent and the restart cannot click.
  song.FadeOutSeconds = 0.03;
  return song;
}

}  // namespace songsynth
