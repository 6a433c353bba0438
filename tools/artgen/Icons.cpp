#include "tools/artgen/Icons.h"

#include <QPainter>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "tools/artgen/GlobeScene.h"
#include "tools/artgen/SmallFaces.h"

namespace artgen {
namespace {

// The hand, pixel by pixel: '#' black outline, 'o' white, '.' clear. The
// index finger stands above the three curled fingers, each with a knuckle
// line; the thumb is two pixels thick and points out to the right; the
// raised finger's white tip is the hot spot.
constexpr std::array<std::string_view, kIconSize> kHand = {
    "................................", "..............###...............",
    ".............#ooo#..............", ".............#ooo#..............",
    ".............#ooo#..............", ".............#ooo#..............",
    ".............#ooo#..............", ".............#ooo#..............",
    ".............#ooo#..............", "..........####ooo#..............",
    ".........#ooo#ooo#..............", ".........#ooo#ooo#..............",
    "......####ooo#ooo#..............", ".....#ooo#o###ooo#..............",
    ".....#ooo#ooo#ooo#..............", "..####o###ooo#ooo#######........",
    ".#ooo#ooo#ooo#ooo#oooooo#.......", ".#o###ooo#ooo#oooooooooo#.......",
    ".#ooo#ooo#ooo#ooooo#####........", ".#oooooooooooooooooo#...........",
    ".#ooooooooooooooooo#............", "..#oooooooooooooooo#............",
    "..#oooooooooooooooo#............", "...#ooooooooooooooo#............",
    "...#ooooooooooooooo#............", "..###################...........",
    "..#ooooooooooooooooo#...........", "..#ooooooooooooooooo#...........",
    "..#ooooooooooooooooo#...........", "..###################...........",
    "................................", "................................",
};

constexpr bool RowsAreIconWide() {
  for (std::string_view row : kHand)
    if (row.size() != kIconSize) return false;
  return true;
}
static_assert(RowsAreIconWide());
static_assert(kHand[kCursorHotSpot.y()][kCursorHotSpot.x()] == 'o');
static_assert(kHand[kCursorHotSpot.y() - 1][kCursorHotSpot.x()] == '#');

}  // namespace

void DrawMainIconFigure(QPainter& p, double side) {
  p.save();
  // The head spans about (70, 28)-(250, 232) in the scene.
  const double scale = side / 204.0;
  p.scale(scale, scale);
  p.translate(-58, -28);
  DrawFigureHead(p);
  p.restore();
}

// At 32 pixels the head is drawn pixel by pixel, on black.
QImage DrawMainIcon() {
  QImage icon(kIconSize, kIconSize, QImage::Format_RGB32);
  icon.fill(Qt::black);
  QPainter p(&icon);
  p.drawImage(0, 0, DrawSmallFace(kIconSize));
  p.end();
  return icon;
}

// The wreath, pixel by pixel: a ring of holly leaves over dark needles that
// reaches the icon's edges, so little of the black ground shows, with red
// berries, yellow and white baubles, a gold star in the middle and the red
// bow at the bottom. Every leaf is lit from the upper left.
namespace {

constexpr double kWreathInner = 5.6;
constexpr double kWreathOuter = 15.7;

struct TLeaf {
  double Angle;   // of its middle around the wreath, radians
  double Radius;  // of its middle from the wreath's centre
  double Tilt;    // of its length, radians; a quarter turn lies along the ring
};

// Where (dx, dy) from the wreath's centre falls on a leaf: across its
// length (0 at the middle, 1 at the tip) and its width; > 1 outside.
double LeafDistance(const TLeaf& leaf, double dx, double dy, double* across) {
  const double cx = leaf.Radius * std::cos(leaf.Angle), cy = leaf.Radius * std::sin(leaf.Angle);
  const double tilt = leaf.Angle + leaf.Tilt;
  const double u = (dx - cx) * std::cos(tilt) + (dy - cy) * std::sin(tilt);
  const double v = -(dx - cx) * std::sin(tilt) + (dy - cy) * std::cos(tilt);
  *across = v;
  return std::hypot(u / 3.6, v / 1.9);
}

// Paints `leaf` over `colour` where (dx, dy) falls on it.
void PaintLeaf(const TLeaf& leaf, double dx, double dy, QRgb& colour) {
  double across = 0;
  const double d = LeafDistance(leaf, dx, dy, &across);
  if (d > 1) return;
  const bool lit = (dx + dy) < (leaf.Radius * (std::cos(leaf.Angle) + std::sin(leaf.Angle)));
  if (d > 0.78)
    colour = qRgb(10, 48, 24);  // the leaf's dark edge
  else if (std::abs(across) < 0.5)
    colour = qRgb(30, 110, 50);  // its middle vein
  else
    colour = lit ? qRgb(92, 186, 84) : qRgb(46, 142, 62);
}

QRgb WreathPixel(int x, int y) {
  const double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
  const double r = std::hypot(dx, dy);
  QRgb colour = qRgb(0, 0, 0);
  if (r > kWreathOuter) {
    // A sprig in each corner, pointing out, so the black square does not
    // frame the round wreath.
    for (int corner = 0; corner < 4; ++corner)
      for (const double side : {-0.32, 0.32})
        PaintLeaf({M_PI / 4 + corner * M_PI / 2 + side * 0.25, 18.4, side * 2.2}, dx, dy, colour);
    return colour;
  }
  if (r < kWreathInner) return colour;
  // Needles: two dark greens in a checkerboard.
  colour = (x + y) % 2 ? qRgb(14, 64, 32) : qRgb(22, 86, 42);
  // Leaves lie along the ring, tilted a little outwards.
  for (int ring = 0; ring < 2; ++ring)
    for (int i = 0; i < 14; ++i)
      PaintLeaf({(i + ring * 0.5) * 2 * M_PI / 14, ring == 0 ? 8.6 : 12.6, M_PI / 2 + 0.45}, dx, dy,
                colour);
  return colour;
}

// Small things on the wreath and the bow: 'R' red, 'r' dark red, 'Y' yellow,
// 'y' its shade, 'W' white, 'w' its shade, 'G' gold, 'K' dark line.
QRgb Ornament(char key) {
  switch (key) {
    case 'R':
      return qRgb(226, 36, 44);
    case 'r':
      return qRgb(140, 14, 26);
    case 'Y':
      return qRgb(255, 222, 70);
    case 'y':
      return qRgb(206, 150, 30);
    case 'W':
      return qRgb(255, 255, 255);
    case 'w':
      return qRgb(176, 190, 224);
    case 'G':
      return qRgb(255, 210, 80);
    case 'K':
      return qRgb(60, 10, 16);
    default:
      return 0;
  }
}

struct TOrnament {
  QPoint Corner;
  std::array<std::string_view, 2> Rows;
};

// Berries, baubles and the star, each two pixels tall.
constexpr TOrnament kOrnaments[] = {
    {{14, 1}, {"RR", "Rr"}},  {{3, 9}, {"YY", "Yy"}},   {{27, 9}, {"WW", "Ww"}},
    {{7, 3}, {"RR", "Rr"}},   {{23, 3}, {"YY", "Yy"}},  {{1, 16}, {"RR", "Rr"}},
    {{29, 15}, {"RR", "Rr"}}, {{4, 23}, {"WW", "Ww"}},  {{26, 22}, {"YY", "Yy"}},
    {{10, 12}, {"RR", "Rr"}}, {{20, 11}, {"WW", "Ww"}}, {{15, 15}, {"GG", "GG"}},
};

// The bow, 14 x 8, centred at the bottom.
constexpr std::array<std::string_view, 8> kBow = {
    ".KK.......KK..", "KRRK.....KRRK.", "KRRRK.KKKRRRRK", "KRRRRKRRKRRRRK",
    ".KRRRKRRKRRRK.", "..KKRKKKKRKK..", "...KRK..KRK...", "...KK....KK...",
};

void Put(QImage& icon, QPoint corner, std::span<const std::string_view> rows) {
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x)
      if (const QRgb c = Ornament(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]))
        icon.setPixel(corner + QPoint(x, y), c);
}

}  // namespace

QImage DrawWreathIcon() {
  QImage icon(kIconSize, kIconSize, QImage::Format_RGB32);
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) icon.setPixel(x, y, WreathPixel(x, y));
  for (const TOrnament& ornament : kOrnaments) Put(icon, ornament.Corner, ornament.Rows);
  Put(icon, {9, 23}, kBow);
  // The star's points around its gold middle.
  for (const QPoint p : {QPoint(15, 14), QPoint(16, 14), QPoint(14, 15), QPoint(17, 15),
                         QPoint(14, 16), QPoint(17, 16), QPoint(15, 17), QPoint(16, 17)})
    icon.setPixel(p, qRgb(255, 240, 150));
  return icon;
}

QImage DrawHandCursor() {
  QImage cursor(kIconSize, kIconSize, QImage::Format_ARGB32);
  cursor.fill(Qt::transparent);
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      const char c = kHand[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (c == '#') cursor.setPixel(x, y, qRgb(0, 0, 0));
      if (c == 'o') cursor.setPixel(x, y, qRgb(255, 255, 255));
    }
  }
  return cursor;
}

}  // namespace artgen
