/*
 * Searches a larger image for an exact pixel-for-pixel copy of a smaller one, trying top-left
 * corners row by row, and returns the first corner that matches.
 */
#include "tests/e2e/FindPicture.h"

#include <algorithm>

std::optional<QPoint> Find(const QImage& whole, const QImage& part) {
  // Both images are converted to 32-bit RGB, so each pixel compares as one QRgb whatever formats
  // they arrived in.
  const QImage w = whole.convertToFormat(QImage::Format_RGB32);
  const QImage p = part.convertToFormat(QImage::Format_RGB32);
  const auto rowMatches = [&](int x, int y, int row) {
    const auto* a = reinterpret_cast<const QRgb*>(w.constScanLine(y + row)) + x;
    const auto* b = reinterpret_cast<const QRgb*>(p.constScanLine(row));
    return std::equal(b, b + p.width(), a);
  };
  for (int y = 0; y + p.height() <= w.height(); ++y) {
    for (int x = 0; x + p.width() <= w.width(); ++x) {
      if (!rowMatches(x, y, 0)) continue;
      int row = 1;
      while (row < p.height() && rowMatches(x, y, row)) ++row;
      if (row == p.height()) return QPoint(x, y);
    }
  }
  return std::nullopt;
}
