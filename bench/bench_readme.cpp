// The read-me viewer with the files hardest for it, each at the viewer's size
// limit: the time from the show command until the window has painted and its
// event loop answers again, the time to jump to the end of the text (each
// also as the UI thread's processor time, which other work on the machine
// does not inflate), and how far resident memory rises at its peak. Each
// case runs in a process of its own, so that no case inherits another's
// memory; the medians of five runs are shown.
//   bench_readme            every case at the size limit
//   bench_readme <bytes>    every case at another size
// It draws offscreen unless QT_QPA_PLATFORM names a platform.
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "bench/ProcessProbe.h"
#include "platform/Fonts.h"
#include "tests/fixtures/Named.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/WorstReadMes.h"
#include "windows/ReadMeFile.h"
#include "windows/uReadMe.h"

namespace {

// Each case runs this many times; the figures shown are the medians, which
// a busy moment of the machine does not move.
constexpr int kRuns = 5;

struct TCaseFigures {
  double ShowMs;
  double ShowCpuMs;
  double EndMs;
  double EndCpuMs;
  double PeakMb;
  QByteArray Errors;
};

// Returns once the events queued so far have been handled.
void WaitForTheLoopToAnswer() {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, &QEventLoop::quit);
  loop.exec();
}

// The UI thread's own processor time, in milliseconds: what the showing
// costs, however busy the rest of the machine is.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Lets the peak resident size start again from the current one.
void ResetPeakMemory() {
  QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
  if (clearRefs.open(QIODevice::WriteOnly)) clearRefs.write("5");
}

// One case: prints "<show ms> <its CPU ms> <end ms> <its CPU ms> <peak MB>
// <errors>".
int RunCase(int index, qsizetype size) {
  platform::InstallFontSubstitutions();
  const TWorstReadMe worst = WorstReadMes(size).at(index);
  TScratchFolder folder;
  const QString path = folder.Path(QStringLiteral("ReadMe.txt"));
  // A first showing with a small file readies the fonts and the window.
  WriteFile(path, "warm-up");
  TfmReadMe window;
  QPlainTextEdit* memo = Component<QPlainTextEdit>(window, "memReadMe");
  window.ShowModeless();
  WaitForTheLoopToAnswer();
  window.hide();
  WriteFile(path, worst.Bytes);

  ResetPeakMemory();
  const long before = ProcessStatusKb("VmRSS");
  QElapsedTimer clock;
  clock.start();
  double cpu = ThreadCpuMs();
  window.ShowModeless();
  memo->viewport()->repaint();
  WaitForTheLoopToAnswer();
  const double showMs = static_cast<double>(clock.nsecsElapsed()) * 1e-6;
  const double showCpuMs = ThreadCpuMs() - cpu;

  clock.restart();
  cpu = ThreadCpuMs();
  memo->moveCursor(QTextCursor::End);
  memo->viewport()->repaint();
  WaitForTheLoopToAnswer();
  const double endMs = static_cast<double>(clock.nsecsElapsed()) * 1e-6;
  const double endCpuMs = ThreadCpuMs() - cpu;
  const long peak = ProcessStatusKb("VmHWM");

  std::printf("%.1f %.1f %.1f %.1f %.1f %s\n", showMs, showCpuMs, endMs, endCpuMs,
              static_cast<double>(peak - before) / 1024.0,
              qPrintable(folder.Errors.join(QLatin1Char('|'))));
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 4 && qstrcmp(argv[1], "--case") == 0) {
    QApplication application(argc, argv);
    return RunCase(std::atoi(argv[2]), std::atoll(argv[3]));
  }
  const qsizetype size = argc > 1 ? std::atoll(argv[1]) : kReadMeSizeLimit;
  QCoreApplication application(argc, argv);
  std::printf("read-me files of %lld bytes\n", static_cast<long long>(size));
  std::printf("%-30s %8s %8s %8s %8s %8s\n", "case", "show ms", "cpu ms", "end ms", "cpu ms",
              "peak MB");
  const QList<TWorstReadMe> cases = WorstReadMes(size);
  for (int i = 0; i < cases.size(); ++i) {
    QList<TCaseFigures> runs;
    for (int run = 0; run < kRuns; ++run) {
      QProcess child;
      child.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--case"), QString::number(i), QString::number(size)});
      child.waitForFinished(-1);
      const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
      if (child.exitCode() != 0 || fields.size() < 5) break;
      runs.append({fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble(),
                   fields[3].toDouble(), fields[4].toDouble(), fields.mid(5).join(' ')});
    }
    if (runs.size() < kRuns) {
      std::printf("%-32s failed\n", qPrintable(cases[i].Name));
      continue;
    }
    const auto median = [&](double TCaseFigures::*field) {
      QList<double> values;
      for (const TCaseFigures& figures : runs) values.append(figures.*field);
      std::sort(values.begin(), values.end());
      return values[kRuns / 2];
    };
    std::printf("%-30s %8.1f %8.1f %8.1f %8.1f %8.1f %s\n", qPrintable(cases[i].Name),
                median(&TCaseFigures::ShowMs), median(&TCaseFigures::ShowCpuMs),
                median(&TCaseFigures::EndMs), median(&TCaseFigures::EndCpuMs),
                median(&TCaseFigures::PeakMb), runs[0].Errors.constData());
  }
  return 0;
}
