/*
 * Compares the program and the floor as long-running child processes and prints a markdown table
 * of medians. Each round measures both stopped, then both playing, with the floor's playing phase
 * joined by a paplay process started just for it. Every phase samples the usage of the child, the
 * sound server, the X server and any paplay before and after a sleep, and brackets that span with
 * "drawn" queries for the frame count. Start-up is measured apart, with fresh children run to
 * their first paint, and memory is read last, with both playing at once.
 */
#include "bench/FloorComparison.h"

#include <signal.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench/BenchChild.h"
#include "bench/ProcessProbe.h"
#include "platform/PulseOutput.h"

namespace {

using namespace std::chrono_literals;

// The null sink suspends 5 s after its last stream ends (module-suspend-on-
// idle); stopped phases start after that, from the same quiet state.
constexpr auto kSinkSettles = 6s;
// A stream's start (connection, first fill) is left out of playing phases.
constexpr auto kPlayingSettles = 2s;

// Takes the vector by value, so sorting leaves the caller's alone; an even count averages the two
// middle values, e.g. {4,1,3,2} sorts to {1,2,3,4} and gives 2.5, and an empty list gives 0.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// What the processes of one phase cost: the measured program (the program
// or the floor), the sound server, the X server and, for the floor playing,
// paplay; and the frames the measured program drew meanwhile.
struct TPhase {
  double Seconds = 0;
  std::vector<TUsage> Usage;
  long Drawn = 0;

  // Indices into Usage, matching the order of pids in MeasurePhase; kPaplay is present only when a
  // paplay pid was given.
  static constexpr std::size_t kSubject = 0, kSound = 1, kX = 2, kPaplay = 3;

