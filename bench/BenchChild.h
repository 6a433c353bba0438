#pragma once
// What the programs that the power benchmark measures share: the real
// program (bench_power --program) and the floor program. Each reports on
// standard output, one line each, and takes commands on standard input.
#include <QByteArray>
#include <QString>
#include <functional>

// Milliseconds on the monotonic clock, which every process of a run shares.
double MonotonicMs();

// One line on standard output, flushed at once.
void Say(const QString& line);

// At the first paint of any widget says "first-paint <monotonic ms> <CPU ms
// of the process so far>", then "ready" a second later; with `quit` ends the
// application right after that paint instead.
void WatchFirstPaint(bool quit);

// Hands each line of standard input to `obey`; the end of the input quits
// the application.
void ObeyStandardInput(std::function<void(const QByteArray&)> obey);
