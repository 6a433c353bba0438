/*
 * Provides the signal-processing pieces the songs are built from: pitch-to-frequency conversion, a
 * growing stereo buffer with constant-power panning, a seeded random source, a raised-cosine ramp,
 * two second-order filters and a comb-and-all-pass room reverb. Each filter and reverb unit keeps
 * its own delay state, so one instance must process one signal in order, sample by sample.
 * AddReverb builds a fresh set of combs and all-passes for each side on every call, so no reverb
 * state carries from one call to the next.
 */
#include "tools/songsynth/Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace songsynth {

// MIDI 69 is 440 Hz, and each semitone multiplies the frequency by the twelfth root of two: 60
// gives about 261.63 Hz and 81 gives 880 Hz.
double NoteHz(double midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

void TMix::Add(std::size_t at, double value, double pan) {
  if (at >= Left.size()) {
    // Grows one second past `at`, so a run of adds does not resize on every frame; both sides are
    // always resized together, so Left.size() stands for both.
    Left.resize(at + kRate, 0.0f);
    Right.resize(at + kRate, 0.0f);
  }
  // Pan -1 gives angle 0 (all left), 0 gives pi/4 (both sides at about 0.707, the same total
  // power) and +1 gives pi/2 (all right).
  const double angle = (pan + 1.0) * kPi / 4.0;
  Left[at] += static_cast<float>(value * std::cos(angle));
  Right[at] += static_cast<float>(value * std::sin(angle));
}

double TRng::Uniform() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  // The top 53 bits of the scrambled product, scaled by 2^-53, give a double in [0, 1).
  return static_cast<double>((state_ * 0x2545F4914F6CDD1DULL) >> 11) * 0x1.0p-53;
}

double Ramp(double t, double length) {
  if (t <= 0.0) return 0.0;
  if (t >= length) return 1.0;
  // At t = length/2 this gives 0.5, and the slope is zero at both ends.
  return 0.5 - 0.5 * std::cos(kPi * t / length);
}

TBandPass::TBandPass(double hz, double bandwidthHz) {
  const double w = 2.0 * kPi * hz / kRate;
  const double alpha = std::sin(w) * bandwidthHz / (2.0 * hz);  // sin(w) / 2Q
  const double a0 = 1.0 + alpha;
  // With Q = hz / bandwidthHz there is no x1 term (b1 is zero), so Step leaves it out.
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2.0 * std::cos(w) / a0;
  a2_ = (1.0 - alpha) / a0;
}

double TBandPass::Step(double x) {
  const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

TResonator::TResonator(double hz, double bandwidthHz) {
  c_ = -std::exp(-2.0 * kPi * bandwidthHz / kRate);
  b_ = 2.0 * std::exp(-kPi * bandwidthHz / kRate) * std::cos(2.0 * kPi * hz / kRate);
  // Setting a = 1 - b - c makes the gain exactly 1 at 0 Hz, because the steady state is y = a x /
  // (1 - b - c).
  a_ = 1.0 - b_ - c_;
}

double TResonator::Step(double x) {
  const double y = a_ * x + b_ * y1_ + c_ * y2_;
  y2_ = y1_;
  y1_ = y;
  return y;
}

namespace {

class TComb {
 public:
  TComb(std::size_t length, double feedback, double damping)
      : line_(length, 0.0), feedback_(feedback), damping_(damping) {}
  double Step(double x) {
    // The output is the sample written `length` frames ago. The one-pole low-pass on it removes
    // more treble on each trip round the loop, and `feedback_` sets how long the ring lasts.
    const double out = line_[at_];
    low_ = out * (1.0 - damping_) + low_ * damping_;
    line_[at_] = x + low_ * feedback_;
    at_ = (at_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<double> line_;
  double feedback_, damping_, low_ = 0.0;
  std::size_t at_ = 0;
};

class TAllPass {
 public:
  explicit TAllPass(std::size_t length) : line_(length, 0.0) {}
  double Step(double x) {
    const double delayed = line_[at_];
    line_[at_] = x + delayed * 0.5;
    at_ = (at_ + 1) % line_.size();
    // Feeds the delayed sample back at half gain and outputs it minus the input, which smears the
    // comb echoes together.
    return delayed - x;
  }

 private:
  std::vector<double> line_;
  std::size_t at_ = 0;
};

// Delay lengths of the room in frames at 44100 Hz, scaled to kRate.
constexpr std::array<std::size_t, 8> kCombLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllPassLengths{556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;

std::size_t AtOurRate(std::size_t frames) {
  // Integer scaling rounds down: 1116 frames becomes 1214 at 48000 Hz, and 1116 plus the 23-frame
  // spread becomes 1239.
  return frames * kRate / 44100;
}

std::vector<float> Reverberate(const std::vector<float>& in, const std::vector<float>& other,
                               std::size_t spread, double roomSize) {
  std::vector<TComb> combs;
  for (std::size_t length : kCombLengths)
    combs.emplace_back(AtOurRate(length + spread), roomSize, 0.25);
  std::vector<TAllPass> allPasses;
  for (std::size_t length : kAllPassLengths) allPasses.emplace_back(AtOurRate(length + spread));
  std::vector<float> out(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    // Both sides are averaged into one input and scaled by 0.05. That input goes to the eight
    // combs in parallel, and their sum passes through the four all-passes in series.
    const double x = 0.5 * (in[i] + other[i]) * 0.05;
    double y = 0.0;
    for (TComb& comb : combs) y += comb.Step(x);
    for (TAllPass& allPass : allPasses) y = allPass.Step(y);
    out[i] = static_cast<float>(y);
  }
  return out;
}

}  // namespace

void AddReverb(TMix& mix, double wet, double roomSize) {
  // Room for the tail to ring out.
  const std::size_t tail = 3 * kRate;
  // Both buffers grow by the same tail, so the reverb reads matching lengths.
  mix.Left.resize(mix.Frames() + tail, 0.0f);
  mix.Right.resize(mix.Frames() + tail, 0.0f);
  // Both sides are computed from the dry arrays before any frame is overwritten. The right side's
  // delay lines are 23 frames longer, so its tail differs from the left.
  const std::vector<float> left = Reverberate(mix.Left, mix.Right, 0, roomSize);
  const std::vector<float> right = Reverberate(mix.Left, mix.Right, kStereoSpread, roomSize);
  for (std::size_t i = 0; i < mix.Frames(); ++i) {
    // A crossfade: wet 0.3 keeps 70% of the dry signal and adds 30% of the room.
    mix.Left[i] = static_cast<float>((1.0 - wet) * mix.Left[i] + wet * left[i]);
    mix.Right[i] = static_cast<float>((1.0 - wet) * mix.Right[i] + wet * right[i]);
  }
}

}  // namespace songsynth
