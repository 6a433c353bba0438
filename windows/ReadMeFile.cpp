#include "windows/ReadMeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/PlatformError.h"
#include "platform/ProgramFolder.h"
#include "windows/TextDecoding.h"

namespace {

// A file that changes while it is read is read again, at most this many
// times, before it counts as one that cannot be read.
constexpr int kReadAttempts = 3;

TReadBytes readBytes;  // set by tests only; empty means read(2)

platform::EPlatformError CannotOpen(const QString& path) {
  return platform::EPlatformError(QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(path));
}

platform::EPlatformError TooLarge() {
  return platform::EPlatformError(QStringLiteral("文字列の大きさが ﾒﾓ の制限を越えました"));
}

// Closes a file descriptor when it goes.
class TOpenFile {
 public:
  explicit TOpenFile(int descriptor) : descriptor_(descriptor) {}
  ~TOpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  TOpenFile(const TOpenFile&) = delete;
  TOpenFile& operator=(const TOpenFile&) = delete;
  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

// Reads the open file from its start to its end, or to one byte past
// `limit`, so that a file that grew since its size was taken is still
// refused rather than cut short. Returns false when a read fails.
bool ReadWhole(int descriptor, qint64 limit, const TReadBytes& read, QByteArray& bytes) {
  if (::lseek(descriptor, 0, SEEK_SET) != 0) return false;
  bytes.resize(limit + 1);
  qsizetype filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count =
        read(descriptor, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) break;
    filled += count;
  }
  bytes.truncate(filled);
  return true;
}

// The file's bytes as they stood during a whole reading: the file is read
// until two readings in a row agree, so that one cut, rewritten or grown
// half-way through a reading is never taken for text. (File times cannot
// tell: a rewrite within the same clock tick keeps them.) A file unlinked
// or replaced while it is open keeps its old bytes and gives those.
QByteArray ReadSteadyBytes(const QString& path, qint64 limit, const TReadBytes& read) {
  // Only a regular file is opened: a folder cannot be read as text, and a
  // pipe or device of that name could block or have effects. Opening
  // without blocking and checking again after the open covers a pipe put in
  // its place between the two.
  if (!platform::FileExists(path)) throw CannotOpen(path);
  const TOpenFile file(
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (file.Descriptor() < 0 || ::fstat(file.Descriptor(), &status) != 0 || !S_ISREG(status.st_mode))
    throw CannotOpen(path);
  if (status.st_size > limit) throw TooLarge();

  QByteArray previous;
  QByteArray bytes;
  if (!ReadWhole(file.Descriptor(), limit, read, previous)) throw CannotOpen(path);
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    if (!ReadWhole(file.Descriptor(), limit, read, bytes)) throw CannotOpen(path);
    if (bytes == previous) {
      if (bytes.size() > limit) throw TooLarge();
      return bytes;
    }
    previous.swap(bytes);
  }
  throw CannotOpen(path);
}

// What the reading thread hands back, and the wait for it.
struct TReading {
  std::mutex Mutex;
  std::condition_variable Finished;
  bool Done = false;
  QByteArray Bytes;
  std::exception_ptr Error;
};

}  // namespace

QString ReadMePath() {
  return platform::ProgramFolder() + QStringLiteral("ReadMe.txt");
}

QString UnifyLineEnds(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\r') {
      result += c;
      continue;
    }
    result += u'\n';
    if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  return result;
}

QString LoadTextFile(const QString& path, qint64 limit, std::chrono::milliseconds timeout) {
  // The thread owns a share of everything it touches, so one that is left
  // blocked in a read, or finishes after the wait gave up, harms nothing.
  auto reading = std::make_shared<TReading>();
  TReadBytes read = readBytes ? readBytes : TReadBytes(::read);
  std::thread([reading, path, limit, read = std::move(read)] {
    QByteArray bytes;
    std::exception_ptr error;
    try {
      bytes = ReadSteadyBytes(path, limit, read);
    } catch (...) {
      error = std::current_exception();
    }
    const std::lock_guard<std::mutex> lock(reading->Mutex);
    reading->Bytes = std::move(bytes);
    reading->Error = error;
    reading->Done = true;
    reading->Finished.notify_all();
  }).detach();

  std::unique_lock<std::mutex> lock(reading->Mutex);
  if (!reading->Finished.wait_for(lock, timeout, [&] { return reading->Done; }))
    throw CannotOpen(path);
  if (reading->Error) std::rethrow_exception(reading->Error);
  return UnifyLineEnds(DecodeText(reading->Bytes));
}

TReadBytes SetReadBytesForTesting(TReadBytes read) {
  TReadBytes previous = std::move(readBytes);
  readBytes = std::move(read);
  return previous;
}
