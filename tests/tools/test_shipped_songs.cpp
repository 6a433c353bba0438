// The two songs rendered by the build: the player opens them, they are
// 16-bit stereo PCM at the sound server's 48 kHz, of a sensible length,
// never clip and start and end in silence, so that the loop point cannot
// click. Both are at the same loudness with room under full scale, and the
// bells song loops on the beat: it ends exactly on its last bar, and played
// twice back to back its shakes keep the pulse across the join.
#include <QFile>
#include <QTest>

#include "music/uSong.h"
#include "platform/ProgramFolder.h"
#include "platform/WavProbe.h"
#include "tools/songsynth/Bells.h"
#include "tools/songsynth/Dsp.h"
#include "tools/songsynth/Loudness.h"
#include "tools/songsynth/Song.h"
#include "tools/songsynth/SongMeasures.h"

namespace {

songsynth::TStereo ShippedSong(const char* name) {
  return songsynth::ReadWav(SONG_FOLDER "/" + std::string(name));
}

}  // namespace

using platform::TMediaPlayer;
using platform::TMPModes;

class TestShippedSongs : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { platform::SetProgramFolderForTesting(SONG_FOLDER "/"); }
  void cleanupTestCase() { platform::SetProgramFolderForTesting(QString()); }

  void songsAreCleanLoops_data() {
    QTest::addColumn<int>("song");
    QTest::newRow("KeloSong1.wav") << 1;
    QTest::newRow("KeloSong2.wav") << 2;
  }

  void songsAreCleanLoops() {
    QFETCH(int, song);
    TMediaPlayer player;
    LoadSong(player, song);
    QCOMPARE(player.Mode(), TMPModes::mpStopped);
    QVERIFY2(player.Length() >= 20000 && player.Length() <= 60000,
             qPrintable(QString::number(player.Length())));

    const platform::TWavHeader header = platform::ProbeWav(player.FileName);
    QCOMPARE(header.FormatTag, 1);
    QCOMPARE(header.BitsPerSample, 16);
    QCOMPARE(static_cast<int>(header.Channels), 2);
    QCOMPARE(static_cast<int>(header.SampleRate), songsynth::kRate);
    QFile file(player.FileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll().right(header.DataBytes);
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.constData());
    const std::size_t count = static_cast<std::size_t>(bytes.size()) / 2;
    int clipped = 0;
    for (std::size_t i = 0; i < count; ++i) clipped += std::abs(samples[i]) >= 32767;
    QCOMPARE(clipped, 0);
    constexpr int kQuiet = 64;  // -54 dBFS
    for (std::size_t end : {std::size_t{0}, std::size_t{1}, count - 2, count - 1}) {
      QVERIFY2(std::abs(samples[end]) <= kQuiet, qPrintable(QString::number(samples[end])));
    }
  }

  void songsAreMatchedInLoudness_data() { songsAreCleanLoops_data(); }

  void songsAreMatchedInLoudness() {
    QFETCH(int, song);
    const songsynth::TStereo wav = ShippedSong(song == 1 ? "KeloSong1.wav" : "KeloSong2.wav");
    const double lufs = songsynth::IntegratedLoudness(wav.Left, wav.Right);
    QVERIFY2(std::abs(lufs - songsynth::kTargetLufs) <= 0.5, qPrintable(QString::number(lufs)));
    const double truePeak =
        20 * std::log10(std::max(songsynth::TruePeak(wav.Left), songsynth::TruePeak(wav.Right)));
    QVERIFY2(truePeak <= -1.0, qPrintable(QString::number(truePeak)));
  }

  void bellsEndExactlyOnTheirLastBar() {
    const songsynth::TStereo bells = ShippedSong("KeloSong2.wav");
    const double bars = bells.Seconds() / (4 * songsynth::kBellsSecondsPerBeat);
    QVERIFY2(std::abs(bars - 16.0) * 4 * songsynth::kBellsSecondsPerBeat * songsynth::kRate <= 1.0,
             qPrintable(QString::number(bars)));
  }

  // Played twice back to back, the shakes on either side of the join come
  // an eighth note apart, as everywhere else: no gap, no stumble.
  void bellsKeepTheBeatAcrossTheLoop() {
    const songsynth::TStereo bells = ShippedSong("KeloSong2.wav");
    const std::vector<float> once = bells.Mono();
    std::vector<float> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    const double seam = bells.Seconds(), eighth = songsynth::kBellsSecondsPerBeat / 2;
    const std::vector<double> starts = songsynth::ShakeStarts(twice, seam - 1.6, seam + 1.6);
    QVERIFY2(starts.size() >= 12, qPrintable(QString::number(starts.size())));
    for (std::size_t k = 1; k < starts.size(); ++k) {
      const double off = starts[k] - starts[k - 1] - eighth;
      QVERIFY2(std::abs(off) <= 0.015,
               qPrintable(QString("%1 ms off at %2 s").arg(1000 * off).arg(starts[k] - seam)));
    }
  }

  // From the last note of the tune round the loop to its first note.
  void bellsLoopBackToTheTuneQuickly() {
    const std::vector<songsynth::TNote> melody = songsynth::JingleBellsMelody();
    const double tail =
        ShippedSong("KeloSong2.wav").Seconds() - melody.back().Start + melody.front().Start;
    QVERIFY2(tail > 0.0 && tail <= 3.2, qPrintable(QString::number(tail)));
  }
};

QTEST_GUILESS_MAIN(TestShippedSongs)
#include "test_shipped_songs.moc"
