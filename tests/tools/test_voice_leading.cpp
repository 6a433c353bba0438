// The choir's parts as written pass the checks a choir director makes:
// each rule of four-part writing, run over every pair of parts at every
// change of chord, finds nothing, and the last chords make a cadence. Each
// rule is shown to catch the fault it is there for on a small example.
#include <QTest>
#include <array>

#include "tools/songsynth/Choir.h"
#include "tools/songsynth/VoiceLeading.h"

using TChordList = std::vector<std::array<int, 4>>;  // soprano to bass
Q_DECLARE_METATYPE(songsynth::TParts)
Q_DECLARE_METATYPE(TChordList)

namespace {

using namespace songsynth;
using namespace songsynth::pitch;

// Four parts of whole-bar chords, soprano first; the last chord of each is
// a plain V7-I in C so that only the fault under test is found.
TParts Chords(const TChordList& chords) {
  TParts parts(4);
  TChordList all = chords;
  all.push_back({D5, B4, F4, G3});  // V7
  all.push_back({C5, C5, E4, C4});  // I, the leading note risen, the seventh fallen
  for (const auto& chord : all)
    for (std::size_t p = 0; p < 4; ++p) parts[p].push_back({chord[p], 3});
  return parts;
}

QStringList Rules(const std::vector<TVoicingFault>& faults) {
  QStringList rules;
  for (const TVoicingFault& f : faults)
    rules << QString("%1 (parts %2-%3, eighth %4)")
                 .arg(QString::fromStdString(f.Rule))
                 .arg(f.Upper)
                 .arg(f.Lower)
                 .arg(f.Beat);
  return rules;
}

}  // namespace

class TestVoiceLeading : public QObject {
  Q_OBJECT

 private slots:
  void choirBreaksNoRule() {
    const TParts score = SilentNightScore();
    QCOMPARE(score.size(), std::size_t{4});
    // Every part lasts as long as the melody.
    const auto beats = [](const std::vector<TScoreNote>& part) {
      double sum = 0;
      for (const TScoreNote& note : part) sum += note.Beats;
      return sum;
    };
    for (const auto& part : score) QCOMPARE(beats(part), beats(score[0]));
    QVERIFY(ChordChanges(score).size() > 40);  // every melody note and chord
    const QStringList faults = Rules(VoiceLeadingFaults(score, 0));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
  }

  void eachRuleCatchesItsFault_data() {
    QTest::addColumn<TParts>("parts");
    QTest::addColumn<QString>("rule");
    // Soprano and bass a fifth apart, both rising a step.
    QTest::newRow("fifths") << Chords({{G4, E4, C4, C3}, {A4, F4, C4, D3}}) << "parallel fifths";
    // Alto and bass from an octave to two octaves apart, moving apart.
    QTest::newRow("octaves by contrary motion")
        << Chords({{E5, C5, G4, C4}, {F5, D5, F4, D3}}) << "parallel octaves or unisons";
    QTest::newRow("octaves") << Chords({{C5, G4, E4, C3}, {D5, F4, D4, D3}})
                             << "parallel octaves or unisons";
    QTest::newRow("crossing") << Chords({{E4, G4, C4, C3}}) << "crossing";
    QTest::newRow("melody doubled") << Chords({{E5, E5, G4, C3}}) << "unison of the top two parts";
  }

  void eachRuleCatchesItsFault() {
    QFETCH(TParts, parts);
    QFETCH(QString, rule);
    const std::vector<TVoicingFault> faults = VoiceLeadingFaults(parts, 0);
    QVERIFY2(!faults.empty(), "no fault found");
    for (const TVoicingFault& f : faults)
      QVERIFY2(QString::fromStdString(f.Rule) == rule,
               qPrintable("also found: " + Rules({f}).join("")));
  }

  void unresolvedCadencesAreCaught_data() {
    QTest::addColumn<TChordList>("ending");
    QTest::addColumn<QString>("rule");
    QTest::newRow("leading note leaps down") << TChordList{{D5, B4, F4, G3}, {C5, G4, E4, C4}}
                                             << "cadence: the leading note rises to the tonic";
    QTest::newRow("seventh leaps")
        << TChordList{{D5, B4, F4, G3}, {C5, C5, C4, C3}} << "cadence: the seventh falls by step";
    QTest::newRow("bass stays on the dominant")
        << TChordList{{D5, B4, F4, G3}, {C5, C5, E4, G3}}
        << "cadence: the bass goes from the dominant to the tonic";
  }

  void unresolvedCadencesAreCaught() {
    QFETCH(TChordList, ending);
    QFETCH(QString, rule);
    TParts parts(4);
    for (const auto& chord : ending)
      for (std::size_t p = 0; p < 4; ++p) parts[p].push_back({chord[p], 3});
    QVERIFY2(Rules(VoiceLeadingFaults(parts, 0)).join(";").contains(rule),
             qPrintable(Rules(VoiceLeadingFaults(parts, 0)).join("; ")));
  }
};

QTEST_GUILESS_MAIN(TestVoiceLeading)
#include "test_voice_leading.moc"
