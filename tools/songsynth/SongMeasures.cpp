/*
 * Reads 16-bit PCM WAV files into float channels and measures them: the level of one tone or one
 * time span, a YIN-style pitch, the shape of the spectrum, stereo correlation, and the onsets of
 * bell shakes. The spectral measures share one path. PowerSpectrum sums FramePower over
 * 4096-sample frames that advance by 2048, and each frame is transformed in place by the radix-2
 * Fft. The band measures then map bins to hertz through BinHz. The onset measures first pass the
 * signal through HighPassed. Shakes and ShakeStarts then group the moments found by Rises, and
 * DownbeatAccentDb compares fixed 30 ms levels instead. Times are given in seconds and are turned
 * into sample indices by Frame, clamped to the signal.
 */
#include "tools/songsynth/SongMeasures.h"

#include <cmath>
#include <complex>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/songsynth/Dsp.h"
#include "tools/songsynth/Loudness.h"

namespace songsynth {
namespace {

// Reads `count` bytes from `at` as a little-endian unsigned number: the loop starts at the
// highest-addressed byte, so that byte ends up most significant. Bytes 0x01 0x02 give 0x0201 =
// 513. bytes.at throws std::out_of_range past the end.
std::uint32_t Little(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
  return value;
}

// Clamping to 1e-9 turns zero or negative input into -180 dB instead of -infinity, so Db(0.0)
// serves as the "nothing measured" value throughout.
double Db(double amplitude) {
  return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

// Negative times map to 0 and times past the end map to `size`, so every [first, last) range built
// from it stays inside the signal. The index is truncated toward zero.
std::size_t Frame(double seconds, std::size_t size) {
  return std::min(size, static_cast<std::size_t>(std::max(0.0, seconds) * kRate));
}

// In-place iterative radix-2 forward transform (exponent sign negative), unscaled. `a.size()` must
// be a power of two, which kSize is.
void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // Bit-reversal permutation: `j` is `i` with its bits reversed, advanced by adding one from the
  // top bit down with carry. Swapping only when i < j exchanges each pair once.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Butterfly stages of span 2, 4, … n; inside each block the twiddle `w` is multiplied by `step`
  // once per k.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2.0 * kPi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1.0;
      for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Frame length of every spectral measure here; bins lie kRate / 4096 apart.
constexpr std::size_t kSize = 4096;

double BinHz(std::size_t bin) {
  return static_cast<double>(bin) * kRate / kSize;
}

// The power spectrum of one Hann-windowed frame from `at`.
std::vector<double> FramePower(const std::vector<float>& mono, std::size_t at) {
  // Requires at + kSize <= mono.size(); both callers only pass frames that fit. The window divides
  // by kSize, not kSize - 1 (periodic Hann).
  std::vector<std::complex<double>> frame(kSize);
  for (std::size_t i = 0; i < kSize; ++i)
    frame[i] = mono[at + i] * (0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / kSize));
  Fft(frame);
  // Only bins below Nyquist are kept, since the upper half of a real signal's spectrum mirrors
  // them. std::norm gives the squared magnitude.
  std::vector<double> power(kSize / 2);
  for (std::size_t k = 0; k < kSize / 2; ++k) power[k] = std::norm(frame[k]);
  return power;
}

// The power spectrum averaged over the whole signal, frames half overlapping.
std::vector<double> PowerSpectrum(const std::vector<float>& mono) {
  std::vector<double> power(kSize / 2, 0.0);
  // Frames are summed, not averaged; callers only take ratios of these sums, which the frame count
  // does not change. A signal shorter than kSize gives all zeros, and samples after the last whole
  // frame are left out.
  for (std::size_t at = 0; at + kSize <= mono.size(); at += kSize / 2) {
    const std::vector<double> frame = FramePower(mono, at);
    for (std::size_t k = 0; k < power.size(); ++k) power[k] += frame[k];
  }
  return power;
}

}  // namespace

double TStereo::Seconds() const {
  return static_cast<double>(Left.size()) / kRate;
}

// Indexes Right by Left's length; ReadWav always pushes to both channels together.
std::vector<float> TStereo::Mono() const {
  std::vector<float> mono(Left.size());
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (Left[i] + Right[i]);
  return mono;
}

TStereo ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string and so fails the header check below.
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // 44 bytes is the size of the smallest RIFF/WAVE header with an fmt and a data chunk.
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    throw std::runtime_error("not a WAV file: " + path);
  std::size_t at = 12, data = 0, dataBytes = 0;
  int channels = 0;
  // Walks the chunks after the 12-byte RIFF header. Each chunk is a 4-byte id and a 4-byte size;
  // unknown chunks are skipped.
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = Little(bytes, at + 4, 4);
    if (id == "fmt ") {
      channels = static_cast<int>(Little(bytes, at + 10, 2));
      // Offsets into the fmt chunk: format tag at +8 (1 is PCM), channel count at +10, sample rate
      // at +12, bits per sample at +22.
      if (Little(bytes, at + 8, 2) != 1 || Little(bytes, at + 12, 4) != kRate ||
          Little(bytes, at + 22, 2) != 16)
        throw std::runtime_error("not 16-bit PCM at " + std::to_string(kRate) + " Hz: " + path);
    } else if (id == "data") {
      data = at + 8;
      // Clamped to the bytes present, so a file cut short reads up to its end.
      dataBytes = std::min(size, bytes.size() - data);
      break;
    }
    // Chunk bodies are padded to an even length, hence the extra byte when the size is odd.
    at += 8 + size + (size & 1);
  }
  // `data` doubles as the found flag: a data chunk's body can never start at offset 0.
  if (data == 0 || channels < 1 || channels > 2) throw std::runtime_error("no audio in " + path);
  TStereo wav;
  const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
  // Only whole frames are read; a trailing partial frame is dropped.
  for (std::size_t i = data; i + frameBytes <= data + dataBytes; i += frameBytes) {
    const auto sample = [&](std::size_t c) {
      // Dividing a signed 16-bit value by 32768 maps it into [-1, 1).
      return static_cast<float>(static_cast<std::int16_t>(Little(bytes, i + 2 * c, 2))) / 32768.0f;
    };
    wav.Left.push_back(sample(0));
    // For mono, channels - 1 is 0, so both channels get the same sample.
    wav.Right.push_back(sample(static_cast<std::size_t>(channels - 1)));
  }
  return wav;
}

