#pragma once
// "Silent Night" (Franz Xaver Gruber, 1818) for a wordless four-part choir.
#include <string>
#include <vector>

#include "tools/songsynth/Score.h"
#include "tools/songsynth/Song.h"
#include "tools/songsynth/VoiceLeading.h"

namespace songsynth {

// Stems: soprano (the melody), alto, tenor, bass, sung from the samples of
// `soundFont`.
TSong RenderSilentNight(const std::string& soundFont);

// The melody's notes as sung, for measuring the song.
std::vector<TNote> SilentNightMelody();

// The four parts as written, soprano to bass, one beat to an eighth note.
TParts SilentNightScore();

}  // namespace songsynth
