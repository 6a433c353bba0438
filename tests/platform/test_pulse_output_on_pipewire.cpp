// The song on a private PipeWire (its PulseAudio service, a session manager
// and a null sink): the song reaches the sink as it is, Stop silences it at
// once, and after the PulseAudio service restarts the song goes on from
// where it was heard, neither skipping nor starting over.
//
// The song here tells where it is in every frame, so that the sink's
// monitor shows which part of it was heard: the left sample counts blocks
// of 256 frames, the right one the frame within its block. Neither is ever
// zero, so silence is told apart. It is at the graph's own rate, so that it
// reaches the sink sample for sample.
#include <QTest>
#include <QTimer>
#include <cmath>
#include <optional>

#include "music/uSong.h"
#include "platform/PulseOutput.h"
#include "tests/fixtures/PipeWireServer.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/WavFixture.h"

using platform::TMediaPlayer;
using platform::TMPModes;

namespace {

constexpr int kRate = TPipeWireServer::kRate;
constexpr std::int64_t kSongFrames = 10 * kRate;
constexpr int kBlock = 256;
constexpr int kWaitMs = 10000;
// Two frames read back this close are taken to be neighbours in the song:
// the server's conversions may move a sample by one step.
constexpr std::int64_t kNeighbourFrames = 2;

std::int64_t FramesOf(std::int64_t ms) {
  return ms * kRate / 1000;
}

std::int16_t LeftOf(std::int64_t frame) {
  return static_cast<std::int16_t>(-16000 + 8 * (frame / kBlock));
}
std::int16_t RightOf(std::int64_t frame) {
  return static_cast<std::int16_t>(1000 + 64 * (frame % kBlock));
}
static_assert(kSongFrames / kBlock * 8 < 16000, "the left sample stays below zero");

std::optional<std::int64_t> FrameOf(std::int16_t left, std::int16_t right) {
  if (left == 0 && right == 0) return std::nullopt;
  const auto block = std::lround((left + 16000) / 8.0);
  const auto within = std::lround((right - 1000) / 64.0);
  return block * kBlock + within;
}

QByteArray PlaceTellingSong() {
  std::vector<std::int16_t> samples;
  for (std::int64_t frame = 0; frame < kSongFrames; ++frame) {
    samples.push_back(LeftOf(frame));
    samples.push_back(RightOf(frame));
  }
  return WavBytes({.Channels = 2, .Rate = kRate}, Pcm16(samples));
}

// What the sink's monitor has played so far, as runs of the song heard in
// order without a break; silence or a jump starts a new run.
class THeard {
 public:
  struct TRun {
    std::int64_t First, Last;
    std::int64_t Frames() const { return Last - First + 1; }
  };

  explicit THeard(QProcess& recorder) : recorder_(recorder) {}

  // Reads what the recorder has; returns the runs so far.
  const std::vector<TRun>& Runs() {
    pending_ += recorder_.readAllStandardOutput();
    const qsizetype frames = pending_.size() / 4;
    const auto* samples = reinterpret_cast<const std::int16_t*>(pending_.constData());
    for (qsizetype i = 0; i < frames; ++i) Add(FrameOf(samples[2 * i], samples[2 * i + 1]));
    pending_.remove(0, frames * 4);
    return runs_;
  }
  // Frames of silence recorded since the last sound.
  std::int64_t SilenceSinceSound() {
    Runs();
    return silence_;
  }
  // Waits until `done` holds for the runs so far.
  template <typename Done>
  bool WaitFor(Done done) {
    return QTest::qWaitFor([&] { return done(Runs()); }, kWaitMs);
  }

 private:
  void Add(std::optional<std::int64_t> frame) {
    if (!frame) {
      ++silence_;
      inRun_ = false;
      return;
    }
    silence_ = 0;
    if (inRun_ && std::abs(*frame - (runs_.back().Last + 1)) <= kNeighbourFrames) {
      runs_.back().Last = *frame;
    } else {
      runs_.push_back({*frame, *frame});
    }
    inRun_ = true;
  }