  double CpuPercent(std::size_t i) const { return Usage[i].CpuPercent(Seconds); }
  double WakeupsPerSecond(std::size_t i) const { return Usage[i].WakeupsPerSecond(Seconds); }
  double AllCpuPercent() const {
    double sum = 0;
    for (std::size_t i = 0; i < Usage.size(); ++i) sum += CpuPercent(i);
    return sum;
  }
  // Every process but the X server.
  double WakeupsWithoutXPerSecond() const {
    double sum = 0;
    for (std::size_t i = 0; i < Usage.size(); ++i) {
      if (i != kX) sum += WakeupsPerSecond(i);
    }
    return sum;
  }
  double XMicrosecondsPerFrame() const {
    // Turns the X server's CPU nanoseconds into microseconds per frame, e.g. 20 ms (2e7 ns) over
    // 200 frames gives 100 us; with no frames it gives 0 rather than dividing by zero.
    return Drawn > 0 ? static_cast<double>(Usage[kX].CpuNanoseconds) * 1e-3 / Drawn : 0;
  }
};

// The frames drawn so far. The child goes back to sleep some time after it
// answers: that wake-up must not fall in the phase that follows.
long Drawn(TChild& child) {
  child.Send("drawn");
  const long drawn = child.Await("drawn").toLong();
  std::this_thread::sleep_for(50ms);
  return drawn;
}

TPhase MeasurePhase(const char* name, TChild& child, const TServers& servers, double seconds,
                    pid_t paplay = 0) {
  std::vector<pid_t> pids{child.Pid(), servers.PulsePid(), servers.XPid()};
  if (paplay != 0) pids.push_back(paplay);
  // Drawn starts as minus the count before the phase, so adding the count after leaves the frames
  // drawn during it; this query runs before the first usage sample, keeping its wake-up out of the
  // span.
  TPhase phase{seconds, {}, -Drawn(child)};
  const auto threadsBefore = ThreadWakeups(child.Pid());
  for (pid_t pid : pids) phase.Usage.push_back(ProcessUsage(pid));
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  for (std::size_t i = 0; i < pids.size(); ++i) {
    // Each entry becomes the difference of its two samples, end less start.
    phase.Usage[i] = ProcessUsage(pids[i]) - phase.Usage[i];
  }
  const auto threadsAfter = ThreadWakeups(child.Pid());
  // Queried only after the last sample, so this query's own wake-up falls outside the measured
  // span.
  phase.Drawn += Drawn(child);
  std::printf(
      "%-16s %4.1f s | CPU %%: it %6.3f, sound server %6.3f, X %6.3f%s, all %6.3f | "
      "wake-ups/s: it %5.1f, sound server %5.1f%s | frames %ld\n",
      name, seconds, phase.CpuPercent(TPhase::kSubject), phase.CpuPercent(TPhase::kSound),
      phase.CpuPercent(TPhase::kX),
      paplay != 0
          ? qPrintable(QString(", paplay %1").arg(phase.CpuPercent(TPhase::kPaplay), 0, 'f', 3))
          : "",
      phase.AllCpuPercent(), phase.WakeupsPerSecond(TPhase::kSubject),
      phase.WakeupsPerSecond(TPhase::kSound),
      paplay != 0
          ? qPrintable(
                QString(", paplay %1").arg(phase.WakeupsPerSecond(TPhase::kPaplay), 0, 'f', 1))
          : "",
      phase.Drawn);
  std::printf("                 its wake-ups/s by thread:");
  // Rates are for the child's threads alone; a thread first seen after the phase began counts from
  // zero, the default that value() returns.
  for (auto [thread, count] : threadsAfter.asKeyValueRange()) {
    std::printf(" %s %.1f", qPrintable(thread),
                static_cast<double>(count - threadsBefore.value(thread)) / seconds);
  }
  std::printf("\n");
  std::fflush(stdout);
  return phase;
}

// paplay with the program's own buffering: a queue of kPulseQueue (the
// target length), refilled in requests of kPulseRequest (the minimum
// request), which paplay asks for as its latency and process time.
QStringList PaplayArguments() {
  // The song is looked for beside the running executable.
  const QString song = QCoreApplication::applicationDirPath() + "/KeloSong1.wav";
  return {QString("--latency-msec=%1").arg(platform::kPulseQueue.count()),
          QString("--process-time-msec=%1").arg(platform::kPulseRequest.count()), song};
}

struct TRound {
  TPhase ProgramStopped, FloorStopped, ProgramPlaying, FloorPlaying;
};

TPhase MeasurePlaying(const char* name, TChild& child, const TServers& servers, double seconds,
                      pid_t paplay = 0) {
  // Stream start-up is left to settle before measuring, and the phase ends only after "stopped",
  // so the next phase starts with the child idle.
  child.Send("play");
  std::this_thread::sleep_for(kPlayingSettles);
  TPhase phase = MeasurePhase(name, child, servers, seconds, paplay);
  child.Send("stop");
  child.Await("stopped");
  return phase;
}

TRound MeasureRound(TChild& program, TChild& floor, const TServers& servers,
                    const TComparisonTimes& times) {
  TRound round;
  std::this_thread::sleep_for(kSinkSettles);
  // Within a round the program and the floor alternate, stopped phases first, so each pair of
  // figures is measured back to back.
  round.ProgramStopped = MeasurePhase("program stopped", program, servers, times.StoppedSeconds);
  round.FloorStopped = MeasurePhase("floor stopped", floor, servers, times.StoppedSeconds);
  round.ProgramPlaying = MeasurePlaying("program playing", program, servers, times.PlayingSeconds);
  QProcess paplay;
  paplay.setProcessEnvironment(servers.Env);
  // paplay gets the servers' environment, as the children do.
  paplay.start("paplay", PaplayArguments());
  paplay.waitForStarted();
  round.FloorPlaying = MeasurePlaying("floor + paplay", floor, servers, times.PlayingSeconds,
                                      static_cast<pid_t>(paplay.processId()));
  ::kill(static_cast<pid_t>(paplay.processId()), SIGTERM);
  paplay.waitForFinished(3000);
  return round;
}

// Exec to first paint and the CPU the process spent until then, in ms.
struct TStart {
  double Wall = 0, Cpu = 0;
};

TStart FirstPaint(const TServers& servers, const QStringList& args) {
  TChild child(servers, args);
  // Wall time is the reported paint moment less StartedAt; a missing word reads as 0 through
  // value().
  const QStringList words = child.Await("first-paint").split(' ');
  // Waits up to 5 s for this child to exit before the next start.
  child.Process.waitForFinished(5000);
  return {words.value(0).toDouble() - child.StartedAt, words.value(1).toDouble()};
}

struct TStarts {
  std::vector<double> ProgramWall, ProgramCpu, FloorWall, FloorCpu;
};

TStarts MeasureStarts(const TServers& servers, int count) {
  TStarts starts;
  // One program start and one floor start per run, interleaved.
  for (int run = 0; run < count; ++run) {
    const TStart program = FirstPaint(servers, {"--first-paint"});
    const TStart floor = FirstPaint(servers, {kFloor, "--first-paint"});
    starts.ProgramWall.push_back(program.Wall);
    starts.ProgramCpu.push_back(program.Cpu);
    starts.FloorWall.push_back(floor.Wall);
    starts.FloorCpu.push_back(floor.Cpu);
  }
  return starts;
}

// Anonymous private memory, both children playing at once (the program
// Snow fairy, the floor its frames) for the show's length, in MB.
std::pair<double, double> MeasureShowMemory(TChild& program, TChild& floor, double seconds) {
  program.Send("choose miHatuyuki");
  program.Send("play");
  floor.Send("play");
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  // Read while both are still playing; SmapsRollupKb gives kB, divided by 1024 for MB.
  const std::pair<double, double> memory{SmapsRollupKb(program.Pid(), "Anonymous") / 1024.0,
                                         SmapsRollupKb(floor.Pid(), "Anonymous") / 1024.0};
  // Both are stopped and awaited, so neither is left playing.
  for (TChild* child : {&program, &floor}) {
    child->Send("stop");
    child->Await("stopped");
  }
  return memory;
}

// Applies `figure` to each round and takes the median, so a figure is the median of per-round
// values.
template <typename Figure>
double MedianOver(const std::vector<TRound>& rounds, Figure figure) {
  std::vector<double> values;
  for (const TRound& round : rounds) values.push_back(figure(round));
  return Median(values);
}

void Row(const char* measure, double program, double floor, const char* unit, const char* target) {
  // The ratio is program over floor, 0 when the floor's figure is 0; e.g. 1.4 % against 2.0 %
  // prints 0.70x.
  std::printf("| %s | %.3f %s | %.3f %s | %.2fx | %s |\n", measure, program, unit, floor, unit,
              floor > 0 ? program / floor : 0, target);
}

void PrintStartRows(const TStarts& starts) {
  Row("exec to first paint", Median(starts.ProgramWall), Median(starts.FloorWall), "ms",
      "<= 1.25x");
  Row("CPU to first paint", Median(starts.ProgramCpu), Median(starts.FloorCpu), "ms", "");
}

void PrintTable(const std::vector<TRound>& rounds, const TStarts& starts,
                std::pair<double, double> memory, const TComparisonTimes& times) {
  std::printf(
      "\nTargets: medians of %d rounds (%.0f s stopped, %.0f s playing), first paint median "
      "of %d starts each\n",
      times.Rounds, times.StoppedSeconds, times.PlayingSeconds, times.FirstPaints);
  std::printf("| measure | program | floor | ratio | target |\n|---|---|---|---|---|\n");
  // Sums every sampled process of each phase: the floor's sum includes paplay, while the program's
  // phase has no fourth entry.
  Row("playing: CPU, program + sound server + X server, against floor + paplay",
      MedianOver(rounds, [](auto& r) { return r.ProgramPlaying.AllCpuPercent(); }),
      MedianOver(rounds, [](auto& r) { return r.FloorPlaying.AllCpuPercent(); }), "%", "<= 0.7x");
  Row("playing: wake-ups/s, program + sound server, against floor + paplay",
      MedianOver(rounds, [](auto& r) { return r.ProgramPlaying.WakeupsWithoutXPerSecond(); }),
      MedianOver(rounds, [](auto& r) { return r.FloorPlaying.WakeupsWithoutXPerSecond(); }), "/s",
      "<= 0.7x");
  Row("X server CPU per drawn tick",
      MedianOver(rounds, [](auto& r) { return r.ProgramPlaying.XMicrosecondsPerFrame(); }),
      MedianOver(rounds, [](auto& r) { return r.FloorPlaying.XMicrosecondsPerFrame(); }), "us",
      "<= 0.5x");
  PrintStartRows(starts);
  Row("playing: UI process CPU (program, floor)",
      MedianOver(rounds, [](auto& r) { return r.ProgramPlaying.CpuPercent(TPhase::kSubject); }),
      MedianOver(rounds, [](auto& r) { return r.FloorPlaying.CpuPercent(TPhase::kSubject); }), "%",
      "");
  // Printed directly, as memory has no ratio column.
  std::printf(
      "| private (anonymous) memory after %.0f s of Snow fairy | %.2f MB | %.2f MB | | <= 5 MB |\n",
      times.ShowSeconds, memory.first, memory.second);
  std::printf(
      "| stopped: CPU and wake-ups/s of the program | %.3f %%, %.1f/s | %.3f %%, %.1f/s | | 0 |\n",
      MedianOver(rounds, [](auto& r) { return r.ProgramStopped.CpuPercent(TPhase::kSubject); }),
      MedianOver(rounds,
                 [](auto& r) { return r.ProgramStopped.WakeupsPerSecond(TPhase::kSubject); }),
      MedianOver(rounds, [](auto& r) { return r.FloorStopped.CpuPercent(TPhase::kSubject); }),
      MedianOver(rounds,
                 [](auto& r) { return r.FloorStopped.WakeupsPerSecond(TPhase::kSubject); }));
  std::fflush(stdout);
}

}  // namespace

void CompareStarts(TServers& servers, int count) {
  std::printf("| measure | program | floor | ratio | target |\n|---|---|---|---|---|\n");
  PrintStartRows(MeasureStarts(servers, count));
}

// Start-ups are measured before the long-running children exist; the rounds then reuse one program
// and one floor child, each awaited until "ready".
void CompareWithFloor(TServers& servers, const TComparisonTimes& times) {
  std::printf("paplay %s\n", qPrintable(PaplayArguments().join(' ')));
  const TStarts starts = MeasureStarts(servers, times.FirstPaints);
  TChild program(servers, {"--program"});
  TChild floor(servers, {kFloor});
  program.Await("ready");
  floor.Await("ready");
  std::vector<TRound> rounds;
  // With Rounds 0 no round runs, and every MedianOver in the table gives 0.
  for (int i = 0; i < times.Rounds; ++i)
    rounds.push_back(MeasureRound(program, floor, servers, times));
  const auto memory = MeasureShowMemory(program, floor, times.ShowSeconds);
  PrintTable(rounds, starts, memory, times);
}
