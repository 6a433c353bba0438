// Prints the figures a review of the songs looks at, from the files that
// songsynth wrote into a folder (and their stems, if exported there):
//   songmeasure <folder> [bells tune offset in seconds]
// The offset moves the bells tune's note times, for measuring a rendering
// whose intro was longer or shorter than this program's.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "tools/songsynth/Bells.h"
#include "tools/songsynth/Choir.h"
#include "tools/songsynth/Loudness.h"
#include "tools/songsynth/SongMeasures.h"
#include "tools/songsynth/VoiceLeading.h"

namespace {

using namespace songsynth;

// Opening the file for reading stands in for an existence check.
bool Exists(const std::string& path) {
  return std::ifstream(path).good();
}

double Lufs(const TStereo& wav) {
  return IntegratedLoudness(wav.Left, wav.Right);
}

double Lufs(const std::string& path) {
  return Lufs(ReadWav(path));
}

// A power ratio in dB, floored at -180 dB for a zero share.
double Decibels(double ratio) {
  return 10.0 * std::log10(std::max(ratio, 1e-18));
}

void Overall(const std::string& path) {
  const TStereo wav = ReadWav(path);
  const std::vector<float> mono = wav.Mono();
  // The larger of the two channels' true peaks, converted below with 20·log10 as a linear
  // amplitude.
  const double truePeak = std::max(TruePeak(wav.Left), TruePeak(wav.Right));
  const TBalance balance = SpectralBalance(mono);
  std::printf("%s: %.2f s, %.1f LUFS, true peak %.2f dBTP, centroid %.0f Hz, 2-4 kHz %.1f dB\n",
              path.c_str(), wav.Seconds(), Lufs(wav), 20 * std::log10(truePeak), balance.CentroidHz,
              balance.PresenceDb);
  std::printf(
      "  energy under 150 Hz %.1f %%, 150-500 Hz %.1f %%, 500-2000 Hz %.1f %%; 4-8 kHz %.1f dB of "
      "the whole\n",
      100 * BandShare(mono, 0, 150), 100 * BandShare(mono, 150, 500),
      100 * BandShare(mono, 500, 2000), Decibels(BandShare(mono, 4000, 8000)));
  // Starting at 0 means only bands below the loudest can be chosen; if none is, 0 Hz is printed.
  double weakest = 0.0, weakestHz = 0.0;
  for (const TThirdOctave& band : ThirdOctaves(mono, 200, 4000))
    if (band.Db < weakest) weakest = band.Db, weakestHz = band.CentreHz;
  std::printf(
      "  weakest third octave 200 Hz-4 kHz: %.0f Hz at %.1f dB under the loudest; L/R "
      "correlation %.3f; flatness 2-16 kHz %.3f\n",
      weakestHz, -weakest, StereoCorrelation(wav), SpectralFlatness(mono, 2000, 16000));
  // dBFS of the louder channel at one sample, floored at -120 dB. The first and last samples show
  // whether the loop's ends were faded.
  const auto sample = [&](std::size_t i) {
    return 20 * std::log10(std::max({std::abs(wav.Left[i]), std::abs(wav.Right[i]), 1e-6f}));
  };
  std::printf("  first and last samples: %.0f and %.0f dBFS\n", sample(0),
              sample(wav.Left.size() - 1));
}

double Slice(const TStereo& wav, double from, double to) {
  const auto at = [&](double t) {
    // Times past the end clamp to the end, so a slice that runs over is measured only up to the
    // end.
    return static_cast<long>(std::min<double>(t * kRate, static_cast<double>(wav.Left.size())));
  };
  return IntegratedLoudness({wav.Left.begin() + at(from), wav.Left.begin() + at(to)},
                            {wav.Right.begin() + at(from), wav.Right.begin() + at(to)});
}

// Where each of the choir's phrases (two bars, twelve eighths) begins, as
// indices into the melody.
std::vector<std::size_t> PhraseStarts() {
  std::vector<std::size_t> starts;
  double beat = 0.0;
  const TParts score = SilentNightScore();
  // A phrase starts wherever the running beat count is an exact multiple of 12. The exact
  // comparison relies on the durations summing without rounding, as halves do.
  for (std::size_t k = 0; k < score[0].size(); ++k) {
    if (std::fmod(beat, 12.0) == 0.0) starts.push_back(k);
    beat += score[0][k].Beats;
  }
  return starts;
}

void ChoirSections(const std::string& stem, const std::vector<TNote>& melody) {
  const TStereo sopranoStereo = ReadWav(stem + "-soprano.wav");
  const std::vector<float> soprano = sopranoStereo.Mono();
  const double sopranoLufs = Lufs(sopranoStereo);
  std::printf("sections: soprano %.1f LUFS", sopranoLufs);
  for (const char* name : {"alto", "tenor", "bass"}) {
    const TStereo section = ReadWav(stem + "-" + name + ".wav");
    const std::vector<double> margins = MelodyMarginsDb(soprano, section.Mono(), melody);
    // Per section: how many LU it sits under the soprano, the worst per-note margin of the melody
    // over it, and how many notes fall under 2 dB.
    std::printf("; %s %.1f LU under, melody over it per note worst %.1f dB (%ld under 2 dB)", name,
                sopranoLufs - Lufs(section), *std::min_element(margins.begin(), margins.end()),
                std::count_if(margins.begin(), margins.end(), [](double m) { return m < 2.0; }));
  }
  std::printf("\n");
  double worstLead = 0.0, leadSum = 0.0;
  int midNotes = 0;
  for (const TNote& note : melody) {
    // MIDI 64–72 and notes of at least 0.4 s, so the 40% window from 30% into each note is long
    // enough.
    if (note.Pitch < 64 || note.Pitch > 72 || note.Length < 0.4) continue;  // E4 to C5
    const double lead = FundamentalLeadDb(soprano, note.Start + 0.3 * note.Length,
                                          0.4 * note.Length, NoteHz(note.Pitch));
    worstLead = std::min(worstLead, lead);
    leadSum += lead;
    ++midNotes;
  }
  std::printf(
      "soprano fundamental against its strongest harmonic on E4-C5: worst %.1f dB, mean %.1f dB "
      "(%d notes)\n",
      worstLead, leadSum / std::max(midNotes, 1), midNotes);
  // Dynamics within each phrase: how far the melody's notes move in level.
  double rangeSum = 0.0;
  const std::vector<std::size_t> starts = PhraseStarts();
  for (std::size_t p = 0; p < starts.size(); ++p) {
    const std::size_t end = p + 1 < starts.size() ? starts[p + 1] : melody.size();
    double low = 1e9, high = -1e9;
    for (std::size_t k = starts[p]; k < end; ++k) {
      const TNote& n = melody[k];
      // Middle half of each note, as in MelodyMarginsDb; the phrase's range is its loudest note
      // minus its quietest.
      const double level = RmsDb(soprano, n.Start + 0.25 * n.Length, n.Start + 0.75 * n.Length);
      low = std::min(low, level), high = std::max(high, level);
    }
    rangeSum += high - low;
  }
  std::printf("melody's level range within a phrase: mean %.1f dB over %zu phrases\n",
              rangeSum / static_cast<double>(starts.size()), starts.size());
}

void Choir(const std::string& stem) {
  const std::vector<TNote> melody = SilentNightMelody();
  const TStereo song = ReadWav(stem + ".wav");
  const double eighth = melody[1].Start - melody[0].Start;  // the first note is 1.5 eighths
  const double start = melody[0].Start, unit = eighth / 1.5;
  std::printf("choir loudness: lines 1-8 %.1f LUFS, swell lines 9-10 %.1f, last line %.1f\n",
              Slice(song, start, start + 48 * unit),
              Slice(song, start + 48 * unit, start + 60 * unit),
              Slice(song, melody[PhraseStarts().back()].Start, song.Seconds()));
  // Which notes a pitch tracker on the whole mix hears as the melody.
  const std::vector<float> mix = song.Mono();
  int heard = 0, heardHigh = 0, high = 0;
  for (const TNote& note : melody) {
    // A 50 ms window from 30% into each note. A note is followed if the tracker lands within 50
    // cents: 445 Hz against 440 Hz is about 19.6 cents.
    const double tracked = TrackedPitchHz(mix, note.Start + 0.3 * note.Length, 0.05);
    const bool onPitch =
        tracked > 0 && std::abs(1200 * std::log2(tracked / NoteHz(note.Pitch))) < 50;
    heard += onPitch;
    // Pitch 71 and up counts as the high range (B4 upward).
    if (note.Pitch >= 71) heardHigh += onPitch, ++high;
  }
  std::printf("pitch tracker on the mix follows the melody on %d of %zu notes, %d of %d on B4-F5\n",
              heard, melody.size(), heardHigh, high);
  // Breaths: the quietest 20 ms before each phrase against the note before.
  double dipSum = 0.0;
  const std::vector<std::size_t> starts = PhraseStarts();
  // Starts at the second phrase, since the first has no note before it. The quietest 20 ms window,
  // stepped by 10 ms over the last 300 ms, is compared with 25–50% of the note before.
  for (std::size_t p = 1; p < starts.size(); ++p) {
    const TNote &before = melody[starts[p] - 1], &next = melody[starts[p]];
    double quietest = 1e9;
    for (double t = next.Start - 0.3; t < next.Start; t += 0.01)
      quietest = std::min(quietest, RmsDb(mix, t, t + 0.02));
    dipSum += RmsDb(mix, before.Start + 0.25 * before.Length, before.Start + 0.5 * before.Length) -
              quietest;
  }
  std::printf("breath before each phrase: the mix dips %.1f dB on average\n",
              dipSum / static_cast<double>(starts.size() - 1));
  // Timing from the score: the span before the last phrase is divided over 60 eighths, and the
  // last phrase's span up to its final onset over 6, so a slower last line shows as a longer
  // eighth.
  const double firstLines = (melody[starts.back()].Start - melody[0].Start) / 60.0;
  const double lastLine = (melody.back().Start - melody[starts.back()].Start) / 6.0;
  std::printf("eighth note: %.3f s before the last line, %.3f s on average in it (score)\n",
              firstLines, lastLine);
  // Tonic pitch class 0.
  const std::vector<TVoicingFault> faults = VoiceLeadingFaults(SilentNightScore(), 0);
  std::printf("voice leading (score): %zu faults\n", faults.size());
  for (const TVoicingFault& f : faults)
    std::printf("  eighth %.1f, parts %zu and %zu: %s\n", f.Beat, f.Upper, f.Lower, f.Rule.c_str());
  // The section figures need the stems, so they appear only if a soprano stem was exported.
  if (Exists(stem + "-soprano.wav")) ChoirSections(stem, melody);
}

void SleighBells(const std::string& path, double songSeconds) {
  const TStereo stereo = ReadWav(path);
  const std::vector<float> bells = stereo.Mono();
  // The shake grid is one eighth (half a beat); eight shakes make a bar for the downbeat figure.
  const double eighth = kBellsSecondsPerBeat / 2;
  const std::vector<TShake> shakes = Shakes(bells, eighth, songSeconds);
  int strikes = 0, fewest = 100;
  double span = 0.0;
  for (const TShake& shake : shakes) {
    strikes += shake.Strikes;
    fewest = std::min(fewest, shake.Strikes);
    span += shake.SpanSeconds;
  }
  const double count = static_cast<double>(shakes.size());
  std::printf(
      "sleigh bells: %.1f re-excitations per shake (fewest %d), spread over %.0f ms on average; "
      "flatness 2-16 kHz %.3f; L/R correlation %.3f; beat one %.1f dB over the other shakes\n",
      strikes / count, fewest, 1000 * span / count, SpectralFlatness(bells, 2000, 16000),
      StereoCorrelation(stereo), DownbeatAccentDb(bells, eighth, songSeconds, 8));
}

// The song played twice back to back: the shakes either side of the seam
// keep the eighth-note pulse.
void Seam(const TStereo& song) {
  std::vector<float> twice = song.Mono();
  const std::size_t once = twice.size();
  // Appending the song to itself stands in for the loop, so shakes on both sides of the seam can
  // be found.
  twice.insert(twice.end(), twice.begin(), twice.begin() + static_cast<long>(once));
  const double seam = song.Seconds();
  const std::vector<double> starts = ShakeStarts(twice, seam - 1.6, seam + 1.6);
  double worst = 0.0;
  for (std::size_t k = 1; k < starts.size(); ++k)
    worst = std::max(worst, std::abs(starts[k] - starts[k - 1] - kBellsSecondsPerBeat / 2));
  std::printf("seam: %zu shakes within 1.6 s of it, worst eighth off by %.0f ms\n", starts.size(),
              1000 * worst);
}

void Bells(const std::string& stem, double offset) {
  std::vector<TNote> melody = JingleBellsMelody();
  for (TNote& note : melody) note.Start += offset;
  const TStereo song = ReadWav(stem + ".wav");
  // The song's length minus the last onset plus the first onset: the gap from the last melody note
  // to the first note of the next pass.
  std::printf("bells loop tail (last melody onset to next pass's first): %.2f s\n",
              song.Seconds() - melody.back().Start + melody.front().Start);
  Seam(song);
  // The figures below need stems: chimes, accompaniment and sleigh bells.
  if (!Exists(stem + "-chimes.wav")) return;
  const std::vector<float> chimes = ReadWav(stem + "-chimes.wav").Mono();
  std::printf(
      "tune %.1f dB over the accompaniment; L/R correlation of the chimes %.3f, of the "
      "accompaniment %.3f\n",
      Lufs(stem + "-chimes.wav") - Lufs(stem + "-accompaniment.wav"),
      StereoCorrelation(ReadWav(stem + "-chimes.wav")),
      StereoCorrelation(ReadWav(stem + "-accompaniment.wav")));
  SleighBells(stem + "-sleighbells.wav", song.Seconds());
  // Chimes are measured an octave above the written pitch.
  const auto hz = [](const TNote& n) { return NoteHz(n.Pitch + 12); };
  int changes = 0, within6 = 0, repeats = 0, weaker = 0;
  double worst = -1e9;
  for (std::size_t k = 1; k < melody.size(); ++k) {
    const TNote &before = melody[k - 1], &now = melody[k];
    if (before.Pitch != now.Pitch) {
      // The previous pitch's level minus the new pitch's level, 40–120 ms after the new onset.
      // `worst` keeps the largest, meaning the previous pitch nearest to the new one.
      const double lead = ToneDb(chimes, now.Start + 0.04, 0.08, hz(before)) -
                          ToneDb(chimes, now.Start + 0.04, 0.08, hz(now));
      ++changes;
      within6 += lead > -6.0;
      worst = std::max(worst, lead);
    } else {
      ++repeats;
      // For a repeated pitch, the 5–45 ms after the strike is compared with the 40 ms before it; a
      // repeat counts as weaker when it does not rise over that ring.
      weaker += ToneDb(chimes, now.Start + 0.005, 0.04, hz(now)) <
                ToneDb(chimes, now.Start - 0.04, 0.04, hz(now));
    }
  }
  std::printf(
      "chime: previous pitch 80 ms after a new note: worst %.1f dB under it, %d of %d "
      "within 6 dB; %d of %d repeated strikes weaker than the ring before them\n",
      -worst, within6, changes, weaker, repeats);
  // The long last note: what rings 300 to 400 ms after its strike.
  const TNote& last = melody.back();
  // Each partial is measured from 300 to 400 ms after the last strike, in dB against the
  // fundamental.
  const double f = hz(last), at = last.Start + 0.3;
  std::printf(
      "chime 300 ms after the last strike, against its fundamental: octave %.1f dB, "
      "2.76x %.1f dB, 5.40x %.1f dB\n",
      ToneDb(chimes, at, 0.1, 2 * f) - ToneDb(chimes, at, 0.1, f),
      ToneDb(chimes, at, 0.1, 2.76 * f) - ToneDb(chimes, at, 0.1, f),
      ToneDb(chimes, at, 0.1, 5.40 * f) - ToneDb(chimes, at, 0.1, f));
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly the folder, optionally followed by the offset.
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: songmeasure <folder> [bells tune offset in seconds]\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  try {
    Overall(folder + "KeloSong1.wav");
    Overall(folder + "KeloSong2.wav");
    Choir(folder + "KeloSong1");
    // std::atof reads a non-number as 0. Any exception stops the remaining measurements and exits
    // with 1.
    Bells(folder + "KeloSong2", argc == 3 ? std::atof(argv[2]) : 0.0);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "songmeasure: %s\n", error.what());
    return 1;
  }
  return 0;
}
