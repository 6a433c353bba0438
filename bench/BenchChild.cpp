/*
 * Gives each measured child process its way to report and to take orders: millisecond times from
 * clock_gettime, lines printed and flushed at once on standard output, a one-shot event filter on
 * the whole application that reports the first paint, and a reader that splits standard input into
 * lines for a command handler. The filter removes itself at the first Paint event, and the reader
 * keeps an unfinished line between reads.
 */
#include "bench/BenchChild.h"

#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

namespace {

double ClockMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  // Folds seconds and nanoseconds into one double of milliseconds, e.g. 2 s and 500000 ns give
  // 2000.5.
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

class TFirstPaint : public QObject {
 public:
  TFirstPaint(bool quit) : QObject(qApp), quit_(quit) { qApp->installEventFilter(this); }

 private:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    Say(QString("first-paint %1 %2")
            .arg(MonotonicMs(), 0, 'f', 3)
            .arg(ClockMs(CLOCK_PROCESS_CPUTIME_ID), 0, 'f', 3));
    qApp->removeEventFilter(this);
    // The quit goes through a zero-delay timer, so it runs from the event loop after this paint
    // has been handled.
    if (quit_) QTimer::singleShot(0, qApp, &QApplication::quit);
    QTimer::singleShot(1000, qApp, [] { Say("ready"); });
    return false;
  }

  bool quit_;
};

}  // namespace

double MonotonicMs() {
  return ClockMs(CLOCK_MONOTONIC);
}

void Say(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

void WatchFirstPaint(bool quit) {
  new TFirstPaint(quit);
}

void ObeyStandardInput(std::function<void(const QByteArray&)> obey) {
  auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
  // Commands sent close together may arrive in one read.
  QObject::connect(input, &QSocketNotifier::activated, qApp,
                   [obey = std::move(obey), pending = QByteArray()]() mutable {
                     char buffer[256];
                     const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
                     // A read of zero bytes (end of input) or an error ends the application.
                     if (got <= 0) return QApplication::quit();
                     pending.append(buffer, got);
                     // Each whole line is cut off the front; a tail with no newline stays in
                     // `pending` until the next read completes it.
                     for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
                       const QByteArray line = pending.left(end);
                       pending.remove(0, end + 1);
                       obey(line);
                     }
                   });
}
