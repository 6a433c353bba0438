#include "tools/songsynth/Choir.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/songsynth/Sampler.h"

namespace songsynth {
namespace {

using namespace pitch;

constexpr double kSecondsPerEighth = 0.45;
constexpr double kLeadIn = 0.2;
// The last line, "sleep in heavenly peace", slows down into its final chord.
constexpr double kLastLine = 60, kRitardando = 9, kRitardandoFactor = 1.4;
// The choir breathes together at the end of every two-bar phrase.
constexpr double kPhraseEighths = 12;
constexpr double kBreath = 0.2;
constexpr double kRepeatGap = 0.04;  // a new syllable on a repeated pitch

TTempo Tempo() {
  return TTempo(kLeadIn, kSecondsPerEighth)
      .SlowingDown(kLastLine - 2, kRitardando, kRitardandoFactor);
}

const std::vector<TScoreNote> kMelody{
    {G4, 1.5}, {A4, .5}, {G4, 1},   {E4, 3},                       // Silent night,
    {G4, 1.5}, {A4, .5}, {G4, 1},   {E4, 3},                       // holy night,
    {D5, 2},   {D5, 1},  {B4, 3},   {C5, 2},   {C5, 1},  {G4, 3},  // all is calm, all is bright
    {A4, 2},   {A4, 1},  {C5, 1.5}, {B4, .5},  {A4, 1},            // round yon virgin
    {G4, 1.5}, {A4, .5}, {G4, 1},   {E4, 3},                       // mother and child,
    {A4, 2},   {A4, 1},  {C5, 1.5}, {B4, .5},  {A4, 1},            // holy infant so
    {G4, 1.5}, {A4, .5}, {G4, 1},   {E4, 3},                       // tender and mild,
    {D5, 2},   {D5, 1},  {F5, 1.5}, {D5, .5},  {B4, 1},            // sleep in heavenly
    {C5, 3},   {E5, 3},                                            // peace,
    {C5, 1.5}, {G4, .5}, {E4, 1},   {G4, 1.5}, {F4, .5}, {D4, 1},  // sleep in heavenly
    {C4, 9}};                                                      // peace.

// Alto, tenor and bass, one chord to a dotted quarter; the last one is held
// for three. Written so that no two parts move in parallel fifths or
// octaves, nothing crosses the melody, and the closing dominant seventh
// resolves: its leading note rises, its seventh falls.
constexpr std::array<std::array<int, 3>, 23> kHarmony{{
    {E4, C4, C3}, {C4, G3, C3}, {E4, C4, C3}, {C4, G3, C3},  // I I I I
    {G4, D4, B2}, {G4, D4, G2}, {G4, E4, C3}, {E4, C4, C3},  // V6 V I I
    {F4, C4, F3}, {F4, C4, F3}, {E4, C4, C3}, {C4, G3, C3},  // IV IV I I
    {C4, F3, F2}, {C4, F3, F2}, {E4, G3, C3}, {C4, G3, C3},  // IV IV I I
    {G4, D4, B2}, {G4, D4, G2}, {G4, E4, C3}, {G4, C4, C3},  // V6 V7 I I
    {C4, G3, C3}, {B3, F3, G2}, {C4, E3, C3},                // I V7 I
}};

std::vector<TScoreNote> HarmonyPart(std::size_t voice) {
  std::vector<TScoreNote> part;
  for (const auto& chord : kHarmony) {
    if (!part.empty() && part.back().Pitch == chord[voice])
      part.back().Beats += 3;
    else
      part.push_back({chord[voice], 3});
  }
  part.back().Beats += 6;  // the held last chord
  return part;
}

// The choir takes a breath at each phrase end: a note that runs into one
// stops short of it, and one held across it is sung again after it.
std::vector<TNote> Breathe(const std::vector<TNote>& notes) {
  const TTempo tempo = Tempo();
  std::vector<TNote> sung;
  for (TNote note : notes) {
    for (double e = kPhraseEighths; e <= kLastLine; e += kPhraseEighths) {
      const double phraseEnd = tempo.Seconds(e);
      if (note.Start < phraseEnd - 1e-6 && note.Start + note.Length > phraseEnd - 1e-6) {
        const double rest = note.Start + note.Length - phraseEnd;
        sung.push_back({note.Pitch, note.Start, phraseEnd - kBreath - note.Start});
        note = {note.Pitch, phraseEnd, rest};
      }
    }
    if (note.Length > 1e-6) sung.push_back(note);
  }
  return sung;
}

// Each phrase grows towards its middle and eases off at its end; the two
// lines before the last swell, and the last line settles. The melody leads
// each phrase in: the other sections start it softer and join the arc over
// its first quarter.
double PhraseDb(double eighth, bool melody) {
  const double inPhrase = std::fmod(eighth, kPhraseEighths) / kPhraseEighths;
  const double following = melody ? 0.0 : -3.5 * (1.0 - Ramp(inPhrase, 0.4));
  const double arc = -4.0 * (1.0 - std::sin(kPi * inPhrase)) + following;
  const double swell = 1.5 * Ramp(eighth - 48, 6) - 1.5 * Ramp(eighth - 60, 12);
  return arc + swell;
}

// The eighth-note position of `seconds`, for shaping the dynamics by the
// score while the tempo slows.
double EighthAt(double seconds) {
  const TTempo tempo = Tempo();
  double low = 0.0, high = 200.0;
  for (int i = 0; i < 50; ++i) {
    const double middle = 0.5 * (low + high);
    (tempo.Seconds(middle) < seconds ? low : high) = middle;
  }
  return low;
}

enum class TRole { kMelody, kInner, kBass };

struct TSection {
  const char* Name;
  std::vector<TScoreNote> Score;
  TRole Role;
  double Pan;
  int Volume, Velocity;
};

// The melody's low notes, where a soprano's voice is thinnest, are sung
// out so they still carry over the chord, and so are its high notes, over
// the tenor an octave under them. The bass's lowest notes, which boom,
// are sung softer.
int Velocity(const TSection& section, int pitch) {
  switch (section.Role) {
    case TRole::kMelody:
      return std::min(
          127, section.Velocity + 6 * std::max(0, G4 - pitch) + 6 * std::clamp(pitch - C5, 0, 2));
    case TRole::kBass:
      return section.Velocity - 4 * std::max(0, C3 - pitch);
    case TRole::kInner:
      break;
  }
  return section.Velocity;
}

TMix Sing(const TSection& section, const std::string& soundFont) {
  TPerformance performance;
  // "Voice Oohs": a recorded choir whose fundamental carries the tone.
  performance.Channel(0, gm::kVoiceOohs, false, section.Pan, section.Volume);
  const std::vector<TNote> notes = Breathe(Timed(section.Score, Tempo(), /*tie=*/true));
  double end = 0.0;
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const TNote& note = notes[k];
    const bool repeated = k + 1 < notes.size() && notes[k + 1].Pitch == note.Pitch &&
                          notes[k + 1].Start - (note.Start + note.Length) < 1e-6;
    const double length = note.Length - (repeated ? kRepeatGap : 0.0);
    performance.Note(0, note.Start, length, note.Pitch, Velocity(section, note.Pitch));
    end = note.Start + note.Length;
  }
  // Expression follows the phrase, updated every 50 ms; GM's curve for
  // expression is 40 log10(value / 127) dB.
  for (double t = 0.0; t <= end; t += 0.05) {
    const double db = PhraseDb(EighthAt(t), section.Role == TRole::kMelody);
    performance.Expression(0, t, static_cast<int>(std::lround(127.0 * std::pow(10.0, db / 40.0))));
  }
  TMix mix = Render(performance, soundFont);
  AddReverb(mix, 0.3, 0.86);
  return mix;
}

}  // namespace

std::vector<TNote> SilentNightMelody() {
  return Timed(kMelody, Tempo());
}

TParts SilentNightScore() {
  return {kMelody, HarmonyPart(0), HarmonyPart(1), HarmonyPart(2)};
}

TSong RenderSilentNight(const std::string& soundFont) {
  const TParts score = SilentNightScore();
  // The melody stands in front; the other sections sing under it, close
  // enough to be heard as a choir.
  const std::array<TSection, 4> sections{{
      {"soprano", score[0], TRole::kMelody, 0.0, 110, 96},
      {"alto", score[1], TRole::kInner, -0.45, 100, 84},
      {"tenor", score[2], TRole::kInner, 0.45, 108, 84},
      {"bass", score[3], TRole::kBass, 0.0, 124, 92},
  }};
  TSong song;
  for (const TSection& section : sections)
    song.Stems.push_back({section.Name, Sing(section, soundFont)});
  return song;
}

}  // namespace songsynth
