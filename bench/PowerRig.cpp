/*
 * Starts a private Xvfb and PulseAudio daemon under a temporary folder and builds the environment
 * that every measured child inherits from them. Start sets up the Pulse process once, so
 * StartPulse and RestartPulse can launch it again with the same program, arguments and
 * environment; the server counts as ready when its socket file appears. TChild runs this
 * executable, or floor_program beside it, with that environment, and Send and Await talk to it in
 * lines over its standard input and output. The destructors send SIGTERM by PID and force a kill
 * after a timeout.
 */
#include "bench/PowerRig.h"

#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <chrono>
#include <thread>

#include "bench/BenchChild.h"

using namespace std::chrono_literals;

bool TServers::Start() {
  const QString run = Dir.filePath("run"), home = Dir.filePath("home");
  QDir().mkpath(run);
  QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QDir().mkpath(home);
  const QString socket = Dir.filePath("pulse.sock");
  QProcessEnvironment pulseEnv = Env;
  pulseEnv.insert("HOME", home);
  pulseEnv.insert("XDG_RUNTIME_DIR", run);
  pulseEnv.insert("XDG_CONFIG_HOME", home + "/.config");
  Pulse.setProcessEnvironment(pulseEnv);
  Pulse.setProcessChannelMode(QProcess::ForwardedOutputChannel);
  Pulse.setStandardErrorFile(Dir.filePath("pulse.log"));
  Pulse.setProgram("pulseaudio");
  Pulse.setArguments({"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                      "--load=module-null-sink sink_name=bench",
                      // as a desktop's default configuration does
                      "--load=module-suspend-on-idle",
                      "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket});
  X.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  // With -displayfd 1, Xvfb writes its display number on stdout, so readable output means X is up;
  // PulseAudio is only started once that has happened.
  if (!X.waitForReadyRead(10000) || !StartPulse()) return false;
  // For example, an output line of "99\n" gives DISPLAY ":99".
  const QString display = ":" + QString::fromLatin1(X.readLine().trimmed());
  Env.insert("DISPLAY", display);
  Env.insert("PULSE_SERVER", "unix:" + socket);
  Env.insert("HOME", home);
  Env.insert("XDG_RUNTIME_DIR", run);
  Env.insert("XDG_CONFIG_HOME", home + "/.config");
  Env.insert("SDL_AUDIODRIVER", "pulseaudio");
  // Removed so that an inherited platform choice cannot override the private X display.
  Env.remove("QT_QPA_PLATFORM");
  return true;
}

bool TServers::StartPulse() {
  const QString socket = Dir.filePath("pulse.sock");
  // A stale socket from an earlier server would end the wait below at once.
  QFile::remove(socket);
  Pulse.start();
  // Polls every 50 ms, up to 200 times, so the wait lasts at most about 10 s.
  for (int i = 0; i < 200 && !QFile::exists(socket); ++i) std::this_thread::sleep_for(50ms);
  return QFile::exists(socket);
}

bool TServers::RestartPulse() {
  ::kill(PulsePid(), SIGKILL);
  // QProcess cannot start again while it still counts the old daemon as running.
  Pulse.waitForFinished(5000);
  return StartPulse();
}

TServers::~TServers() {
  for (QProcess* server : {&Pulse, &X}) {
    if (server->state() == QProcess::NotRunning) continue;
    ::kill(static_cast<pid_t>(server->processId()), SIGTERM);
    // Three seconds of grace after SIGTERM, then SIGKILL.
    if (!server->waitForFinished(3000)) server->kill();
    server->waitForFinished(1000);
  }
}

TChild::TChild(const TServers& servers, QStringList args) {
  QString program = QCoreApplication::applicationFilePath();
  // value(0) gives an empty string when args is empty, so no arguments runs this executable.
  if (args.value(0) == kFloor) {
    program = QCoreApplication::applicationDirPath() + "/floor_program";
    args.removeFirst();
  }
  Process.setProcessEnvironment(servers.Env);
  Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Taken before start, so StartedAt includes the fork and exec.
  StartedAt = MonotonicMs();
  Process.start(program, args);
  Process.waitForStarted();
}

TChild::~TChild() {
  if (Process.state() == QProcess::NotRunning) return;
  ::kill(Pid(), SIGTERM);
  if (!Process.waitForFinished(5000)) Process.kill();
  Process.waitForFinished(1000);
}

void TChild::Send(const char* command) {
  Process.write(QByteArray(command) + "\n");
  Process.waitForBytesWritten(1000);
}

QString TChild::Await(const QString& tag, int ms) {
  const double end = MonotonicMs() + ms;
  while (MonotonicMs() < end) {
    while (Process.canReadLine()) {
      const QString line = QString::fromUtf8(Process.readLine()).trimmed();
      // Lines with other tags are read and dropped. Await("stopped") on the line "stopped 1234.5"
      // returns "1234.5", while a line "stoppedX" does not match.
      if (line.startsWith(tag + " ")) return line.mid(tag.size() + 1);
      if (line == tag) return QString();
    }
    // Each wait lasts up to 100 ms, so the deadline can be overrun by about that much.
    Process.waitForReadyRead(100);
  }
  return QStringLiteral("?");
}
