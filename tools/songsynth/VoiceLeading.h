#pragma once
// The rules of four-part writing a choir director checks, run over the
// parts' note data: every pair of parts at every change of chord.
#include <string>
#include <vector>

#include "tools/songsynth/Score.h"

namespace songsynth {

// Parts from the highest to the lowest, each as written in the score.
using TParts = std::vector<std::vector<TScoreNote>>;

// The pitches of every part from one beat on, until any part moves.
struct TChordChange {
  double Beat;
  std::vector<int> Pitches;  // kRest where a part is silent
};
std::vector<TChordChange> ChordChanges(const TParts& parts);

// A rule over two parts, `upper` above `lower`, from one chord to the next.
struct TPairRule {
  const char* Name;
  bool (*Broken)(const TChordChange& before, const TChordChange& now, std::size_t upper,
                 std::size_t lower, bool last);
};
extern const std::vector<TPairRule> kPairRules;

struct TVoicingFault {
  std::string Rule;
  double Beat;
  std::size_t Upper, Lower;  // the parts; for the cadence, both 0
};

// Every pair rule over every pair of parts and every chord change, then the
// final cadence: a dominant chord resolving to the tonic of `tonic` (a
// pitch class), its leading note rising and its seventh falling by step.
std::vector<TVoicingFault> VoiceLeadingFaults(const TParts& parts, int tonic);

}  // namespace songsynth
