// The song on a real PulseAudio server (a private one with a null sink):
// a stream exists only while the song plays (letting it go drops whatever it
// had queued), a rewind drops what was queued before it, and the song comes
// back by itself after the server restarts.
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "music/uSong.h"
#include "tests/fixtures/PulseServer.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/WavFixture.h"

using platform::TMediaPlayer;
using platform::TMPModes;

namespace {

constexpr int kWaitMs = 5000;

}  // namespace

class TestSongPulse : public QObject {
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

  void a_stream_exists_only_while_the_song_plays() {
    TMediaPlayer player;
    LoadSong(player, 1);
    QTest::qWait(200);
    QCOMPARE(server_->Streams(), 0);
    StartSong(player);
    QVERIFY(StreamsBecome(1));
    StopSong(player);
    QVERIFY(StreamsBecome(0));
  }

  // Play from the start while the stream still holds the old place queued:
  // a new stream takes over, so nothing from before the rewind is heard.
  void a_rewind_while_playing_drops_what_was_queued() {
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
  void the_song_comes_back_after_the_server_restarts() {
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

QTEST_GUILESS_MAIN(TestSongPulse)
#include "test_song_pulse.moc"
