/*
 * Turns each fuzz input into a real file and, from the same bytes, chooses a change to that file
 * for a target to make while reading it. WriteInputFile creates the file in one temporary folder
 * shared by every call in the process, ChosenChange decodes the input's last two bytes, and
 * ApplyChange then alters the file by its path, so it must come after the file is written.
 */
#include "fuzz/FuzzInput.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

void Write(QFile& file, const std::vector<std::uint8_t>& bytes) {
  const auto length = static_cast<qint64>(bytes.size());
  // A short write aborts, so a target never reads a file that differs from its input without
  // knowing.
  if (file.write(reinterpret_cast<const char*>(bytes.data()), length) != length) std::abort();
}

}  // namespace

QString WriteInputFile(const std::uint8_t* data, std::size_t size, const QString& name) {
  static QTemporaryDir folder;  // removed when the fuzzer exits
  const QString path = folder.filePath(name);
  QFile file(path);
  // Truncate lets the same name be reused for each input without leftover bytes from a longer one.
  if (!folder.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  Write(file, {data, data + size});
  return path;
}

TFileChange ChosenChange(std::span<const std::uint8_t> input) {
  // Fewer than two bytes cannot carry a choice, so such inputs read their file unchanged.
  if (input.size() < 2) return {};
  const std::uint8_t kind = input.back(), at = input[input.size() - 2];
  TFileChange change;
  change.Kind = static_cast<TFileChange::TKind>(kind % 5);
  change.Step = kind / 5 % 8;
  // Since `at` is at most 255, CutAt stays below the size: 1000 bytes ending in 128 and 23 give
  // Grow (23 % 5 = 3), step 4 and CutAt 500.
  change.CutAt = input.size() * at / 256;
  return change;
}

void ApplyChange(const QString& path, const TFileChange& change,
                 std::span<const std::uint8_t> input) {
  QFile file(path);
  switch (change.Kind) {
    case TFileChange::TKind::None:
      return;
    case TFileChange::TKind::Cut:
      if (!file.resize(static_cast<qint64>(change.CutAt))) std::abort();
      return;
    case TFileChange::TKind::Overwrite:  // the input backwards: other bytes, other sizes
      if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
      // Reversed input, dropping CutAt / 2 of its first bytes, which are last in the reversed
      // order.
      Write(file, {input.rbegin(), input.rend() - static_cast<std::ptrdiff_t>(change.CutAt / 2)});
      return;
    case TFileChange::TKind::Grow:
      if (!file.open(QIODevice::Append)) std::abort();
      // Appends the first CutAt bytes of the input.
      Write(file, {input.begin(), input.begin() + static_cast<std::ptrdiff_t>(change.CutAt)});
      return;
    case TFileChange::TKind::Delete:
      file.remove();
      return;
  }
}