// Correlates the window with a complex exponential at `hz` (one DFT bin at any frequency),
// weighted by a Hann window over the range's own length. Ranges of under two samples return -180
// dB, because n - 1 would be zero there.
double ToneDb(const std::vector<float>& mono, double from, double length, double hz) {
  const std::size_t first = Frame(from, mono.size()), last = Frame(from + length, mono.size());
  if (last <= first + 1) return Db(0.0);
  std::complex<double> sum = 0.0, window = 0.0;
  const double n = static_cast<double>(last - first);
  for (std::size_t i = first; i < last; ++i) {
    const double k = static_cast<double>(i - first);
    const double hann = 0.5 - 0.5 * std::cos(2.0 * kPi * k / (n - 1));
    sum += hann * static_cast<double>(mono[i]) *
           std::polar(1.0, -2.0 * kPi * hz * static_cast<double>(i) / kRate);
    window += hann;
  }
  // Dividing by the window sum and doubling makes a sine of amplitude A read A. A sine of
  // amplitude 0.5 gives 2 · 0.25·W / W = 0.5, or -6.02 dB. The phase term uses absolute sample
  // indices, which leaves the magnitude unchanged.
  return Db(2.0 * std::abs(sum) / std::abs(window));
}

double RmsDb(const std::vector<float>& mono, double from, double to) {
  const std::size_t first = Frame(from, mono.size()), last = Frame(to, mono.size());
  double sum = 0.0;
  for (std::size_t i = first; i < last; ++i) sum += static_cast<double>(mono[i]) * mono[i];
  // An empty or clamped-away range reads -180 dB.
  return last > first ? Db(std::sqrt(sum / static_cast<double>(last - first))) : Db(0.0);
}

