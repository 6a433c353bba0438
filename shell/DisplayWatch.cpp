/*
 * Holds back Qt's messages from the building of a TDisplayWatch until Connected, in a list shared
 * under a mutex; a fatal message in that time prints NoDisplayLine and ends the process instead.
 * Connected, called directly or from the destructor, reinstalls the handler that was in place and
 * replays the held messages through it.
 */
#include "shell/DisplayWatch.h"

#include <QList>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

struct THeldMessage {
  QtMsgType Type;
  QString Text;
};

std::mutex heldMutex;
QList<THeldMessage> held;

// A variable's value for the message, in quotes, or "unset".
QString Described(const char* name) {
  if (!qEnvironmentVariableIsSet(name)) return QStringLiteral("%1 unset").arg(QLatin1String(name));
  return QStringLiteral("%1=\"%2\"").arg(QLatin1String(name), qEnvironmentVariable(name));
}

void HoldOrExit(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(NoDisplayLine()));
    // Qt is half set up: leave without running its destructors.
    std::_Exit(1);
  }
  // The handler can be called from more than one thread, hence the lock.
  const std::lock_guard<std::mutex> lock(heldMutex);
  held.append({type, text});
}

}  // namespace

QString NoDisplayLine() {
  const QString plugin =
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
          ? QStringLiteral("the default platform plugin")
          : QStringLiteral("platform plugin \"%1\"").arg(qEnvironmentVariable("QT_QPA_PLATFORM"));
  return QStringLiteral("yukipom: cannot reach a display (tried %1 with %2, %3)")
      .arg(plugin, Described("WAYLAND_DISPLAY"), Described("DISPLAY"));
}

TDisplayWatch::TDisplayWatch() : previous_(qInstallMessageHandler(HoldOrExit)) {}

TDisplayWatch::~TDisplayWatch() {
  Connected();
}

void TDisplayWatch::Connected() {
  // Only the first call disarms; the destructor's call after an explicit Connected returns here.
  if (!armed_) return;
  armed_ = false;
  qInstallMessageHandler(previous_);
  QList<THeldMessage> messages;
  {
    const std::lock_guard<std::mutex> lock(heldMutex);
    // Swapping takes every held message and leaves the shared list empty.
    messages.swap(held);
  }
  for (const THeldMessage& message : messages) {
    // Through whichever handler is installed now, as if just raised.
    qt_message_output(message.Type, QMessageLogContext(), message.Text);
  }
}
