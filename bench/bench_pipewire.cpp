// What the program and the sound servers cost together, on the two servers
// a desktop runs, side by side in one run:
//   - a private PipeWire: pipewire, its session manager wireplumber (on a
//     session D-Bus of its own) and its PulseAudio service pipewire-pulse,
//     with a null sink driving the graph;
//   - a private PulseAudio with a null sink that suspends when idle.
// On each: the servers alone, the real program (bench_power --program, its
// windows on a private Xvfb) stopped after a song and playing it, and
// paplay of the same song with its defaults, the reference for what any
// player costs there. Wake-ups (voluntary context switches, all threads)
// and CPU per process, then the figures the program is held to.
// Each phase waits for the sink to settle (suspended when nothing plays)
// before it is measured. Every process it starts is ended by its PID.
//   bench_pipewire [seconds-per-phase]   (20)
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <map>
#include <thread>

#include "bench/ProcessProbe.h"
#include "tests/fixtures/PipeWireServer.h"
#include "tests/fixtures/PulseClient.h"
#include "tests/fixtures/PulseServer.h"
#include "tests/fixtures/ServerProcess.h"

namespace {

using namespace std::chrono_literals;
using TProcesses = std::vector<std::pair<QString, pid_t>>;

constexpr int kSettleMs = 60000;
constexpr double kQuietWakeups = 20;

// Wake-ups/s and CPU % of each process over one phase.
struct TCost {
  std::map<QString, std::pair<double, double>> ByProcess;
  // Wake-ups/s of the program's threads: its sound threads apart from the
  // show's drawing.
  std::map<QString, double> ProgramThreads;
  double Wakeups() const {
    double sum = 0;
    for (const auto& [name, cost] : ByProcess) sum += cost.first;
    return sum;
  }
  double Cpu() const {
    double sum = 0;
    for (const auto& [name, cost] : ByProcess) sum += cost.second;
    return sum;
  }
};

TCost Measure(const TProcesses& processes, double seconds) {
  const auto program = std::find_if(processes.begin(), processes.end(),
                                    [](const auto& process) { return process.first == "program"; });
  QMap<QString, std::int64_t> threadsBefore;
  if (program != processes.end()) threadsBefore = ThreadWakeups(program->second);
  std::vector<TUsage> before;
  for (const auto& process : processes) before.push_back(ProcessUsage(process.second));
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  TCost cost;
  for (std::size_t i = 0; i < processes.size(); ++i) {
    const TUsage used = ProcessUsage(processes[i].second) - before[i];
    cost.ByProcess[processes[i].first] = {used.WakeupsPerSecond(seconds), used.CpuPercent(seconds)};
  }
  if (program == processes.end()) return cost;
  for (auto [name, count] : ThreadWakeups(program->second).asKeyValueRange()) {
    cost.ProgramThreads[name] = static_cast<double>(count - threadsBefore.value(name)) / seconds;
  }
  return cost;
}

void Print(const char* server, const char* phase, const TCost& cost) {
  for (const auto& [name, figures] : cost.ByProcess) {
    std::printf("%-10s  %-22s  %-15s %8.1f %8.3f\n", server, phase, qPrintable(name), figures.first,
                figures.second);
  }
  std::printf("%-10s  %-22s  %-15s %8.1f %8.3f\n", server, phase, "= together", cost.Wakeups(),
              cost.Cpu());
  if (!cost.ProgramThreads.empty()) std::printf("            the program's wake-ups/s by thread:");
  for (const auto& [name, wakeups] : cost.ProgramThreads) {
    std::printf(" %s %.1f", qPrintable(name), wakeups);
  }
  std::printf(cost.ProgramThreads.empty() ? "\n" : "\n\n");
  std::fflush(stdout);
}

// The sink has stopped, as it does a few seconds after the last stream,
// and the processes are quiet (the session manager keeps busy for a while
// after it starts, more so on a loaded machine).
bool Settle(const TProcesses& processes) {
  const bool suspended = QTest::qWaitFor(
      [] {
        for (const QString& line : Pactl({"list", "short", "sinks"}).split('\n')) {
          if (line.section('\t', 1, 1) == "test") return line.contains("SUSPENDED");
        }
        return false;
      },
      kSettleMs);
  return suspended &&
         QTest::qWaitFor([&] { return Measure(processes, 1).Wakeups() < kQuietWakeups; },
                         kSettleMs);
}

// The real program, its windows on `display`, obeying commands on stdin.
class TProgram {
 public:
  TProgram(QProcessEnvironment env, const QString& display) {
    env.insert("DISPLAY", display);
    env.insert("SDL_AUDIODRIVER", "pulseaudio");
    env.remove("QT_QPA_PLATFORM");
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_.start(QCoreApplication::applicationDirPath() + "/bench_power", {"--program"});
  }
  ~TProgram() { EndServer(process_); }

  bool Ready() { return Await("ready"); }
  void Send(const char* command) {
    process_.write(QByteArray(command) + "\n");
    process_.waitForBytesWritten(1000);
  }
  bool Await(const QString& tag) {
    return QTest::qWaitFor(
        [&] {
          while (process_.canReadLine()) {
            if (process_.readLine().startsWith(tag.toUtf8())) return true;
          }
          return false;
        },
        60000);
  }
  pid_t Pid() const { return static_cast<pid_t>(process_.processId()); }