double TrackedPitchHz(const std::vector<float>& mono, double from, double length) {
  constexpr double kThreshold = 0.25;
  const std::size_t first = Frame(from, mono.size());
  // Integer division: the lags searched are kRate/1200 to kRate/60 samples, and lag L reports
  // kRate/L Hz.
  const std::size_t shortest = kRate / 1200, longest = kRate / 60;
  const std::size_t window = Frame(length, mono.size());
  // The window plus the longest lag must lie inside the signal; otherwise no pitch is reported.
  if (first + window + longest + 1 >= mono.size()) return 0.0;
  std::vector<double> difference(longest + 2, 0.0);
  for (std::size_t lag = 1; lag <= longest + 1; ++lag)
    for (std::size_t i = first; i < first + window; ++i) {
      const double d = static_cast<double>(mono[i]) - mono[i + lag];
      difference[lag] += d * d;
    }
  // Cumulative mean normalised difference; the first dip under the
  // threshold, followed to its bottom, is the period.
  double running = 0.0;
  std::vector<double> normalised(longest + 2, 1.0);
  for (std::size_t lag = 1; lag <= longest + 1; ++lag) {
    running += difference[lag];
    // d'(lag) = d(lag) · lag / (d(1) + … + d(lag)). This normalisation keeps short lags from
    // winning just by having small differences.
    normalised[lag] = running > 0 ? difference[lag] * static_cast<double>(lag) / running : 1.0;
  }
  // The search starts at `shortest`, so periods above 1200 Hz are never returned. The inner loop
  // walks downhill to the local minimum. The result is a whole-sample period, so high pitches come
  // in coarse steps.
  for (std::size_t lag = shortest; lag <= longest; ++lag) {
    if (normalised[lag] >= kThreshold) continue;
    while (lag + 1 <= longest && normalised[lag + 1] < normalised[lag]) ++lag;
    return static_cast<double>(kRate) / static_cast<double>(lag);
  }
  return 0.0;
}

TBalance SpectralBalance(const std::vector<float>& mono) {
  const std::vector<double> power = PowerSpectrum(mono);
  double total = 0.0, weighted = 0.0;
  // Bin 0 (DC) is left out of both sums.
  for (std::size_t k = 1; k < power.size(); ++k) {
    total += power[k];
    weighted += power[k] * BinHz(k);
  }
  // A silent signal, or one shorter than a frame, gives a 0 Hz centroid and -180 dB presence.
  if (total <= 0.0) return {0.0, Db(0.0)};
  // Presence is a power ratio, hence 10·log10, floored at -180 dB.
  return {weighted / total, 10.0 * std::log10(std::max(BandShare(mono, 2000.0, 4000.0), 1e-18))};
}

double BandShare(const std::vector<float>& mono, double lowHz, double highHz) {
  const std::vector<double> power = PowerSpectrum(mono);
  double total = 0.0, band = 0.0;
  for (std::size_t k = 1; k < power.size(); ++k) {
    total += power[k];
    // Bands are half-open [lowHz, highHz); bin 0 is excluded from the total as well.
    if (BinHz(k) >= lowHz && BinHz(k) < highHz) band += power[k];
  }
  return total > 0.0 ? band / total : 0.0;
}

std::vector<TThirdOctave> ThirdOctaves(const std::vector<float>& mono, double lowHz,
                                       double highHz) {
  const std::vector<double> power = PowerSpectrum(mono);
  std::vector<TThirdOctave> bands;
  double loudest = 0.0;
  // k = -17 gives a centre of 1000·2^(-17/3) ≈ 19.7 Hz and k = 13 gives ≈ 20159 Hz: 31 bands in
  // all.
  for (int k = -17; k <= 13; ++k) {  // 20 Hz to 20 kHz
    const double centre = 1000.0 * std::pow(2.0, k / 3.0);
    double sum = 0.0;
    for (std::size_t bin = 1; bin < power.size(); ++bin)
      if (BinHz(bin) >= centre / std::pow(2.0, 1.0 / 6) &&
          BinHz(bin) < centre * std::pow(2.0, 1.0 / 6))
        sum += power[bin];
    // The reference is the loudest of all 31 bands, including those outside [lowHz, highHz], so
    // the returned levels stay comparable whatever range is asked for.
    loudest = std::max(loudest, sum);
    // The centre bounds are inclusive. Db holds the raw power sum until the loop below converts
    // it.
    if (centre >= lowHz && centre <= highHz) bands.push_back({centre, sum});
  }
  // The loudest band reads 0 dB and the others read negative, floored at -180 dB.
  for (TThirdOctave& band : bands) band.Db = 10.0 * std::log10(std::max(band.Db / loudest, 1e-18));
  return bands;
}

