#pragma once
// The fuzz targets hand the program's file readers a real file: each input's
// bytes are written to one file in a private temporary folder. The input
// also chooses how that file changes while it is read, as a user's file
// operations would change it under the program.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>

// Writes `size` bytes to the file `name` in this process's temporary folder
// and returns the file's full path. Aborts when the file cannot be written,
// since every later result would be meaningless.
QString WriteInputFile(const std::uint8_t* data, std::size_t size, const QString& name);

// A change to the input's file, chosen by the input's last two bytes (which
// are part of the file too, so any WAV seed also chooses one).
struct TFileChange {
  enum class TKind { None, Cut, Overwrite, Grow, Delete } Kind = TKind::None;
  std::size_t CutAt = 0;  // Cut: the new size
  int Step = 0;           // how far into the reading it happens, 0 to 7
};
TFileChange ChosenChange(std::span<const std::uint8_t> input);

// Makes the change to `path`: cut to a size; truncate then write other
// bytes (as cp does); append bytes; or delete.
void ApplyChange(const QString& path, const TFileChange& change,
                 std::span<const std::uint8_t> input);
