/*
 * Builds the small icon heads from three square character grids (16, 22 and 32 rows), where each
 * character names a colour through ColourOf and any unlisted character, including '.', becomes
 * fully transparent. Painted lays one grid pixel by pixel, centred on a transparent size x size
 * ARGB32 image. DrawSmallFace picks the grid from the requested size, reusing the 22-row grid for
 * 24. A compile-time check keeps every grid square, which Painted relies on for its loops.
 */
#include "tools/artgen/SmallFaces.h"

#include <array>
#include <span>
#include <string_view>

namespace artgen {
namespace {

// '.' clear, 'K' the dark line around everything, 'R' 'r' 'h' the cap's red,
// its shadow and its highlight, 'W' 'w' white fur and its shade, 'S' 's'
// skin and its shade, 'c' cheeks, 'E' eyes, 'N' 'n' the nose and its light,
// 'M' 'm' the moustache and its shade, 'B' 'b' the beard and its shade.
QRgb ColourOf(char key) {
  // A plain lookup by character, so adding a colour means a new case here and the same letter in
  // the grids; a letter without a case draws as a hole.
  switch (key) {
    case 'K':
      return qRgb(52, 28, 36);
    case 'R':
      return qRgb(206, 32, 44);
    case 'r':
      return qRgb(150, 18, 34);
    case 'h':
      return qRgb(240, 96, 96);
    case 'W':
      return qRgb(252, 252, 255);
    case 'w':
      return qRgb(196, 206, 226);
    case 'S':
      return qRgb(250, 208, 176);
    case 's':
      return qRgb(226, 164, 136);
    case 'c':
      return qRgb(242, 142, 142);
    case 'E':
      return qRgb(28, 20, 30);
    case 'N':
      return qRgb(214, 74, 74);
    case 'n':
      return qRgb(255, 170, 160);
    case 'M':
      return qRgb(255, 255, 255);
    case 'm':
      return qRgb(214, 220, 236);
    case 'B':
      return qRgb(240, 243, 250);
    case 'b':
      return qRgb(190, 198, 220);
    default:
      return qRgba(0, 0, 0, 0);
  }
}

// Every row must hold exactly as many characters as the array has rows; the static_assert below
// rejects a grid that breaks this.
constexpr std::array<std::string_view, 16> kFace16 = {
    "......KKKK..KKK.", "....KKRRRRKKWWWK", "...KRhRRRRRrKWWK", "..KRhRRRRRRRrKK.",
    "..KRRRRRRRRRRrK.", ".KWWWWWWWWWWWWK.", ".KwWWwWWWwWWwWK.", ".KSSSSSSSSSSSSK.",
    ".KSSWWSSSSWWSSK.", ".KSSSESSSSESSSK.", ".KScSSSNNSSScSK.", "KBMMMMMNNMMMMMBK",
    "KBBMMBBnnBBMMBBK", ".KBBBBBBBBBBBBK.", "..KbBBBBBBBBbK..", "....KKKKKKKK....",
};
constexpr std::array<std::string_view, 22> kFace22 = {
    "........KKKKKK..KKK...", "......KKRRRRRRKKWWWK..", ".....KRhRRRRRRRKWWWWK.",
    "....KRhRRRRRRRRrKWWK..", "...KRhRRRRRRRRRRrKK...", "...KRRRRRRRRRRRRRrK...",
    "..KRRRRRRRRRRRRRRRrK..", ".KWWWWWWWWWWWWWWWWWWK.", ".KWwWWWwWWWWwWWWwWWwK.",
    ".KwWWwWWWWwWWWwWWWWwK.", ".KsSSSSSSSSSSSSSSSSsK.", ".KSSSWWWSSSSSSWWWSSSK.",
    ".KSSSSSSSSSSSSSSSSSSK.", ".KSSSSESSSSSSSSESSSSK.", ".KSScSESSSNNSSSEScSSK.",
    "KBBSSSSSSNNNNSSSSSSBBK", "KBMMMMMMMMNNMMMMMMMMBK", "KBBMMMMMBBnnBBMMMMMBBK",
    ".KBBBBBBBBBBBBBBBBBBK.", ".KbBBBBBBBBBBBBBBBBbK.", "..KKbBBBBBBBBBBBBbKK..",
    "....KKKKKKKKKKKKKK....",
};
constexpr std::array<std::string_view, 32> kFace32 = {
    "............KKKKKKK.............", "..........KKRRRRRRRKK.....KKKK..",
    ".........KRhhRRRRRRRRKK..KWWWWK.", "........KRhRRRRRRRRRRRRK.KWWWWwK",
    ".......KRhRRRRRRRRRRRRRRKKWWWwwK", "......KRhRRRRRRRRRRRRRRRrrKWwwK.",
    "......KRhRRRRRRRRRRRRRRRRrKKKK..", ".....KRRRRRRRRRRRRRRRRRRRRrK....",
    ".....KRRRRRRRRRRRRRRRRRRRRrrK...", "....KRRRRRRRRRRRRRRRRRRRRRRrK...",
    "...KKWWKWWWKKWWWKKWWWKKWWKWWKK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    "..KWWwWWWWWwWWWWWWwWWWWWwWWWWwK.", "..KWwWWWwWWWWWwWWWWWWwWWWWWwWwK.",
    "...KwwWwwWwwwWwwWwwwWwwWwwWwwK..", "...KsSSSSSSSSSSSSSSSSSSSSSSsK...",
    "...KSSSWWWWSSSSSSSSSSWWWWSSSK...", "...KSSWWSSSSSSSSSSSSSSSSWWSSK...",
    "...KSSSSSSSSSSSSSSSSSSSSSSSSK...", "...KSSSSSEESSSSSSSSSSEESSSSSK...",
    "...KSScSSEESSSSnNSSSSEESScSSK...", "..KBSccSSSSSSSNNNNSSSSSSSccSBK..",
    "..KBMMMSSSSSSSNNNNSSSSSSSMMMBK..", ".KBMMMMMMMMMMMMNNMMMMMMMMMMMMBK.",
    ".KBmMMMMMMMMMmnnnnmMMMMMMMMMmBK.", "..KBmmMMMMmmBBBBBBBBmmMMMMmmBK..",
    "..KBBBBBBBBBBBBBBBBBBBBBBBBBBK..", "...KBBBBBBBBBBBBBBBBBBBBBBBBK...",
    "...KbBBBBBBBBBBBBBBBBBBBBBBbK...", "....KbBBBBBBBBBBBBBBBBBBBBbK....",
    ".....KKbbBBBBBBBBBBBBBBbbKK.....", ".......KKKKKKKKKKKKKKKKKK.......",
};
// N is the row count, so comparing each row's length with it proves the grid square.
template <std::size_t N>
constexpr bool IsSquare(const std::array<std::string_view, N>& rows) {
  for (std::string_view row : rows)
    if (row.size() != N) return false;
  return true;
}
static_assert(IsSquare(kFace16) && IsSquare(kFace22) && IsSquare(kFace32));

// Expects size to be at least the grid's row count.
QImage Painted(std::span<const std::string_view> rows, int size) {
  QImage icon(size, size, QImage::Format_ARGB32);
  // QImage does not clear its pixels on construction, so this fill is what keeps the area outside
  // the grid transparent.
  icon.fill(Qt::transparent);
  // Integer halving centres the grid: 24 with the 22-row grid gives (24 - 22) / 2 = 1, one clear
  // pixel on each side; an odd difference such as 23 gives 0, leaving the spare pixel at the right
  // and bottom.
  const int margin = (size - static_cast<int>(rows.size())) / 2;
  // Both axes run to rows.size(), which is only correct because each grid is square.
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < static_cast<int>(rows.size()); ++x)
      icon.setPixel(margin + x, margin + y,
                    ColourOf(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]));
  return icon;
}

}  // namespace

// Must list exactly the sizes DrawSmallFace handles with a matching or padded grid.
bool HasSmallFace(int size) {
  return size == 16 || size == 22 || size == 24 || size == 32;
}

// Any size other than 16, 22 or 24 falls to the 32-row grid, so callers check HasSmallFace first.
QImage DrawSmallFace(int size) {
  switch (size) {
    case 16:
      return Painted(kFace16, size);
    case 22:
    case 24:  // the 22-pixel head with a pixel of air around it
      return Painted(kFace22, size);
    default:
      return Painted(kFace32, size);
  }
}

}  // namespace artgen
