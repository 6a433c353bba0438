#pragma once
// A song file held open for reading by position, never mapped: a file that
// is cut short, rewritten or removed under it gives short reads or a changed
// stamp, not a fault. The stamp (size and modification time, as opened)
// tells whether the bytes read are still those of the file as opened.
#include <QString>
#include <cstdint>
#include <ctime>
#include <span>

namespace platform {

class TSongFile {
 public:
  // Raises EPlatformError when the path is not a regular file that can be
  // read. Never waits on a FIFO or a device put in the song's place.
  explicit TSongFile(const QString& path);
  ~TSongFile();
  TSongFile(TSongFile&& other) noexcept;
  TSongFile& operator=(TSongFile&&) = delete;
  TSongFile(const TSongFile&) = delete;
  TSongFile& operator=(const TSongFile&) = delete;

  // The size as opened.
  std::int64_t Size() const { return size_; }
  // Reads from `at` into `out`; the bytes read, fewer where the file now
  // ends, or -1 when reading failed.
  std::int64_t ReadAt(std::int64_t at, std::span<std::uint8_t> out) const;
  // Whether the file still has the size and modification time it had when
  // opened; false once it was written, cut or grown (or cannot be asked).
  bool Unchanged() const;

 private:
  int fd_ = -1;
  std::int64_t size_ = 0;
  timespec modified_{};
};

}  // namespace platform
