/*
 * Holds a song's file descriptor together with the size and modification time it had when opened.
 * Reads use pread at explicit offsets, so no file position is carried between calls. Unchanged
 * compares a fresh fstat against the stored stamp.
 */
#include "platform/SongFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <utility>

#include "platform/MediaErrors.h"
#include "platform/PlatformError.h"

namespace platform {

TSongFile::TSongFile(const QString& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat info {};
  // Failing to open, failing fstat and not being a regular file all give the same error, and the
  // descriptor is closed if it was opened.
  if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (fd_ >= 0) ::close(fd_);
    throw EPlatformError(media_errors::kCannotRead);
  }
  size_ = info.st_size;
  modified_ = info.st_mtim;
}

TSongFile::~TSongFile() {
  if (fd_ >= 0) ::close(fd_);
}

// The moved-from object keeps -1, so its destructor closes nothing.
TSongFile::TSongFile(TSongFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), modified_(other.modified_) {}

std::int64_t TSongFile::ReadAt(std::int64_t at, std::span<std::uint8_t> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done,
                                static_cast<off_t>(at + static_cast<std::int64_t>(done)));
    // An interrupted read is retried at the same offset, because nothing was read.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;  // the file ends here
    done += static_cast<std::size_t>(got);
  }
  return static_cast<std::int64_t>(done);
}

bool TSongFile::Unchanged() const {
  struct stat info {};
  return ::fstat(fd_, &info) == 0 && info.st_size == size_ &&
         info.st_mtim.tv_sec == modified_.tv_sec && info.st_mtim.tv_nsec == modified_.tv_nsec;
}

}  // namespace platform
