/*
 * Measures the loudness and true peak of rendered audio. KWeighted runs each sample through a high
 * shelf and then a high-pass, both second-order sections at kRate. IntegratedLoudness squares the
 * weighted signals, averages them over overlapping blocks and gates those blocks twice before
 * converting the mean to LUFS. TruePeak does not use the weighting: it interpolates three points
 * between each pair of samples and keeps the largest magnitude it finds.
 */
#include "tools/songsynth/Loudness.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/songsynth/Dsp.h"

namespace songsynth {
namespace {

// This is both the absolute gate and the floor of every result. Lufs reports silence one unit
// below it, so an all-zero block fails the strict gate test.
constexpr double kSilence = -70.0;

class TBiquad {
 public:
  TBiquad(double b0, double b1, double b2, double a0, double a1, double a2)
      : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}
  double Step(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The head's acoustic effect: a +4 dB shelf above about 1.7 kHz.
TBiquad HeadShelf() {
  const double a = std::pow(10.0, 3.99984385397 / 40.0);
  const double w = 2.0 * kPi * 1681.9744509555319 / kRate;
  const double alpha = std::sin(w) / (2.0 * 0.7071752369554193);
  const double c = std::cos(w), s = 2.0 * std::sqrt(a) * alpha;
  // These are standard second-order high-shelf coefficients, where `a` is the square root of the
  // linear boost because it uses dB/40 rather than dB/20.
  return {a * ((a + 1) + (a - 1) * c + s), -2 * a * ((a - 1) + (a + 1) * c),
          a * ((a + 1) + (a - 1) * c - s), (a + 1) - (a - 1) * c + s,
          2 * ((a - 1) - (a + 1) * c),     (a + 1) - (a - 1) * c - s};
}

// The revised low-frequency B curve: a high-pass at about 38 Hz.
TBiquad LowCut() {
  const double w = 2.0 * kPi * 38.13547087613982 / kRate;
  const double alpha = std::sin(w) / (2.0 * 0.5003270373253953);
  const double c = std::cos(w);
  // A high-pass in the same form: zero gain at 0 Hz and unity well above the corner.
  return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

std::vector<double> KWeightedSquares(const std::vector<float>& samples) {
  const std::vector<float> weighted = KWeighted(samples);
  std::vector<double> squares(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    squares[i] = static_cast<double>(weighted[i]) * weighted[i];
  return squares;
}

double Lufs(double meanSquare) {
  // -0.691 is the fixed offset of the loudness scale. A zero mean square gives -71 instead of
  // minus infinity.
  return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : kSilence - 1;
}

}  // namespace

std::vector<float> KWeighted(const std::vector<float>& samples) {
  TBiquad shelf = HeadShelf();
  TBiquad lowCut = LowCut();
  std::vector<float> weighted(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    weighted[i] = static_cast<float>(lowCut.Step(shelf.Step(samples[i])));
  return weighted;
}

double IntegratedLoudness(const std::vector<float>& left, const std::vector<float>& right) {
  const std::vector<double> l = KWeightedSquares(left);
  const std::vector<double> r = KWeightedSquares(right);
  // Blocks of 400 ms are 19200 frames, stepped by 4800 frames, so each block overlaps the next by
  // 75%.
  const std::size_t block = kRate * 4 / 10, hop = block / 4;
  std::vector<double> blocks;
  // A signal shorter than one block gives no blocks; gatedMean then returns 0 and the result is
  // -70.
  for (std::size_t at = 0; at + block <= std::min(l.size(), r.size()); at += hop) {
    double sum = 0.0;
    // Left and right mean squares are added with equal weight.
    for (std::size_t i = at; i < at + block; ++i) sum += l[i] + r[i];
    blocks.push_back(sum / block);
  }
  auto gatedMean = [&](double gate) {
    double sum = 0.0;
    int count = 0;
    for (double z : blocks)
      if (Lufs(z) > gate) sum += z, ++count;
    return count ? sum / count : 0.0;
  };
  // The first pass takes the mean of the blocks above -70 LUFS, converts it to LUFS and lowers it
  // by 10 LU. For example, a mean of -20 LUFS means the second pass keeps only blocks above -30.
  const double relativeGate = Lufs(gatedMean(kSilence)) - 10.0;
  // The second pass uses whichever gate is higher, relative or absolute, and the result never goes
  // below -70.
  return std::max(kSilence, Lufs(gatedMean(std::max(kSilence, relativeGate))));
}

}  // namespace songsynth

namespace songsynth {

double TruePeak(const std::vector<float>& samples) {
  // Four times oversampled with a Hann-windowed sinc of 48 taps per phase:
  // the peaks between the samples that a converter would reconstruct.
  constexpr int kFactor = 4, kTaps = 48;
  std::array<std::array<double, kTaps>, kFactor> phases{};
  for (int p = 0; p < kFactor; ++p)
    for (int k = 0; k < kTaps; ++k) {
      // x is the distance from the tap's sample to the point p/4 after sample i. So phases 1 to 3
      // estimate the signal a quarter, a half and three quarters of the way to the next sample.
      const double x = (k - kTaps / 2 + 1) - static_cast<double>(p) / kFactor;
      // A Hann window spanning ±24 samples tapers the cut-off sinc to zero at its ends.
      const double window = 0.5 + 0.5 * std::cos(kPi * x / (kTaps / 2));
      phases[p][k] = (x == 0.0 ? 1.0 : std::sin(kPi * x) / (kPi * x)) * window;
    }
  double peak = 0.0;
  const long count = static_cast<long>(samples.size());
  for (long i = 0; i < count; ++i) {
    // Phase 0 is the sample itself, which is why the inner loop starts at p = 1.
    peak = std::max(peak, static_cast<double>(std::abs(samples[i])));
    for (int p = 1; p < kFactor; ++p) {
      double sum = 0.0;
      for (int k = 0; k < kTaps; ++k) {
        const long at = i + k - kTaps / 2 + 1;
        // Samples beyond either end count as zero.
        if (at >= 0 && at < count) sum += phases[p][k] * samples[at];
      }
      peak = std::max(peak, std::abs(sum));
    }
  }
  return peak;
}

}  // namespace songsynth
