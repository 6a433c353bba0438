// What the program costs a desktop with a real sound server, measured from
// outside, against the floor (see FloorComparison.h). Starts its own
// PulseAudio daemon and Xvfb (PowerRig.h), runs the program in a child
// process (this executable with --program, the real windows and songs,
// SDL_AUDIODRIVER=pulseaudio) and reports:
//   - beside the floor program, in alternating rounds: CPU of the program,
//     the sound server and the X server, stopped and playing; wake-ups
//     (voluntary context switches, all threads); the X server's CPU per
//     drawn frame; exec to first paint; private memory after a show of
//     Snow fairy; then the targets table;
//   - Stop to silence, from the null sink's monitor;
//   - the longest UI stall in 200 fast Play, Stop and song commands;
//   - the song's return after the sound server is killed and restarted, and
//     the time to exit while the sound server is frozen;
//   - peak memory while reading crafted song files.
// Every process it starts is ended by its PID.
//   bench_power [stopped-s playing-s show-s rounds first-paints]  (10 20 60 3 10)
// With 0 rounds it measures start-up alone.
#include <signal.h>
#include <time.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchChild.h"
#include "bench/CraftedSongs.h"
#include "bench/FloorComparison.h"
#include "bench/PowerRig.h"
#include "bench/ProcessProbe.h"
#include "music/uSong.h"
#include "platform/MediaPlayer.h"
#include "shell/ProcessSettings.h"
#include "shell/Program.h"
#include "tests/fixtures/Named.h"

namespace {

using namespace std::chrono_literals;

// ---------------------------------------------------------------- child modes

QAction* Action(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* action = window->findChild<QAction*>(name)) return action;
  }
  return nullptr;
}

// 200 commands, one every 5 ms, as fast clicking would give them: the
// longest a command took and the longest the event loop was late.
void CommandStorm() {
  const std::vector<QAction*> cycle{Action("miPlay"), Action("miStop"), Action("miKeloSong2"),
                                    Action("miPlay"), Action("miStop"), Action("miKeloSong1")};
  auto* timer = new QTimer;
  auto count = std::make_shared<int>(0);
  auto longest = std::make_shared<double>(0);
  auto last = std::make_shared<double>(MonotonicMs());
  QObject::connect(timer, &QTimer::timeout, [=] {
    const double start = MonotonicMs();
    *longest = std::max(*longest, start - *last - 5);
    cycle[static_cast<std::size_t>(*count % 6)]->trigger();
    const double end = MonotonicMs();
    *longest = std::max(*longest, end - start);
    *last = end;
    if (++*count == 200) {
      timer->deleteLater();
      Action("miStop")->trigger();
      Say(QString("storm %1").arg(*longest, 0, 'f', 1));
    }
  });
  timer->start(5);
}

// Commands from the measuring process, one a line.
void Obey(const QByteArray& command, const long& drawn) {
  if (command == "play") {
    Action("miPlay")->trigger();
  } else if (command == "stop") {
    Action("miStop")->trigger();
    Say(QString("stopped %1").arg(MonotonicMs(), 0, 'f', 3));
  } else if (command.startsWith("choose ")) {
    Action(command.mid(7).constData())->trigger();
  } else if (command == "drawn") {
    Say(QString("drawn %1").arg(drawn));
  } else if (command == "storm") {
    CommandStorm();
  } else if (command == "quit") {
    QApplication::quit();
  }
}

int RunProgram(int argc, char* argv[], bool firstPaintOnly) {
  PrepareProcess();  // as main does
  QApplication application(argc, argv);
  InitialiseApplication();
  TProgram program;
  long drawn = 0;  // frames put on the window, the plain globe at a Stop included
  QObject::connect(NamedWindow<TfmKalvo>("fmKalvo"), &TfmKalvo::presented, [&drawn] { ++drawn; });
  WatchFirstPaint(firstPaintOnly);
  ObeyStandardInput([&drawn](const QByteArray& command) { Obey(command, drawn); });
  return program.Run();
}

// Opens one song file and reports the peak memory it took.
int PeakOfSong(const char* path) {
  platform::TMediaPlayer player;
  player.FileName = QString::fromLocal8Bit(path);
  QString outcome = "accepted";
  try {
    player.Open();
  } catch (const std::exception& error) {
    outcome = QString::fromStdString(error.what());
  }
  Say(QString("peak %1 %2").arg(ProcessStatusKb("VmHWM")).arg(outcome));
  return 0;
}

// ------------------------------------------------------- the measuring process

// The null sink's monitor, recorded in small chunks, each noted with the
// time it arrived and whether it held any sound.
class TMonitor {
 public:
  using TChunks = std::vector<std::pair<double, bool>>;

  explicit TMonitor(const TServers& servers) {
    recorder_.setProcessEnvironment(servers.Env);
    recorder_.start("parec", {"-d", "bench.monitor", "--raw", "--format=s16le", "--channels=2",
                              "--rate=44100", "--latency-msec=5"});
    recorder_.waitForStarted();
  }
  ~TMonitor() {
    ::kill(static_cast<pid_t>(recorder_.processId()), SIGTERM);
    recorder_.waitForFinished(2000);
  }

