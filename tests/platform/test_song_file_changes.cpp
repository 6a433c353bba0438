// What is heard when the song's file is cut, rewritten, grown, removed or
// replaced while the player holds it: stopped after opening, while it
// plays, and between its end and the tick that restarts it. Played through
// the real player on SDL's disk driver (the device's output read back from
// its file) or on a private PulseAudio server (the sink's monitor
// recorded), as SONG_OUTPUT says ("disk" or "pulse").
//
// The song is a ramp whose every sample tells its place in the song, so
// that the output shows exactly what was played: runs of the song from its
// start, cut where its data ended, and silence. A replacing song counts
// down below zero, so that anything of it heard is caught.
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "music/uSong.h"
#include "platform/AudioWorker.h"
#include "tests/fixtures/PulseServer.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/WavFixture.h"

using platform::TMediaPlayer;
using platform::TMPModes;

namespace {

constexpr int kRate = 8000;
// Longer than the blocks the player holds read ahead (three seconds), so
// that a loop's restart reads the file again.
constexpr int kSongMs = 3500;
constexpr int kSongFrames = kRate * kSongMs / 1000;
constexpr int kTickMs = 100;
constexpr int kWaitMs = 20000;
constexpr qint64 kHeaderBytes = 44;

// Sample i of the song is i + 1; of a replacing song, -(i + 1).
QByteArray RampSong(int frames, int sign) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < frames; ++i) samples.push_back(static_cast<std::int16_t>(sign * (i + 1)));
  return WavBytes({.Rate = kRate}, Pcm16(samples));
}

enum class TMoment { StoppedAfterOpening, Playing, BeforeRestart };

using TFileOperation = std::function<void(const QString& song, const QString& folder)>;

void CutTo(const QString& path, qint64 size) {
  if (!QFile::resize(path, size)) qFatal("cannot cut %s", qPrintable(path));
}

// What the output holds, as runs of the song.
struct THeard {
  int Starts = 0;     // runs from the song's first sample
  int Complete = 0;   // runs to its last sample
  int LongestMs = 0;  // the longest run
  int LatestMs = 0;   // the last run, so far as it was heard
  QString Fault;      // sound that is not the song in its order
};

// Every sample is silence or the song's next sample; a run may begin only
// at the song's start (or, in a recording that joined late, anywhere at
// first: the server may play the first moments before the monitor's
// recording takes them).
THeard Split(const std::vector<std::int16_t>& out, bool firstRunMayStartLate) {
  THeard heard;
  int previous = 0;  // the last sample's place in the song, 1-based; 0 after silence
  int runStart = 0;
  const auto endRun = [&] {
    if (previous == 0) return;
    heard.LatestMs = (previous - runStart + 1) * 1000 / kRate;
    heard.LongestMs = std::max(heard.LongestMs, heard.LatestMs);
    if (previous == kSongFrames) ++heard.Complete;
  };
  for (std::size_t at = 0; at < out.size(); ++at) {
    const int place = out[at];
    if (place == 0) {
      endRun();
      previous = 0;
      continue;
    }
    if (place < 0 || place > kSongFrames) {
      heard.Fault = QString("sample %1 at %2 is not the song's").arg(place).arg(at);
      return heard;
    }
    if (previous != 0 && place == previous + 1) {
      previous = place;
      continue;
    }
    const bool lateJoin = firstRunMayStartLate && heard.Starts == 0 && runStart == 0;
    if (place != 1 && !lateJoin) {
      heard.Fault = QString("sample %1 at %2 follows %3").arg(place).arg(at).arg(previous);
      return heard;
    }
    endRun();
    // A recording may miss the first moments of the song's first run.
    if (place == 1 || lateJoin) ++heard.Starts;
    runStart = place;
    previous = place;
  }
  endRun();
  return heard;
}

}  // namespace

Q_DECLARE_METATYPE(TMoment)

class TestSongFileChanges : public QObject {
  Q_OBJECT

 private:
  bool pulse_ = false;
  std::unique_ptr<TPulseServer> server_;
  std::unique_ptr<TScratchFolder> folder_;
  QString output_;  // the device's file, or the recording
  QProcess recorder_;

  void StartListening() {
    output_ = folder_->Path("heard.raw");
    if (pulse_) {
      QVERIFY(server_->StartRecorder(recorder_, output_, kRate, 1));
    } else {
      qputenv("SDL_DISKAUDIOFILE", output_.toLocal8Bit());
    }
  }

  bool OutputsClosed() {
    return QTest::qWaitFor(
        [&] {
          return pulse_ ? server_->Streams() == 0
                        : platform::audio_worker::OpenDevicesForTesting() == 0;
        },
        kWaitMs);
  }

  // What the output holds by now, while the song goes on.
  THeard HeardSoFar() const { return Split(ReadSamples(output_), pulse_); }

  std::vector<std::int16_t> StopListening() {
    if (pulse_) {
      QTest::qWait(300);  // what the sink played last reaches the monitor
      recorder_.terminate();
      recorder_.waitForFinished();
    }
    return ReadSamples(output_);
  }

 private slots:
  void initTestCase() {
    pulse_ = qgetenv("SONG_OUTPUT") == "pulse";
    qputenv("SDL_AUDIODRIVER", pulse_ ? "pulseaudio" : "disk");
  }

