#pragma once
// An 8-bit picture's colours, ready to be looked up by index.
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {

// Every index has an entry: those past the picture's own table are opaque
// black, so no pixel value reads outside it.
using TColourTable = std::array<std::uint32_t, 256>;

inline TColourTable ColourTable(const QImage& picture) {
  TColourTable table;
  table.fill(0xFF000000u);
  const QList<QRgb> colours = picture.colorTable();
  std::copy_n(colours.cbegin(), std::min<qsizetype>(colours.size(), 256), table.begin());
  return table;
}

}  // namespace platform
