/*
 * Reads per-thread figures from /proc. A file that cannot be read counts as empty, so a thread or
 * process that has gone adds zero. TaskFolders lists a process's threads. ProcessUsage sums each
 * thread's CPU nanoseconds and voluntary context switches, and ThreadWakeups groups the switches
 * by thread name.
 */
#include "bench/ProcessProbe.h"

#include <cstring>

#include <QDir>
#include <QFile>

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number after `field:` in a /proc status text.
long StatusField(const QByteArray& status, const char* field) {
  for (const QByteArray& line : status.split('\n')) {
    // The colon is part of the match, so asking for "Vm" does not match "VmHWM". For example,
    // "VmHWM:\t 12345 kB" gives 12345, and a missing field gives 0.
    if (line.startsWith(QByteArray(field) + ':')) {
      return line.mid(static_cast<qsizetype>(std::strlen(field)) + 1)
          .trimmed()
          .split(' ')
          .value(0)
          .toLong();
    }
  }
  return 0;
}

QStringList TaskFolders(pid_t pid) {
  const QString tasks = QString("/proc/%1/task/").arg(pid);
  QStringList folders;
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    folders << tasks + task;
  }
  return folders;
}

}  // namespace

TUsage ProcessUsage(pid_t pid) {
  TUsage usage;
  for (const QString& task : TaskFolders(pid)) {
    // The first field of schedstat is the thread's time on the CPU, in nanoseconds.
    usage.CpuNanoseconds += ReadAll(task + "/schedstat").split(' ').value(0).toLongLong();
    usage.Wakeups += StatusField(ReadAll(task + "/status"), "voluntary_ctxt_switches");
  }
  return usage;
}

QMap<QString, std::int64_t> ThreadWakeups(pid_t pid) {
  QMap<QString, std::int64_t> wakeups;
  for (const QString& task : TaskFolders(pid)) {
    // trimmed() removes the newline that ends comm.
    const QString name = QString::fromUtf8(ReadAll(task + "/comm").trimmed());
    wakeups[name] += StatusField(ReadAll(task + "/status"), "voluntary_ctxt_switches");
  }
  return wakeups;
}

long ProcessStatusKb(const char* field) {
  // Reads this process, not a PID.
  return StatusField(ReadAll("/proc/self/status"), field);
}

long SmapsRollupKb(pid_t pid, const char* field) {
  return StatusField(ReadAll(QString("/proc/%1/smaps_rollup").arg(pid)), field);
}
