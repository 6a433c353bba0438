#pragma once
// Programme loudness as broadcast meters measure it (ITU-R BS.1770): the
// K-weighted mean square of 400 ms blocks, gated at -70 LUFS and at 10 LU
// under the ungated mean.
#include <vector>

namespace songsynth {

// The signal as a loudness meter hears it: the head's high shelf and a low
// cut (K-weighting), so that levels of parts can be compared as heard.
std::vector<float> KWeighted(const std::vector<float>& samples);

// Integrated loudness of a stereo signal at kRate, in LUFS; -70 for silence.
double IntegratedLoudness(const std::vector<float>& left, const std::vector<float>& right);

}  // namespace songsynth

namespace songsynth {

// The highest level of the signal between its samples as well as at them
// (four times oversampled), as a linear amplitude: 1 is full scale.
double TruePeak(const std::vector<float>& samples);

}  // namespace songsynth
