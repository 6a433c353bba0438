// What reaches the sound card, read back from SDL's disk driver: it writes
// every buffer the device would play into a file, paced like a real card,
// from the moment a device opens until it closes.
#include <QFileInfo>
#include <QTest>

#include "music/uSong.h"
#include "platform/AudioWorker.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/WavFixture.h"

using platform::TMediaPlayer;
using platform::TMPModes;

namespace {

constexpr int kSongMs = 1000;
constexpr int kRate = 8000;
constexpr int kWaitMs = 5000;

struct TRuns {
  int Complete = 0;         // whole runs of the song, each from its first sample
  std::size_t Partial = 0;  // samples of the run cut short by Stop
  QString Fault;            // what did not match, if anything
};

// Splits the device's output into runs of the song separated by silence.
TRuns SplitIntoRuns(const std::vector<std::int16_t>& out, const std::vector<std::int16_t>& song) {
  TRuns runs;
  std::size_t at = 0;
  while (at < out.size()) {
    if (out[at] == 0) {
      ++at;
      continue;
    }
    if (runs.Partial) return {.Fault = QString("the song goes on after Stop at %1").arg(at)};
    std::size_t played = 0;
    while (played < song.size() && at < out.size() && out[at] == song[played]) ++played, ++at;
    if (played == song.size()) {
      ++runs.Complete;
    } else if (at < out.size() && out[at] != 0) {
      return {.Fault = QString("sample %1 of a run is wrong").arg(played)};
    } else {
      runs.Partial = played;
    }
  }
  return runs;
}

}  // namespace

class TestSdlOutput : public QObject {
  Q_OBJECT

 private slots:
  void theDeviceGetsTheSongFromItsStartLoopedAndNothingAfterStop() {
    TScratchFolder folder;
    const QString deviceFile = folder.Path("device.raw");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", deviceFile.toLocal8Bit());
    WriteFile(folder.Path("KeloSong1.wav"), SongWav(kSongMs));
    const std::vector<std::int16_t> song = AudibleSamples(kRate * kSongMs / 1000);

    TMediaPlayer player;
    LoadSong(player, 1);
    QCOMPARE(player.Mode(), TMPModes::mpStopped);
    QTest::qWait(150);
    QVERIFY2(!QFile::exists(deviceFile), "a device was opened before anything played");
    StartSong(player);
    // The show's tick comes right after each end (how soon it does is the
    // clock's business, measured by bench_song); Stop partway through the
    // third run.
    for (int run = 0; run < 2; ++run) {
      QVERIFY(QTest::qWaitFor([&] { return player.Mode() == TMPModes::mpStopped; }, kWaitMs));
      SongKeepAlive(player);
    }
    QVERIFY(QTest::qWaitFor([&] { return player.Position() > kSongMs / 3; }, kWaitMs));
    StopSong(player);
    // Stop closes the device, and its file stops growing.
    QVERIFY(QTest::qWaitFor([] { return platform::audio_worker::OpenDevicesForTesting() == 0; },
                            kWaitMs));
    const qint64 size = QFileInfo(deviceFile).size();
    QTest::qWait(300);
    QCOMPARE(QFileInfo(deviceFile).size(), size);

    const TRuns runs = SplitIntoRuns(ReadSamples(deviceFile), song);
    QVERIFY2(runs.Fault.isEmpty(), qPrintable(runs.Fault));
    QCOMPARE(runs.Complete, 2);
    QVERIFY(runs.Partial > 0 && runs.Partial < song.size());
  }
};

QTEST_GUILESS_MAIN(TestSdlOutput)
#include "test_sdl_output.moc"