  void init() {
    if (pulse_) {
      // The sink takes the song's own format, so that it plays it unchanged.
      server_ = std::make_unique<TPulseServer>("rate=8000 channels=1 format=s16le");
      if (!server_->Running()) QSKIP("pulseaudio could not be started here");
    }
    folder_ = std::make_unique<TScratchFolder>();
    WriteFile(folder_->Path("KeloSong1.wav"), RampSong(kSongFrames, 1));
    StartListening();
  }

  void cleanup() {
    if (recorder_.state() != QProcess::NotRunning) {
      recorder_.kill();
      recorder_.waitForFinished();
    }
    if (folder_) QVERIFY2(folder_->Errors.isEmpty(), qPrintable(folder_->Errors.join('\n')));
    folder_.reset();
    server_.reset();
  }

  void theSongAsOpenedOrSilence_data() {
    QTest::addColumn<TFileOperation>("operation");
    QTest::addColumn<TMoment>("moment");
    // Whether the file as opened is still there to be read: the song then
    // goes on looping; otherwise it ends where the data read before ends.
    QTest::addColumn<bool>("kept");

    const std::vector<std::tuple<const char*, TFileOperation, bool>> operations{
        {"cut to the header",
         [](const QString& song, const QString&) { CutTo(song, kHeaderBytes); }, false},
        {"cut to half",
         [](const QString& song, const QString&) { CutTo(song, QFile(song).size() / 2); }, false},
        {"cut to nothing", [](const QString& song, const QString&) { CutTo(song, 0); }, false},
        {"overwritten by a shorter song",
         [](const QString& song, const QString&) { WriteFile(song, RampSong(kRate, -1)); }, false},
        {"overwritten by a longer song",
         [](const QString& song, const QString&) { WriteFile(song, RampSong(6 * kRate, -1)); },
         false},
        {"garbage appended",
         [](const QString& song, const QString&) {
           QFile file(song);
           QVERIFY(file.open(QIODevice::Append));
           QByteArray garbage;
           for (int i = 0; i < 4096; ++i) garbage.append(static_cast<char>((i * 151 + 7) % 256));
           file.write(garbage);
         },
         false},
        {"deleted", [](const QString& song, const QString&) { QVERIFY(QFile::remove(song)); },
         true},
        {"another song renamed over it",
         [](const QString& song, const QString& folder) {
           const QString other = folder + "/other.wav";
           WriteFile(other, RampSong(2 * kRate, -1));
           QCOMPARE(std::rename(QFile::encodeName(other), QFile::encodeName(song)), 0);
         },
         true},
    };
    const std::vector<std::pair<const char*, TMoment>> moments{
        {"stopped after opening", TMoment::StoppedAfterOpening},
        {"while playing", TMoment::Playing},
        {"before the restart", TMoment::BeforeRestart},
    };
    for (const auto& [name, operation, kept] : operations) {
      for (const auto& [when, moment] : moments) {
        QTest::addRow("%s, %s", name, when) << operation << moment << kept;
      }
    }
  }

  void theSongAsOpenedOrSilence() {
    QFETCH(TFileOperation, operation);
    QFETCH(TMoment, moment);
    QFETCH(bool, kept);
    const QString song = folder_->Path("KeloSong1.wav");

    TMediaPlayer player;
    LoadSong(player, 1);
    QCOMPARE(player.Mode(), TMPModes::mpStopped);
    if (moment != TMoment::StoppedAfterOpening) {
      StartSong(player);
      // While playing: before the player reads its last block; before the
      // restart: the song has ended and no tick has come yet.
      QVERIFY(QTest::qWaitFor(
          [&] {
            return moment == TMoment::Playing ? player.Position() >= 400
                                              : player.Mode() == TMPModes::mpStopped;
          },
          kWaitMs));
    }
    operation(song, folder_->Path());
    if (QTest::currentTestFailed()) return;
    if (moment == TMoment::StoppedAfterOpening) StartSong(player);

    // The show's ticks, until the outcome is plain: the song as opened
    // heard again from its start for a second, or the song over for good.
    // The restart is waited for in the output itself: the device holds a
    // queue of its own, and what the player has handed to it is heard
    // only once that queue has played.
    const auto keepAlive = [&] { SongKeepAlive(player); };
    QTimer tick;
    connect(&tick, &QTimer::timeout, keepAlive);
    keepAlive();
    tick.start(kTickMs);
    const auto heardAgain = [&] {
      const THeard heard = HeardSoFar();
      return !heard.Fault.isEmpty() || (heard.Starts >= 2 && heard.LatestMs >= 1000);
    };
    QVERIFY(QTest::qWaitFor([&] { return kept ? heardAgain() : player.Length() == 0; }, kWaitMs));
    tick.stop();
    StopSong(player);
    QVERIFY(player.Mode() == TMPModes::mpStopped);
    QVERIFY(OutputsClosed());

    const THeard heard = Split(StopListening(), pulse_);
    QVERIFY2(heard.Fault.isEmpty(), qPrintable(heard.Fault));
    // Kept, the song is heard again from its start after the change. Else
    // no run starts after the change: the song started once before it,
    // unless it was still stopped.
    if (kept) {
      QVERIFY2(heard.Starts >= 2, qPrintable(QString::number(heard.Starts)));
    } else {
      QCOMPARE(heard.Starts, moment == TMoment::StoppedAfterOpening ? 0 : 1);
    }
    std::printf("heard: %s: %d runs from the start, %d to the end, longest %d ms\n",
                QTest::currentDataTag(), heard.Starts, heard.Complete, heard.LongestMs);
  }
};

QTEST_GUILESS_MAIN(TestSongFileChanges)
#include "test_song_file_changes.moc"
