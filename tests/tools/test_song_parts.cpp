// The songs part by part, as the generator renders them. The choir: the
// lower sections sing audibly under the melody, which stands over each of
// them on every note; the voices sound natural; the phrases breathe, swell
// and slow into the last line. The chime tune rings each note cleanly into
// the next. The sleigh bells rattle, and the bells' mix is balanced, wide
// and accented on beat one.
#include <QTest>
#include <algorithm>

#include "tools/songsynth/Bells.h"
#include "tools/songsynth/Choir.h"
#include "tools/songsynth/Loudness.h"
#include "tools/songsynth/Sampler.h"
#include "tools/songsynth/SongMeasures.h"

namespace {

using namespace songsynth;

TStereo Stem(const TSong& song, const std::string& name) {
  for (const TStem& stem : song.Stems)
    if (stem.Name == name) return {stem.Mix.Left, stem.Mix.Right};
  return {};
}

double Lufs(const TStereo& stereo) {
  return IntegratedLoudness(stereo.Left, stereo.Right);
}

// The mix as the file holds it: cut at the loop, where the song has one.
TStereo Mix(const TSong& song) {
  TMix mix = MixDown(song);
  if (song.LoopSeconds > 0) {
    const auto frames = static_cast<std::size_t>(std::lround(song.LoopSeconds * kRate));
    mix.Left.resize(frames);
    mix.Right.resize(frames);
  }
  return {mix.Left, mix.Right};
}

QString Describe(const TNote& note, double figure) {
  return QString("note %1 at %2 s: %3 dB").arg(note.Pitch).arg(note.Start).arg(figure, 0, 'f', 1);
}

double ChimeHz(const TNote& note) {
  return NoteHz(note.Pitch + 12);  // the chimes play the tune an octave up
}

// Indices of the melody notes that begin a phrase (every twelve eighths).
std::vector<std::size_t> PhraseStarts() {
  const std::vector<TScoreNote> melody = SilentNightScore()[0];
  std::vector<std::size_t> starts;
  double beat = 0.0;
  for (std::size_t k = 0; k < melody.size(); beat += melody[k].Beats, ++k)
    if (std::fmod(beat, 12.0) == 0.0) starts.push_back(k);
  return starts;
}

}  // namespace

