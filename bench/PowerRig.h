#pragma once
// The power benchmark's rig: a private Xvfb and PulseAudio daemon (a null
// sink, a private socket under a temporary runtime folder), and the
// measured programs started on them as child processes that take commands
// on standard input (see BenchChild.h). Every process is ended by its PID.
#include <sys/types.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

struct TServers {
  QTemporaryDir Dir;
  QProcess Pulse, X;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();

  bool Start();
  bool StartPulse();
  // Kills the sound server, as a crash would, and starts a new one.
  bool RestartPulse();
  pid_t PulsePid() const { return static_cast<pid_t>(Pulse.processId()); }
  pid_t XPid() const { return static_cast<pid_t>(X.processId()); }
  ~TServers();
};

// The first argument that makes TChild run the floor program rather than
// the program.
inline constexpr const char* kFloor = "--floor";

struct TChild {
  QProcess Process;
  double StartedAt = 0;  // monotonic ms, just before the exec

  // `args` are the program's: this executable's --program or --first-paint;
  // led by kFloor, the floor program's, which sits beside this executable.
  TChild(const TServers& servers, QStringList args);
  ~TChild();
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;

  pid_t Pid() const { return static_cast<pid_t>(Process.processId()); }
  void Send(const char* command);
  // The next line that starts with `tag`, without the tag; "?" when none
  // comes within `ms`.
  QString Await(const QString& tag, int ms = 30000);
};