 private:
  QProcess process_;
};

struct TFigures {
  TCost Alone, Stopped, Playing, Reference;
};

// The four phases on one server set; `servers` are its processes.
TFigures MeasureOn(const char* server, const TProcesses& servers, const QProcessEnvironment& env,
                   const QString& display, const QString& song, double seconds) {
  TFigures figures;
  if (!Settle(servers)) std::printf("%s: the servers did not settle when idle\n", server);
  figures.Alone = Measure(servers, seconds);
  Print(server, "servers alone", figures.Alone);
  {
    TProgram program(env, display);
    if (!program.Ready()) std::printf("%s: the program did not start\n", server);
    TProcesses all = servers;
    all.emplace_back("program", program.Pid());
    program.Send("play");
    std::this_thread::sleep_for(2s);
    figures.Playing = Measure(all, seconds);
    Print(server, "program playing", figures.Playing);
    program.Send("stop");
    program.Await("stopped");
    if (!Settle(all)) std::printf("%s: the servers did not settle after Stop\n", server);
    figures.Stopped = Measure(all, seconds);
    Print(server, "program stopped", figures.Stopped);
    program.Send("quit");
  }
  QProcess paplay;
  paplay.setProcessEnvironment(env);
  paplay.start("paplay", {song});
  paplay.waitForStarted();
  std::this_thread::sleep_for(2s);
  TProcesses all = servers;
  all.emplace_back("paplay", static_cast<pid_t>(paplay.processId()));
  figures.Reference = Measure(all, seconds);
  Print(server, "paplay playing", figures.Reference);
  EndServer(paplay);
  return figures;
}

QString LoadAverage() {
  QFile file("/proc/loadavg");
  return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(' ', 0, 2)
                                        : QStringLiteral("?");
}

void PrintTargets(const TFigures& pipewire, const TFigures& pulse) {
  const double wakeups = pipewire.Playing.Wakeups() / pipewire.Reference.Wakeups();
  const double cpu = pipewire.Playing.Cpu() / pipewire.Reference.Cpu();
  std::printf("| measure | measured | target |\n|---|---|---|\n");
  std::printf(
      "| PipeWire playing: program + servers against paplay + servers, wake-ups | %.1f/s "
      "against %.1f/s = %.2fx | <= 0.6x |\n",
      pipewire.Playing.Wakeups(), pipewire.Reference.Wakeups(), wakeups);
  std::printf(
      "| PipeWire playing: program + servers against paplay + servers, CPU | %.3f %% "
      "against %.3f %% = %.2fx | <= 0.6x |\n",
      pipewire.Playing.Cpu(), pipewire.Reference.Cpu(), cpu);
  std::printf(
      "| PipeWire stopped: program + servers beyond the servers alone | %+.1f wake-ups/s "
      "(%.1f against %.1f) | <= 1/s |\n",
      pipewire.Stopped.Wakeups() - pipewire.Alone.Wakeups(), pipewire.Stopped.Wakeups(),
      pipewire.Alone.Wakeups());
  std::printf(
      "| PulseAudio playing: program + server | %.1f wake-ups/s, %.3f %% | <= 56/s, "
      "<= 0.52 %% |\n",
      pulse.Playing.Wakeups(), pulse.Playing.Cpu());
  std::printf(
      "| PulseAudio playing: program + server against paplay + server | %.2fx wake-ups, "
      "%.2fx CPU | |\n",
      pulse.Playing.Wakeups() / pulse.Reference.Wakeups(),
      pulse.Playing.Cpu() / pulse.Reference.Cpu());
  std::printf(
      "| PulseAudio stopped: program + server beyond the server alone | %+.1f wake-ups/s | |\n",
      pulse.Stopped.Wakeups() - pulse.Alone.Wakeups());
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
  const QString song = QCoreApplication::applicationDirPath() + "/KeloSong1.wav";
  QProcess x;
  PrepareServer(x, QProcessEnvironment::systemEnvironment(), "/dev/null");
  x.setStandardOutputFile(QString());  // the display number comes on stdout
  x.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  if (!x.waitForReadyRead(10000)) {
    std::printf("bench_pipewire: Xvfb could not be started; skipped\n");
    return 0;
  }
  const QString display = ":" + QString::fromLatin1(x.readLine().trimmed());
  std::printf(
      "Wake-ups/s and CPU %% of one core per process, %.0f s a phase; %ld cores, load "
      "average %s at the start\nsong %s\n\n",
      seconds, sysconf(_SC_NPROCESSORS_ONLN), qPrintable(LoadAverage()), qPrintable(song));
  std::printf("%-10s  %-22s  %-15s %8s %8s\n", "server", "phase", "process", "wake/s", "CPU %");
  TFigures pipewire, pulse;
  {
    TPipeWireServer server;
    if (!server.Running()) {
      std::printf("bench_pipewire: PipeWire could not be started; skipped\n");
      return 0;
    }
    pipewire = MeasureOn("PipeWire", server.Processes(), server.ClientEnvironment(), display, song,
                         seconds);
  }
  {
    TPulseServer server({}, /*suspendWhenIdle=*/true);
    if (!server.Running()) {
      std::printf("bench_pipewire: PulseAudio could not be started; skipped\n");
      return 0;
    }
    pulse = MeasureOn("PulseAudio", {{"pulseaudio", server.Pid()}},
                      QProcessEnvironment::systemEnvironment(), display, song, seconds);
  }
  std::printf("load average at the end %s\n\n", qPrintable(LoadAverage()));
  PrintTargets(pipewire, pulse);
  EndServer(x);
  return 0;
}
