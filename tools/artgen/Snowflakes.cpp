// Four kinds of snowflake, each drawable at any turn so its three phases
// are one flake seen at three positions. They are drawn pixel-sharp, with
// one-pixel lines, so every turn is as crisp as the upright one; the lace
// carries no dark outline, only a pale rim around its outside.
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "tools/artgen/Cutout.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/Sprites.h"

namespace artgen {
namespace {

const QColor kIce(206, 228, 255);
const QColor kIceDeep(160, 194, 240);
// Pale blue-grey: enough to part a flake from the white beard, light enough
// not to read as a drawn line on the night sky.
constexpr QRgb kRim = 0xff94acd4;

void Pen(QPainter& p, const QColor& colour) {
  QPen pen(colour, 1);
  pen.setCosmetic(true);
  p.setPen(pen);
}

// Draws `arm` six times around the centre, the painter turned for each.
template <typename Arm>
void SixFold(QPainter& p, Arm arm) {
  for (int i = 0; i < 6; ++i) {
    p.save();
    p.rotate(i * 60.0);
    arm();
    p.restore();
  }
}

void Line(QPainter& p, double x1, double y1, double x2, double y2) {
  p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// Long arms with two pairs of feathers, joined by a ring of lace halfway
// out, so the middle of the flake is open work around a small star.
void Feathery(QPainter& p) {
  constexpr double kArm = 12.4;
  SixFold(p, [&] {
    Pen(p, Qt::white);
    Line(p, 0, -1.5, 0, -kArm);
    // Feathers leave the arm at 45 degrees, far enough apart to stay open.
    for (const auto& [at, len] : {std::pair(7.2, 3.2), std::pair(10.0, 2.4)}) {
      Line(p, 0, -at, -len, -at - len);
      Line(p, 0, -at, len, -at - len);
    }
  });
  Pen(p, kIce);
  p.setBrush(Qt::NoBrush);
  p.drawPath(StarPath({0, 0}, 5.4, 5.4, 6, 30));
  p.setBrush(Qt::white);
  Pen(p, Qt::white);
  p.drawPath(StarPath({0, 0}, 2.2, 1.2, 6));
}

// A hexagonal plate with a ridge to each corner, and from each corner a
// short spike with two twigs.
void Plate(QPainter& p) {
  constexpr double kPlate = 5.2;
  constexpr double kArm = 9.4;
  SixFold(p, [&] {
    Pen(p, Qt::white);
    Line(p, 0, -kPlate, 0, -kArm);
    Line(p, 0, -7.2, -1.6, -8.6);
    Line(p, 0, -7.2, 1.6, -8.6);
  });
  const double flat = std::sqrt(3.0) / 2.0;  // a hexagon's inradius over its corner radius
  Pen(p, kIceDeep);
  p.setBrush(kIce);
  p.drawPath(StarPath({0, 0}, kPlate, kPlate * flat, 6));
  Pen(p, Qt::white);
  SixFold(p, [&] { Line(p, 0, 0, 0, -kPlate + 1); });
}

// Open and lacy: each arm carries an open diamond with nothing through its
// middle, and a fork at its tip; a hollow hexagon at the centre.
void Lacy(QPainter& p) {
  constexpr double kArm = 12.2;
  SixFold(p, [&] {
    Pen(p, Qt::white);
    Line(p, 0, -2.8, 0, -4.0);
    QPainterPath diamond;
    diamond.moveTo(0, -4.0);
    diamond.lineTo(-3.0, -7.2);
    diamond.lineTo(0, -10.4);
    diamond.lineTo(3.0, -7.2);
    diamond.closeSubpath();
    p.setBrush(Qt::NoBrush);
    p.drawPath(diamond);
    Line(p, 0, -10.4, 0, -kArm);
    Line(p, 0, -11.0, -1.8, -12.6);
    Line(p, 0, -11.0, 1.8, -12.6);
  });
  Pen(p, kIce);
  p.setBrush(Qt::NoBrush);
  p.drawPath(StarPath({0, 0}, 2.8, 2.8, 6, 30));
}

// A six-pointed star, ice blue fading out from a bright white centre.
void Star(QPainter& p) {
  constexpr double kArm = 8.4;
  Pen(p, kIceDeep);
  p.setBrush(kIceDeep);
  p.drawPath(StarPath({0, 0}, kArm, 3.4, 6));
  Pen(p, kIce);
  p.setBrush(kIce);
  p.drawPath(StarPath({0, 0}, kArm - 2.2, 2.6, 6));
  Pen(p, Qt::white);
  SixFold(p, [&] { Line(p, 0, 0, 0, -kArm + 1.2); });
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(0, 0), 1.6, 1.6);
}

}  // namespace

TSpritePair DrawSnowflake(TFlake flake, double turnDegrees) {
  QImage canvas = NewCanvas(28, 28);
  QPainter p(&canvas);
  // The centre pixel is (14, 14); its middle is at (14.5, 14.5).
  p.translate(14.5, 14.5);
  p.rotate(turnDegrees);
  switch (flake) {
    case TFlake::Feathery:
      Feathery(p);
      break;
    case TFlake::Plate:
      Plate(p);
      break;
    case TFlake::Lacy:
      Lacy(p);
      break;
    case TFlake::Star:
      Star(p);
      break;
  }
  p.end();
  return CutOutLace(canvas, kRim);
}

}  // namespace artgen
