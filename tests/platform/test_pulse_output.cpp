// The song on a real PulseAudio server (a private one with a null sink):
// a stream exists only while the song plays, Stop drops whatever the stream
// had queued, a rewind drops what was queued before it, and the song comes
// back by itself after the server restarts.
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "music/uSong.h"
#include "platform/PulseOutput.h"
#include "tests/fixtures/PulseServer.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/WavFixture.h"

using platform::TMediaPlayer;
using platform::TMPModes;

namespace {

constexpr int kWaitMs = 5000;
// The stream asks for more each time a fourth of its queue has played, so
// at any moment it holds well over this much that has not been heard.
constexpr qint64 kQueuedAtLeastMs = 300;

// How much sound the sink's monitor recorded, in milliseconds.
qint64 SoundHeardMs(const QByteArray& recording) {
  constexpr int kFramesPerMs = 44100 / 1000;
  const auto* samples = reinterpret_cast<const std::int16_t*>(recording.constData());
  qint64 frames = 0;
  for (qsizetype i = 0; i + 1 < recording.size() / 2; i += 2) {
    if (samples[i] != 0 || samples[i + 1] != 0) ++frames;
  }
  return frames / kFramesPerMs;
}

}  // namespace

class TestPulseOutput : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TPulseServer> server_;
  std::unique_ptr<TScratchFolder> folder_;

  bool StreamsBecome(int count) {
    return QTest::qWaitFor([&] { return server_->Streams() == count; }, kWaitMs);
  }

 private slots:
  void init() {
    server_ = std::make_unique<TPulseServer>();
    if (!server_->Running()) QSKIP("pulseaudio could not be started here");
    folder_ = std::make_unique<TScratchFolder>();
    // At the sink's own rate and channels, so that the server plays it as
    // it is.
    const TWavLayout cd{.Channels = 2, .Rate = 44100};
    WriteFile(folder_->Path("KeloSong1.wav"), WavBytes(cd, Pcm16(AudibleSamples(2 * 44100 * 6))));
  }
  void cleanup() {
    if (folder_) QVERIFY2(folder_->Errors.isEmpty(), qPrintable(folder_->Errors.join('\n')));
    folder_.reset();
    server_.reset();
  }

  void aStreamExistsOnlyWhileTheSongPlays() {
    TMediaPlayer player;
    LoadSong(player, 1);
    QTest::qWait(200);
    QCOMPARE(server_->Streams(), 0);
    StartSong(player);
    QVERIFY(StreamsBecome(1));
    StopSong(player);
    QVERIFY(StreamsBecome(0));
  }

  // The player's position counts what was handed to the server, which
  // queues it ahead of what is heard. At Stop none of that queue may reach
  // the sink: everything heard was handed over well before Stop.
  void stopDropsWhatWasQueued() {
    const QString recording = folder_->Path("monitor.raw");
    QProcess recorder;
    QVERIFY(server_->StartRecorder(recorder, recording));
    TMediaPlayer player;
    LoadSong(player, 1);
    StartSong(player);
    // The position runs a queue ahead of what is heard: wait until a second
    // has been heard. A server that has just started takes a moment before
    // its sink plays.
    const std::int64_t heardASecond = platform::kPulseQueue.count() + 1000;
    QVERIFY(QTest::qWaitFor([&] { return player.Position() >= heardASecond; }, 2 * kWaitMs));
    const std::int64_t handedOverMs = player.Position();
    StopSong(player);
    QTest::qWait(1000);
    recorder.terminate();
    recorder.waitForFinished();
    QFile file(recording);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qint64 heardMs = SoundHeardMs(file.readAll());
    QVERIFY2(
        heardMs > 0 && heardMs <= handedOverMs - kQueuedAtLeastMs,
        qPrintable(QString("heard %1 ms of %2 ms handed over").arg(heardMs).arg(handedOverMs)));
  }

  // Play from the start while the stream still holds the old place queued:
  // a new stream takes over, so nothing from before the rewind is heard.
  void aRewindWhilePlayingDropsWhatWasQueued() {
    TMediaPlayer player;
    LoadSong(player, 1);
    StartSong(player);
    QVERIFY(StreamsBecome(1));
    const QStringList before = server_->StreamIds();
    player.Previous();
    player.Play();
    QVERIFY(QTest::qWaitFor(
        [&] {
          const QStringList now = server_->StreamIds();
          return now.size() == 1 && now != before;
        },
        kWaitMs));
    QCOMPARE(player.Mode(), TMPModes::mpPlaying);
  }

  // The server dies mid-song and a new one starts: the show's ticks bring
  // the song back with no command and no message.
  void theSongComesBackAfterTheServerRestarts() {
    TMediaPlayer player;
    LoadSong(player, 1);
    StartSong(player);
    QVERIFY(StreamsBecome(1));
    QTimer ticks;
    connect(&ticks, &QTimer::timeout, [&] { SongKeepAlive(player); });
    ticks.start(100);
    QVERIFY(server_->Restart());
    QVERIFY(StreamsBecome(1));
    QVERIFY(QTest::qWaitFor([&] { return player.Mode() == TMPModes::mpPlaying; }, kWaitMs));
  }
};

QTEST_GUILESS_MAIN(TestPulseOutput)
#include "test_pulse_output.moc"
