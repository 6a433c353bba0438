#pragma once
// Measurements for reviewing the songs: levels at a pitch, spectral balance,
// and the note-by-note figures of the tests and of songmeasure.
#include <string>
#include <vector>

#include "tools/songsynth/Score.h"

namespace songsynth {

struct TStereo {
  std::vector<float> Left, Right;
  double Seconds() const;
  std::vector<float> Mono() const;
};

// 16-bit PCM WAV at kRate; throws std::runtime_error on anything else.
TStereo ReadWav(const std::string& path);

// Level in dB of the sine at `hz` within [from, from + length) seconds,
// Hann-windowed; a full-scale sine reads 0 dB.
double ToneDb(const std::vector<float>& mono, double from, double length, double hz);

// RMS level in dB within [from, to) seconds.
double RmsDb(const std::vector<float>& mono, double from, double to);

// The pitch a YIN tracker hears within [from, from + length) seconds, in
// Hz between 60 and 1200; 0 if nothing periodic is found.
double TrackedPitchHz(const std::vector<float>& mono, double from, double length);

struct TBalance {
  double CentroidHz;  // power-weighted mean frequency
  double PresenceDb;  // power between 2 and 4 kHz against the whole
};
TBalance SpectralBalance(const std::vector<float>& mono);

// The share of the power between `lowHz` and `highHz`, 0 to 1.
double BandShare(const std::vector<float>& mono, double lowHz, double highHz);

// Levels in dB of the third-octave bands (centres 1000 * 2^(k/3) Hz)
// between `lowHz` and `highHz`, against the loudest third-octave band of
// the whole spectrum.
struct TThirdOctave {
  double CentreHz, Db;
};
std::vector<TThirdOctave> ThirdOctaves(const std::vector<float>& mono, double lowHz, double highHz);

// Spectral flatness between `lowHz` and `highHz` (geometric over arithmetic
// mean of the power), averaged over the 4096-sample frames within 30 dB of
// the loudest: 1 for white noise, near 0 for a few steady partials.
double SpectralFlatness(const std::vector<float>& mono, double lowHz, double highHz);

// Correlation of the left and right channels, -1 to 1; 1 is mono.
double StereoCorrelation(const TStereo& stereo);

// The fundamental at `hz` against the strongest of its harmonics 2 to 8,
// in dB, within [from, from + length) seconds: 0 when the fundamental is
// the strongest.
double FundamentalLeadDb(const std::vector<float>& mono, double from, double length, double hz);

// The signal with what lies under `hz` taken away (a two-pole high-pass).
std::vector<float> HighPassed(const std::vector<float>& mono, double hz);

// The moments within [from, to) seconds where the 5 ms envelope rises by
// `riseDb` over its lowest since it last fell by as much from a peak: each
// strike, and each re-excitation of a rattle.
std::vector<double> Rises(const std::vector<float>& mono, double from, double to, double riseDb);

// How far `melody` stands over `other` on each note, in dB of their
// loudness-weighted levels over the middle half of the note.
std::vector<double> MelodyMarginsDb(const std::vector<float>& melody,
                                    const std::vector<float>& other,
                                    const std::vector<TNote>& notes);

// A shake of sleigh bells as heard from their part: how often the bells
// are struck again within it and from its first strike to its last.
struct TShake {
  double At;
  int Strikes;
  double SpanSeconds;
};
// One shake every `spacing` seconds from 0 to `seconds`.
std::vector<TShake> Shakes(const std::vector<float>& bells, double spacing, double seconds);

// Where shakes begin within [from, to) seconds of a mix: the first rise of
// the band over 2 kHz after a fifth of a second without one.
std::vector<double> ShakeStarts(const std::vector<float>& mono, double from, double to);

// How much louder the first 30 ms of the shakes on beat one of each bar
// (every `perBar`th shake) are than those of the others, in dB.
double DownbeatAccentDb(const std::vector<float>& bells, double spacing, double seconds,
                        int perBar);

}  // namespace songsynth
