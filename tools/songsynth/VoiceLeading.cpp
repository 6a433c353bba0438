/*
 * Checks four-part writing in a score. ChordChanges turns the parts into the sequence of distinct
 * chords, each holding every part's pitch at one onset, or kRest. VoiceLeadingFaults runs each
 * rule in kPairRules over every pair of parts at every change, with the upper index always the
 * smaller. It then checks the last two changes as a final cadence. Rules are plain function
 * pointers with one shared signature, so a new rule is a function plus an entry in kPairRules.
 * Parts run from the top down: index 0 is the melody and the last index is the bass.
 */
#include "tools/songsynth/VoiceLeading.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace songsynth {
namespace {

int At(const TChordChange& chord, std::size_t part) {
  return chord.Pitches[part];
}

bool Sounding(const TChordChange& chord, std::size_t a, std::size_t b) {
  return At(chord, a) != kRest && At(chord, b) != kRest;
}

int Interval(const TChordChange& chord, std::size_t upper, std::size_t lower) {
  return At(chord, upper) - At(chord, lower);
}

// Keeps negative pitches in 0–11, e.g. -1 → 11.
int PitchClass(int pitch) {
  return ((pitch % 12) + 12) % 12;
}

bool Perfect(int interval, int pitchClass) {
  // Interval size mod 12, so compound intervals count: 19 semitones matches 7, and class 0 matches
  // unisons and octaves alike.
  return PitchClass(std::abs(interval)) == pitchClass;
}

// Two parts that both move and keep the same perfect interval (a fifth, or
// an octave or unison), in the same or in contrary direction.
bool Consecutive(const TChordChange& before, const TChordChange& now, std::size_t upper,
                 std::size_t lower, int pitchClass) {
  if (!Sounding(before, upper, lower) || !Sounding(now, upper, lower)) return false;
  // Both parts must move; holding a perfect interval while one part moves or neither moves is
  // allowed.
  const bool bothMove = At(before, upper) != At(now, upper) && At(before, lower) != At(now, lower);
  return bothMove && Perfect(Interval(before, upper, lower), pitchClass) &&
         Perfect(Interval(now, upper, lower), pitchClass);
}

bool ParallelFifths(const TChordChange& before, const TChordChange& now, std::size_t upper,
                    std::size_t lower, bool) {
  return Consecutive(before, now, upper, lower, 7);
}

bool ParallelOctaves(const TChordChange& before, const TChordChange& now, std::size_t upper,
                     std::size_t lower, bool) {
  return Consecutive(before, now, upper, lower, 0);
}

bool Crossing(const TChordChange&, const TChordChange& now, std::size_t upper, std::size_t lower,
              bool) {
  // Only the current chord matters; two parts on the same pitch are not a crossing.
  return Sounding(now, upper, lower) && At(now, upper) < At(now, lower);
}

// The melody and the part under it share a note only on the last chord,
// where the melody's low close leaves that part nowhere else to resolve.
bool TopUnison(const TChordChange&, const TChordChange& now, std::size_t upper, std::size_t lower,
               bool last) {
  // Only the top two parts are checked, and the last chord is exempt.
  return upper == 0 && lower == 1 && !last && Sounding(now, upper, lower) &&
         At(now, upper) == At(now, lower);
}

}  // namespace

// Also sets the order in which faults of one pair at one chord are reported.
const std::vector<TPairRule> kPairRules{
    {"parallel fifths", ParallelFifths},
    {"parallel octaves or unisons", ParallelOctaves},
    {"crossing", Crossing},
    {"unison of the top two parts", TopUnison},
};

std::vector<TChordChange> ChordChanges(const TParts& parts) {
  std::set<double> beats;
  for (const auto& part : parts) {
    double beat = 0.0;
    for (const TScoreNote& note : part) {
      // A std::set sorts the onsets of every part and merges duplicates; exact double equality is
      // what merges them.
      beats.insert(beat);
      beat += note.Beats;
    }
  }
  std::vector<TChordChange> changes;
  for (double beat : beats) {
    TChordChange chord{beat, {}};
    for (const auto& part : parts) {
      double start = 0.0;
      int pitch = kRest;
      for (const TScoreNote& note : part) {
        // A beat past a part's last note leaves that part at kRest.
        if (beat >= start && beat < start + note.Beats) pitch = note.Pitch;
        start += note.Beats;
      }
      chord.Pitches.push_back(pitch);
    }
    // An onset that changes no pitch, such as a repeated note over held parts, adds no change.
    if (changes.empty() || changes.back().Pitches != chord.Pitches) changes.push_back(chord);
  }
  return changes;
}

std::vector<TVoicingFault> VoiceLeadingFaults(const TParts& parts, int tonic) {
  const std::vector<TChordChange> changes = ChordChanges(parts);
  std::vector<TVoicingFault> faults;
  for (std::size_t k = 0; k < changes.size(); ++k) {
    // The first change is compared with itself. Nothing moves there, so the parallel rules cannot
    // fire, but crossing and unison still can.
    const TChordChange& before = changes[k > 0 ? k - 1 : 0];
    const bool last = k + 1 == changes.size();
    for (std::size_t upper = 0; upper < parts.size(); ++upper)
      for (std::size_t lower = upper + 1; lower < parts.size(); ++lower)
        for (const TPairRule& rule : kPairRules)
          if (rule.Broken(before, changes[k], upper, lower, last))
            faults.push_back({rule.Name, changes[k].Beat, upper, lower});
  }
  // A cadence needs two changes; this also covers empty parts.
  if (changes.size() < 2) return faults;
  const TChordChange& dominant = changes[changes.size() - 2];
  const TChordChange& tonicChord = changes.back();
  const auto fault = [&](const char* rule) { faults.push_back({rule, tonicChord.Beat, 0, 0}); };
  // Pitch classes relative to the tonic: leading note +11 and seventh +5. For tonic 0 they are 11
  // and 5, with the dominant at 7.
  const int leadingNote = PitchClass(tonic + 11), seventh = PitchClass(tonic + 5);
  const std::size_t bass = parts.size() - 1;
  if (PitchClass(At(dominant, bass)) != PitchClass(tonic + 7) ||
      PitchClass(At(tonicChord, bass)) != tonic)
    fault("cadence: the bass goes from the dominant to the tonic");
  // Compared directly with `tonic`, so `tonic` must already be in 0–11.
  if (PitchClass(At(tonicChord, 0)) != tonic) fault("cadence: the melody ends on the tonic");
  for (std::size_t part = 0; part < parts.size(); ++part) {
    const int from = At(dominant, part), to = At(tonicChord, part);
    if (from == kRest || to == kRest) continue;
    // The leading note must rise by exactly one semitone; the bass is exempt.
    if (part != bass && PitchClass(from) == leadingNote && to - from != 1)
      fault("cadence: the leading note rises to the tonic");
    // The seventh must fall by one or two semitones, in any part.
    if (PitchClass(from) == seventh && from - to != 1 && from - to != 2)
      fault("cadence: the seventh falls by step");
    const int pc = PitchClass(to);
    // Major triad only: tonic, +4, +7. This check can add the same message once for each part.
    if (pc != tonic && pc != PitchClass(tonic + 4) && pc != PitchClass(tonic + 7))
      fault("cadence: the last chord is the tonic triad");
  }
  return faults;
}

}  // namespace songsynth