  TChunks Record(int ms) {
    TChunks chunks;
    const double end = MonotonicMs() + ms;
    while (MonotonicMs() < end) {
      if (!recorder_.waitForReadyRead(5)) continue;
      const QByteArray bytes = recorder_.readAll();
      const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.constData());
      const bool sound =
          std::any_of(samples, samples + bytes.size() / 2, [](std::int16_t s) { return s != 0; });
      chunks.emplace_back(MonotonicMs(), sound);
    }
    return chunks;
  }

  static bool AnySound(const TChunks& chunks) {
    return std::any_of(chunks.begin(), chunks.end(), [](auto c) { return c.second; });
  }

 private:
  QProcess recorder_;
};

// How long sound goes on after each of five Stops.
void MeasureStopToSilence(TChild& child, TServers& servers) {
  TMonitor monitor(servers);
  double worst = 0;
  int heard = 0;
  for (int trial = 0; trial < 5; ++trial) {
    child.Send("play");
    const TMonitor::TChunks playing = monitor.Record(3000);
    child.Send("stop");
    const TMonitor::TChunks after = monitor.Record(1000);
    const double stoppedAt = child.Await("stopped").toDouble();
    if (!TMonitor::AnySound(playing)) continue;
    ++heard;
    double lastSound = stoppedAt;
    for (auto [at, sound] : after) {
      if (sound && at > stoppedAt) lastSound = at;
    }
    worst = std::max(worst, lastSound - stoppedAt);
  }
  std::printf(
      "Stop to silence at the sink's monitor: worst of %d trials %.0f ms "
      "(includes the recorder's ~5 ms latency)\n",
      heard, worst);
}

// The sound server crashes mid-show and a new one starts: the show's ticks
// bring the song back by themselves.
void MeasureServerRestart(TChild& child, TServers& servers) {
  child.Send("play");
  std::this_thread::sleep_for(2s);
  if (!servers.RestartPulse()) return (void)std::printf("sound server did not restart\n");
  const double restarted = MonotonicMs();
  TMonitor monitor(servers);
  const TMonitor::TChunks chunks = monitor.Record(5000);
  const auto first = std::find_if(chunks.begin(), chunks.end(), [](auto c) { return c.second; });
  if (first == chunks.end()) {
    std::printf("after a sound server restart mid-show: no sound within 5 s\n");
  } else {
    std::printf(
        "after a sound server restart mid-show: sound again %.0f ms after the new server "
        "was up, with no command\n",
        first->first - restarted);
  }
  child.Send("stop");
  child.Await("stopped");
}

// Exit while the sound server is frozen (SIGSTOP) in the middle of a song.
void MeasureExitWithFrozenServer(TChild& child, TServers& servers) {
  child.Send("play");
  std::this_thread::sleep_for(2s);
  ::kill(servers.PulsePid(), SIGSTOP);
  const double start = MonotonicMs();
  child.Send("quit");
  const bool ended = child.Process.waitForFinished(60000);
  std::printf("exit with the sound server frozen mid-song: %s after %.0f ms\n",
              ended ? "ended" : "NOT ended", MonotonicMs() - start);
  ::kill(servers.PulsePid(), SIGCONT);
}

void MeasureSongPeaks(TServers& servers) {
  QProcessEnvironment env = servers.Env;
  env.insert("SDL_AUDIODRIVER", "dummy");
  for (const TCraftedSong& song : CraftedSongs()) {
    const QString path = servers.Dir.filePath("crafted.wav");
    WriteCraftedSong(path, song);
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--peak", path});
    child.waitForFinished(60000);
    const QString line = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    const QStringList words = line.split(' ');
    std::printf("peak memory reading %-48s %6.1f MB  (%s)\n", song.Name,
                words.value(1).toDouble() / 1024, qPrintable(words.mid(2).join(' ')));
    QFile::remove(path);
  }
}

int Measure(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);  // for QProcess
  TComparisonTimes times;
  if (argc > 1) times.StoppedSeconds = std::atof(argv[1]);
  if (argc > 2) times.PlayingSeconds = std::atof(argv[2]);
  if (argc > 3) times.ShowSeconds = std::atof(argv[3]);
  if (argc > 4) times.Rounds = std::max(0, std::atoi(argv[4]));
  if (argc > 5) times.FirstPaints = std::max(1, std::atoi(argv[5]));
  TServers servers;
  if (!servers.Start()) {
    std::printf("bench_power: could not start pulseaudio and Xvfb; skipped\n");
    return 0;
  }
  if (times.Rounds == 0) {
    CompareStarts(servers, times.FirstPaints);
    return 0;
  }
  CompareWithFloor(servers, times);
  {
    TChild child(servers, {"--program"});
    child.Await("ready");
    MeasureStopToSilence(child, servers);
    child.Send("storm");
    std::printf("longest UI stall in 200 fast Play/Stop/song commands: %s ms\n",
                qPrintable(child.Await("storm", 60000)));
    MeasureServerRestart(child, servers);
    MeasureExitWithFrozenServer(child, servers);
  }
  MeasureSongPeaks(servers);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode == "--program" || mode == "--first-paint") {
    return RunProgram(argc, argv, mode == "--first-paint");
  }
  if (mode == "--peak" && argc > 2) return PeakOfSong(argv[2]);
  return Measure(argc, argv);
}
