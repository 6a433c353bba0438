#include "tools/songsynth/Score.h"

#include <algorithm>

namespace songsynth {

TTempo& TTempo::SlowingDown(double from, double over, double factor) {
  slowFrom_ = from;
  slowOver_ = over;
  slowFactor_ = factor;
  return *this;
}

double TTempo::Seconds(double beat) const {
  // The beat's length grows linearly over the slowing: its integral is the
  // steady part plus a quadratic while slowing and a linear part after.
  const double slowing = std::clamp(beat - slowFrom_, 0.0, slowOver_);
  const double slowed = std::max(0.0, beat - slowFrom_ - slowOver_);
  const double extra = (slowFactor_ - 1.0) * (slowing * slowing / (2.0 * slowOver_) + slowed);
  return start_ + secondsPerBeat_ * (beat + extra);
}

std::vector<TNote> Timed(const std::vector<TScoreNote>& notes, const TTempo& tempo, bool tie) {
  std::vector<TNote> timed;
  double beat = 0.0;
  bool follows = false;  // the previous score note was sounded, not a rest
  for (const TScoreNote& note : notes) {
    const double start = tempo.Seconds(beat), end = tempo.Seconds(beat + note.Beats);
    if (note.Pitch != kRest) {
      if (tie && follows && timed.back().Pitch == note.Pitch) {
        timed.back().Length = end - timed.back().Start;
      } else {
        timed.push_back({note.Pitch, start, end - start});
      }
    }
    follows = note.Pitch != kRest;
    beat += note.Beats;
  }
  return timed;
}

}  // namespace songsynth
