#pragma once
// "Jingle Bells" (James Lord Pierpont, 1857), its refrain on chimes over
// bass bells, chords and sleigh bells.
#include <string>
#include <vector>

#include "tools/songsynth/Score.h"
#include "tools/songsynth/Song.h"

namespace songsynth {

inline constexpr double kBellsSecondsPerBeat = 60.0 / 116.0;

// Stems: chimes (the tune, synthesised), accompaniment and sleighbells
// (played on the samples of `soundFont`).
TSong RenderJingleBells(const std::string& soundFont);

// The tune's notes as struck, one octave under the chimes' pitch.
std::vector<TNote> JingleBellsMelody();

}  // namespace songsynth