double SpectralFlatness(const std::vector<float>& mono, double lowHz, double highHz) {
  std::vector<std::vector<double>> frames;
  std::vector<double> energy;
  // Same frames as PowerSpectrum, but kept one by one, because flatness is averaged per frame
  // rather than taken from the summed spectrum.
  for (std::size_t at = 0; at + kSize <= mono.size(); at += kSize / 2) {
    frames.push_back(FramePower(mono, at));
    double sum = 0.0;
    for (double p : frames.back()) sum += p;
    energy.push_back(sum);
  }
  double loudest = 0.0;
  for (double e : energy) loudest = std::max(loudest, e);
  double flatness = 0.0;
  int counted = 0;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    // Frames more than 30 dB below the loudest are skipped, so silences and tails do not pull the
    // average.
    if (energy[f] < loudest * 1e-3) continue;
    double logSum = 0.0, sum = 0.0;
    int bins = 0;
    for (std::size_t k = 1; k < frames[f].size(); ++k) {
      if (BinHz(k) < lowHz || BinHz(k) >= highHz) continue;
      // The 1e-30 floor keeps the log finite for empty bins; such bins still pull the geometric
      // mean toward zero.
      logSum += std::log(std::max(frames[f][k], 1e-30));
      sum += frames[f][k];
      ++bins;
    }
    if (bins == 0 || sum <= 0.0) continue;
    flatness += std::exp(logSum / bins) / (sum / bins);
    ++counted;
  }
  // Returns 0 when no frame qualified, including a signal shorter than one frame.
  return counted ? flatness / counted : 0.0;
}

double StereoCorrelation(const TStereo& stereo) {
  double lr = 0.0, ll = 0.0, rr = 0.0;
  for (std::size_t i = 0; i < stereo.Left.size(); ++i) {
    lr += static_cast<double>(stereo.Left[i]) * stereo.Right[i];
    ll += static_cast<double>(stereo.Left[i]) * stereo.Left[i];
    rr += static_cast<double>(stereo.Right[i]) * stereo.Right[i];
  }
  // Zero-lag correlation without removing the means. R = -L gives -1. A silent channel gives 1.
  return ll > 0.0 && rr > 0.0 ? lr / std::sqrt(ll * rr) : 1.0;
}

double FundamentalLeadDb(const std::vector<float>& mono, double from, double length, double hz) {
  double strongest = -1e9;
  // Harmonics stop below 0.45·kRate. If none fits (hz ≥ 0.225·kRate), `strongest` stays -1e9 and
  // the result is about 1e9.
  for (int h = 2; h <= 8 && h * hz < 0.45 * kRate; ++h)
    strongest = std::max(strongest, ToneDb(mono, from, length, h * hz));
  return ToneDb(mono, from, length, hz) - strongest;
}

std::vector<float> HighPassed(const std::vector<float>& mono, double hz) {
  // Two one-pole high-passes in a row: 12 dB per octave under `hz`.
  const double a = std::exp(-2.0 * kPi * hz / kRate);
  std::vector<float> out(mono.size());
  double x1 = 0, y1 = 0, z1 = 0, w1 = 0;
  for (std::size_t i = 0; i < mono.size(); ++i) {
    const double y = a * (y1 + mono[i] - x1);
    x1 = mono[i];
    y1 = y;
    const double w = a * (w1 + y - z1);
    z1 = y;
    w1 = w;
    out[i] = static_cast<float>(w);
  }
  return out;
}

