// A whole show in the real program, measured from the inside: start-up to
// the first paint of the globe, the tick rhythm, the CPU it costs and its
// resident memory. Run it on a real display (or under xvfb-run):
//   bench_show [seconds]      (default 60)
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "shell/Program.h"
#include "tests/fixtures/KalvoProbe.h"
#include "tests/fixtures/Named.h"

namespace {

// Seconds since this process started, from the kernel's record of it.
double SecondsSinceProcessStart() {
  QFile stat("/proc/self/stat");
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  // The command name in brackets may hold spaces, so fields are counted after the last ')' and its
  // space; index 19 is then the start time in clock ticks since boot.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  const double started = fields.value(19).toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
  timespec now{};
  // The boot-time clock counts from the same origin as that start time.
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ResidentMegabytes() {
  QFile statm("/proc/self/statm");
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  // The second field counts resident pages: 5000 pages of 4096 bytes make about 19.5 MB.
  const long pages = statm.readAll().split(' ').value(1).toLong();
  return static_cast<double>(pages) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

// Notes the moment the globe is first painted.
class FirstPaintWatch : public QObject {
 public:
  double seconds = -1;
  bool eventFilter(QObject*, QEvent* event) override {
    // Only the first paint sets the time, and returning false lets the view still paint it.
    if (event->type() == QEvent::Paint && seconds < 0) seconds = SecondsSinceProcessStart();
    return false;
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  // A zero, negative or non-numeric argument becomes one second.
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  QApplication application(argc, argv);
  InitialiseApplication();
  TProgram program;
  TfmKalvo& window = *NamedWindow<TfmKalvo>("fmKalvo");
  FirstPaintWatch watch;
  const TKalvoProbe probe(window);
  probe.GlobeView()->installEventFilter(&watch);

  long ticks = 0;
  // The timer's own handler is kept and called by the wrapper, so ticks are counted without
  // changing what they do.
  const auto tick = probe.Timer().OnTimer;
  probe.Timer().OnTimer = [&] {
    ++ticks;
    tick();
  };
  // minRss starts high so the first sample replaces it.
  double cpuAtStart = 0, minRss = 1e9, maxRss = 0;
  const auto sampleRss = [&] {
    const double rss = ResidentMegabytes();
    minRss = std::min(minRss, rss);
    maxRss = std::max(maxRss, rss);
  };
  QElapsedTimer elapsed;
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, sampleRss);
  // Play starts half a second in, and the CPU, clock and memory baselines are taken there, so
  // start-up is left out of them.
  QTimer::singleShot(500, [&] {
    window.miPlayClick();
    cpuAtStart = CpuSeconds();
    elapsed.start();
    sampleRss();
    sampler.start(5000);
  });
  QTimer::singleShot(500 + seconds * 1000, [&] {
    const double wall = static_cast<double>(elapsed.nsecsElapsed()) * 1e-9;
    const double cpu = CpuSeconds() - cpuAtStart;
    std::printf("first paint after process start: %.0f ms\n", watch.seconds * 1000);
    // Ten ticks are expected per second of wall time.
    std::printf("ticks in %.1f s: %ld (expected %.0f)\n", wall, ticks, wall * 10);
    // For example 3 s of CPU over 60 s of wall time is 5 % of one core.
    std::printf("cpu: %.2f s user+system = %.2f %% of one core\n", cpu, 100 * cpu / wall);
    std::printf("resident memory: %.1f to %.1f MB (now %.1f MB)\n", minRss, maxRss,
                ResidentMegabytes());
    // The report is flushed before the window closes.
    std::fflush(stdout);
    window.close();
  });
  return program.Run();
}