class TestSongParts : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    choir_ = RenderSilentNight(DefaultSoundFont());
    bells_ = RenderJingleBells(DefaultSoundFont());
    chimes_ = Stem(bells_, "chimes").Mono();
  }

  void sectionsSingUnderTheMelody_data() {
    QTest::addColumn<QString>("section");
    QTest::newRow("alto") << "alto";
    QTest::newRow("tenor") << "tenor";
    QTest::newRow("bass") << "bass";
  }

  // Each lower section is heard as part of the choir, 3 to 8 LU under the
  // melody over the song, and the melody is still at least 2 dB over it
  // on every one of its notes.
  void sectionsSingUnderTheMelody() {
    QFETCH(QString, section);
    const TStereo soprano = Stem(choir_, "soprano"), other = Stem(choir_, section.toStdString());
    QVERIFY(!soprano.Left.empty() && !other.Left.empty());
    const double under = Lufs(soprano) - Lufs(other);
    QVERIFY2(under >= 3.0 && under <= 8.0, qPrintable(QString::number(under)));
    const std::vector<TNote> melody = SilentNightMelody();
    const std::vector<double> margins = MelodyMarginsDb(soprano.Mono(), other.Mono(), melody);
    QCOMPARE(margins.size(), melody.size());
    for (std::size_t k = 0; k < melody.size(); ++k)
      QVERIFY2(margins[k] >= 2.0, qPrintable(Describe(melody[k], margins[k])));
  }

  // A sung tone keeps its fundamental strong (a reedy synthetic one had it
  // 20 dB under its fourth harmonic), and breath puts air in the top.
  void voicesSoundNatural() {
    const std::vector<float> soprano = Stem(choir_, "soprano").Mono();
    int midRange = 0;
    for (const TNote& note : SilentNightMelody()) {
      if (note.Pitch < pitch::E4 || note.Pitch > pitch::C5 || note.Length < 0.4) continue;
      const double lead = FundamentalLeadDb(soprano, note.Start + 0.3 * note.Length,
                                            0.4 * note.Length, NoteHz(note.Pitch));
      QVERIFY2(lead >= -10.0, qPrintable(Describe(note, lead)));
      ++midRange;
    }
    QVERIFY(midRange >= 20);
    const double air = 10 * std::log10(BandShare(Mix(choir_).Mono(), 4000, 8000));
    QVERIFY2(air >= -48.0, qPrintable(QString::number(air)));
  }

  // The choir breathes before each phrase, moves in level within each, and
  // slows down into the last line.
  void choirPhrases() {
    const std::vector<float> mix = Mix(choir_).Mono();
    const std::vector<float> soprano = Stem(choir_, "soprano").Mono();
    const std::vector<TNote> melody = SilentNightMelody();
    const std::vector<std::size_t> starts = PhraseStarts();
    QCOMPARE(starts.size(), std::size_t{6});
    for (std::size_t p = 0; p < starts.size(); ++p) {
      const std::size_t end = p + 1 < starts.size() ? starts[p + 1] : melody.size();
      if (p > 0) {
        const TNote &before = melody[starts[p] - 1], &next = melody[starts[p]];
        double quietest = 0.0;
        for (double t = next.Start - 0.3; t < next.Start; t += 0.01)
          quietest = std::min(quietest, RmsDb(mix, t, t + 0.02));
        const double dip =
            RmsDb(mix, before.Start + 0.25 * before.Length, before.Start + 0.5 * before.Length) -
            quietest;
        QVERIFY2(dip >= 6.0, qPrintable(Describe(next, dip) + " breath"));
      }
      double low = 0.0, high = -200.0;
      for (std::size_t k = starts[p]; k < end; ++k) {
        const TNote& n = melody[k];
        const double level = RmsDb(soprano, n.Start + 0.25 * n.Length, n.Start + 0.75 * n.Length);
        low = std::min(low, level), high = std::max(high, level);
      }
      QVERIFY2(high - low >= 3.0, qPrintable(QString("phrase %1: %2 dB").arg(p).arg(high - low)));
    }
    const TNote& lastLine = melody[starts.back()];
    const double before = (lastLine.Start - melody.front().Start) / 60.0;  // eighths
    const double within = (melody.back().Start - lastLine.Start) / 6.0;
    QVERIFY2(within >= 1.15 * before, qPrintable(QString("%1 against %2").arg(within).arg(before)));
  }

  void chimeNotesRingCleanlyIntoTheNext() {
    const std::vector<float>& chimes = chimes_;
    QVERIFY(!chimes.empty());
    const std::vector<TNote> melody = JingleBellsMelody();
    int repeats = 0;
    for (std::size_t k = 1; k < melody.size(); ++k) {
      const TNote &before = melody[k - 1], &now = melody[k];
      if (before.Pitch != now.Pitch) {
        // 80 ms into a new note, the one before has all but stopped.
        const double lead = ToneDb(chimes, now.Start + 0.04, 0.08, ChimeHz(before)) -
                            ToneDb(chimes, now.Start + 0.04, 0.08, ChimeHz(now));
        QVERIFY2(lead <= -10.0, qPrintable(Describe(now, lead)));
      } else {
        // A strike on a still ringing note renews it, never cancels it.
        const double renewal = ToneDb(chimes, now.Start + 0.005, 0.04, ChimeHz(now)) -
                               ToneDb(chimes, now.Start - 0.04, 0.04, ChimeHz(now));
        QVERIFY2(renewal >= 1.0, qPrintable(Describe(now, renewal)));
        ++repeats;
      }
    }
    QCOMPARE(repeats, 29);
  }

  void chimesRingWithInharmonicPartials() {
    const std::vector<float>& chimes = chimes_;
    const TNote last = JingleBellsMelody().back();
    const double hz = ChimeHz(last), at = last.Start + 0.3;
    // 300 ms after the strike the bar's 2.76 mode still sounds beside the
    // fundamental: a bell, not a plain tone and its octave.
    const double mode = ToneDb(chimes, at, 0.1, 2.76 * hz) - ToneDb(chimes, at, 0.1, hz);
    QVERIFY2(mode > -20.0, qPrintable(QString::number(mode)));
  }

  // Every shake is a rattle: the bells struck again and again over 100 to
  // 200 ms, noisy rather than a few steady partials, from across the strap.
  void sleighBellsRattle() {
    const TStereo bells = Stem(bells_, "sleighbells");
    const double eighth = kBellsSecondsPerBeat / 2;
    const std::vector<TShake> shakes = Shakes(bells.Mono(), eighth, bells_.LoopSeconds);
    QCOMPARE(shakes.size(), std::size_t{128});  // every eighth of sixteen bars
    for (const TShake& shake : shakes) {
      const QString where = QString("shake at %1 s: %2 strikes over %3 ms")
                                .arg(shake.At)
                                .arg(shake.Strikes)
                                .arg(1000 * shake.SpanSeconds);
      QVERIFY2(shake.Strikes >= 3 && shake.Strikes <= 8, qPrintable(where));
      QVERIFY2(shake.SpanSeconds >= 0.09 && shake.SpanSeconds <= 0.21, qPrintable(where));
    }
    const double flatness = SpectralFlatness(bells.Mono(), 2000, 16000);
    QVERIFY2(flatness >= 0.03, qPrintable(QString::number(flatness)));
    QVERIFY2(StereoCorrelation(bells) <= 0.8,
             qPrintable(QString::number(StereoCorrelation(bells))));
    const double accent = DownbeatAccentDb(bells.Mono(), eighth, bells_.LoopSeconds, 8);
    QVERIFY2(accent >= 2.0, qPrintable(QString::number(accent)));
  }

  // No hole in the middle, no boom at the bottom, the tune on top of the
  // accompaniment by 3 to 4 dB, and a stereo image.
  void bellsMixIsBalanced() {
    const TStereo mix = Mix(bells_);
    const std::vector<float> mono = mix.Mono();
    const double bass = BandShare(mono, 0, 150);
    QVERIFY2(bass <= 0.15, qPrintable(QString::number(bass)));
    for (const TThirdOctave& band : ThirdOctaves(mono, 200, 4000))
      QVERIFY2(band.Db >= -25.0,
               qPrintable(QString("%1 Hz: %2 dB").arg(band.CentreHz).arg(band.Db)));
    QVERIFY2(StereoCorrelation(mix) <= 0.85, qPrintable(QString::number(StereoCorrelation(mix))));
    const double tune = Lufs(Stem(bells_, "chimes")) - Lufs(Stem(bells_, "accompaniment"));
    QVERIFY2(tune >= 3.0 && tune <= 4.0, qPrintable(QString::number(tune)));
  }

 private:
  TSong choir_, bells_;
  std::vector<float> chimes_;
};

QTEST_GUILESS_MAIN(TestSongParts)
#include "test_song_parts.moc"