std::vector<double> Rises(const std::vector<float>& mono, double from, double to, double riseDb) {
  constexpr double kStep = 0.0025, kWindow = 0.005;
  std::vector<double> rises;
  double lowest = 1e9, highest = -1e9;
  bool armed = true;
  // 5 ms windows stepped by 2.5 ms; `from` is clamped at 0, and RmsDb clamps the window end. Each
  // reported time is the start of the window that crossed.
  for (double t = std::max(0.0, from); t + kWindow <= to; t += kStep) {
    const double level = RmsDb(mono, t, t + kWindow);
    // Hysteresis. While armed, the lowest level is tracked and a rise fires at lowest + riseDb.
    // Then the highest level is tracked until the envelope falls riseDb below it. With riseDb 6,
    // levels -40, -42, -35 fire at -35, since -35 ≥ -42 + 6.
    if (armed) {
      lowest = std::min(lowest, level);
      if (level >= lowest + riseDb) {
        rises.push_back(t);
        armed = false;
        highest = level;
      }
    } else {
      highest = std::max(highest, level);
      if (level <= highest - riseDb) {
        armed = true;
        lowest = level;
      }
    }
  }
  return rises;
}

std::vector<double> MelodyMarginsDb(const std::vector<float>& melody,
                                    const std::vector<float>& other,
                                    const std::vector<TNote>& notes) {
  // Both signals are K-weighted before measuring, so the margin compares loudness rather than raw
  // level.
  const std::vector<float> heardMelody = KWeighted(melody), heardOther = KWeighted(other);
  std::vector<double> margins;
  for (const TNote& note : notes) {
    // Only the middle half of each note counts, so attacks and releases do not sway the margin.
    const double from = note.Start + 0.25 * note.Length, to = note.Start + 0.75 * note.Length;
    margins.push_back(RmsDb(heardMelody, from, to) - RmsDb(heardOther, from, to));
  }
  return margins;
}

std::vector<TShake> Shakes(const std::vector<float>& bells, double spacing, double seconds) {
  // A strike rises 6 dB out of the ring of the one before; the window
  // closes before the next shake.
  const std::vector<float> high = HighPassed(bells, 2000);
  std::vector<TShake> shakes;
  // The 1e-9 slack keeps a grid point that lands on `seconds` from being lost to rounding as `t`
  // accumulates.
  for (double t = 0.0; t + spacing <= seconds + 1e-9; t += spacing) {
    // The window opens 4 ms early to catch a strike slightly ahead of the grid, and closes after
    // 220 ms or one spacing, whichever is shorter. Strikes counts every rise, the first included;
    // the span is 0 for fewer than two.
    const std::vector<double> rises = Rises(high, t - 0.004, t + std::min(0.22, spacing), 6.0);
    shakes.push_back(
        {t, static_cast<int>(rises.size()), rises.size() > 1 ? rises.back() - rises.front() : 0.0});
  }
  return shakes;
}

std::vector<double> ShakeStarts(const std::vector<float>& mono, double from, double to) {
  std::vector<double> starts;
  for (double rise : Rises(HighPassed(mono, 2000), from, to, 6.0))
    if (starts.empty() || rise - starts.back() > 0.2) starts.push_back(rise);
  return starts;
}

double DownbeatAccentDb(const std::vector<float>& bells, double spacing, double seconds,
                        int perBar) {
  const std::vector<float> high = HighPassed(bells, 2000);
  double downbeats = 0.0, others = 0.0;
  int downbeatCount = 0, otherCount = 0;
  int shake = 0;
  // Shake 0 is a downbeat, so with perBar = 8 shakes 0, 8, 16 … are compared against the rest.
  // perBar must not be 0.
  for (double t = 0.0; t + spacing <= seconds + 1e-9; t += spacing, ++shake) {
    const double level = RmsDb(high, t, t + 0.03);
    if (shake % perBar == 0)
      downbeats += level, ++downbeatCount;
    else
      others += level, ++otherCount;
  }
  // Averages dB values rather than powers. Returns 0 when either group is empty.
  return downbeatCount && otherCount ? downbeats / downbeatCount - others / otherCount : 0.0;
}

}  // namespace songsynth