  QProcess& recorder_;
  QByteArray pending_;
  std::vector<TRun> runs_;
  bool inRun_ = false;
  std::int64_t silence_ = 0;
};

// The last run is at least this long.
auto LastRunHolds(std::int64_t frames) {
  return [frames](const std::vector<THeard::TRun>& runs) {
    return !runs.empty() && runs.back().Frames() >= frames;
  };
}

}  // namespace

class TestPulseOutputOnPipeWire : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TPipeWireServer> server_;
  std::unique_ptr<TScratchFolder> folder_;
  QProcess recorder_;

 private slots:
  void init() {
    server_ = std::make_unique<TPipeWireServer>();
    if (!server_->Running()) QSKIP("PipeWire could not be started here");
    folder_ = std::make_unique<TScratchFolder>();
    WriteFile(folder_->Path("KeloSong1.wav"), PlaceTellingSong());
    QVERIFY(server_->StartRecorder(recorder_));
  }
  void cleanup() {
    recorder_.kill();
    recorder_.waitForFinished();
    if (folder_) QVERIFY2(folder_->Errors.isEmpty(), qPrintable(folder_->Errors.join('\n')));
    folder_.reset();
    server_.reset();
  }

  // A second of the song in one piece, frame after frame as it was written.
  void theSongReachesTheSinkAsItIs() {
    THeard heard(recorder_);
    TMediaPlayer player;
    LoadSong(player, 1);
    StartSong(player);
    QVERIFY(heard.WaitFor(LastRunHolds(kRate)));
    QVERIFY2(heard.Runs().back().First < FramesOf(platform::kPulseQueue.count()),
             "the song is heard from its start");
    StopSong(player);
  }

  // Once the stream is gone the sink hears nothing more, and nothing of
  // what the stream had queued at Stop was heard.
  void stopSilencesTheSongAtOnce() {
    THeard heard(recorder_);
    TMediaPlayer player;
    LoadSong(player, 1);
    StartSong(player);
    QVERIFY(heard.WaitFor(LastRunHolds(kRate)));
    const std::int64_t handedOver = FramesOf(player.Position());
    StopSong(player);
    QVERIFY(QTest::qWaitFor([&] { return server_->Streams() == 0; }, kWaitMs));
    // A second of the monitor after the last sound, all of it silent.
    QVERIFY(QTest::qWaitFor([&] { return heard.SilenceSinceSound() >= kRate; }, kWaitMs));
    const std::int64_t lastHeard = heard.Runs().back().Last;
    QVERIFY2(lastHeard <= handedOver - FramesOf(300),
             qPrintable(
                 QString("heard up to frame %1 of %2 handed over").arg(lastHeard).arg(handedOver)));
  }

  // The PulseAudio service dies mid-song and a new one starts: the show's
  // ticks bring the song back, from where it was heard.
  void aRestartedServiceResumesTheSongWhereItWas() {
    THeard heard(recorder_);
    TMediaPlayer player;
    LoadSong(player, 1);
    StartSong(player);
    QTimer ticks;
    connect(&ticks, &QTimer::timeout, [&] { SongKeepAlive(player); });
    ticks.start(100);
    // Far enough into the song that starting over could not pass for
    // resuming.
    QVERIFY(heard.WaitFor(LastRunHolds(3 * kRate)));
    const std::size_t runsBefore = heard.Runs().size();
    QVERIFY(server_->RestartPulse());
    QVERIFY(heard.WaitFor([&](const std::vector<THeard::TRun>& runs) {
      return runs.size() > runsBefore && runs.back().Frames() >= kRate / 2;
    }));
    const std::vector<THeard::TRun>& runs = heard.Runs();
    const std::int64_t before = runs[runsBefore - 1].Last, after = runs[runsBefore].First;
    const QString where = QString("heard up to %1 ms, then from %2 ms")
                              .arg(before * 1000 / kRate)
                              .arg(after * 1000 / kRate);
    qInfo("%s", qPrintable(where));
    QVERIFY2(after <= before + FramesOf(50), qPrintable("skipped: " + where));
    QVERIFY2(after >= before - FramesOf(platform::kPulseQueue.count()),
             qPrintable("went back too far: " + where));
    QCOMPARE(player.Mode(), TMPModes::mpPlaying);
  }
};

QTEST_GUILESS_MAIN(TestPulseOutputOnPipeWire)
#include "test_pulse_output_on_pipewire.moc"
