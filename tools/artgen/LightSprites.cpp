// The sprites made of light: the orb, the sparkles and the girl in white.
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "tools/artgen/Cutout.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/Sprites.h"

namespace artgen {

// A ball of light: a small white-hot core, a pale body falling off to a
// cool blue, and an outer glow that is only every other pixel, so the sky
// or another orb shows between its pixels and overlapping orbs add up to
// more light instead of piling into balls.
TSpritePair DrawOrb() {
  constexpr double kCentre = 12.0;  // pixel centres sit at x + 0.5
  constexpr double kBody = 8.2;     // solid out to here
  constexpr double kGlow = 10.9;    // dithered out to here
  TSpritePair pair{QImage(24, 24, QImage::Format_RGB32), QImage(24, 24, QImage::Format_RGB32)};
  pair.Picture.fill(Qt::black);
  pair.Mask.fill(Qt::white);
  const QColor core(255, 255, 255), body(200, 220, 255), rim(150, 176, 236), glow(112, 140, 212);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      const double r = std::hypot(x + 0.5 - kCentre, y + 0.5 - kCentre);
      const bool checker = (x + y) % 2 == 0;  // symmetric about the centre
      if (r > kGlow || (r > kBody && !checker)) continue;
      QColor colour;
      if (r < 2.6)
        colour = core;
      else if (r < kBody)
        colour = Mix(Mix(core, body, 0.45), rim, (r - 2.6) / (kBody - 2.6));
      else
        colour = Mix(rim, glow, (r - kBody) / (kGlow - kBody));
      pair.Picture.setPixel(x, y, colour.rgb());
      pair.Mask.setPixel(x, y, qRgb(0, 0, 0));
    }
  }
  // A small glint up and to the left.
  pair.Picture.setPixel(8, 8, qRgb(255, 255, 255));
  return pair;
}

// A twinkling star: a round core of its colour and eight white rays drawn
// pixel-sharp, fringed in the core's colour. The glass's glints are white
// four-pointed stars with a soft halo, so the two are not taken for each
// other.
TSpritePair DrawSparkle(const QColor& core, const QColor& fringe) {
  QImage canvas = NewCanvas(25, 25);
  QPainter p(&canvas);
  const QPointF centre(12.5, 12.5);  // the middle of pixel (12, 12)
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(StarPath(centre, 11.6, 2.6, 4));
  p.setPen(QPen(Qt::white, 1));
  for (const double dx : {-6.0, 6.0})
    for (const double dy : {-6.0, 6.0}) p.drawLine(centre, centre + QPointF(dx, dy));
  p.setPen(Qt::NoPen);
  p.setBrush(core);
  p.drawEllipse(centre, 4.2, 4.2);
  p.setBrush(Mix(core, Qt::white, 0.4));
  p.drawEllipse(centre, 2.0, 2.0);
  p.end();
  canvas.setPixel(12, 12, qRgb(255, 255, 255));
  return CutOutLace(canvas, fringe.rgb());
}

QImage DrawGirl() {
  QImage canvas = NewCanvas(45, 57);
  QPainter p(&canvas);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor line(60, 62, 96);

  // A halo of light floating above her head: a bright ring seen a little
  // from above, the sky showing through its middle.
  QLinearGradient ring(0, 2, 0, 10);
  ring.setColorAt(0, QColor(255, 250, 214));
  ring.setColorAt(1, QColor(255, 214, 110));
  p.setPen(QPen(QBrush(ring), 2.2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(22.5, 5.8), 8.2, 3.3);
  p.setPen(QPen(QColor(255, 255, 240), 0.9));
  p.drawArc(QRectF(14.3, 2.5, 16.4, 6.6), 200 * 16, 140 * 16);

  // Sleeves first, so the dress covers their roots.
  p.setPen(QPen(line, 1));
  p.setBrush(QColor(236, 240, 252));
  QPainterPath sleeves;
  sleeves.moveTo(16, 26);
  sleeves.cubicTo(10, 30, 6, 36, 4, 41);
  sleeves.lineTo(9, 43);
  sleeves.cubicTo(12, 38, 15, 34, 18, 32);
  sleeves.moveTo(29, 26);
  sleeves.cubicTo(35, 30, 39, 36, 41, 41);
  sleeves.lineTo(36, 43);
  sleeves.cubicTo(33, 38, 30, 34, 27, 32);
  p.drawPath(sleeves);
  p.setBrush(QColor(246, 210, 182));
  p.drawEllipse(QPointF(6.2, 43), 2.4, 2.4);
  p.drawEllipse(QPointF(38.8, 43), 2.4, 2.4);

  QPainterPath dress;
  dress.moveTo(18, 24);
  dress.lineTo(27, 24);
  dress.cubicTo(30, 34, 36, 44, 40, 53);
  dress.cubicTo(30, 56, 15, 56, 5, 53);
  dress.cubicTo(9, 44, 15, 34, 18, 24);
  QLinearGradient cloth(8, 0, 38, 0);
  cloth.setColorAt(0, QColor(210, 218, 240));
  cloth.setColorAt(0.4, QColor(255, 255, 255));
  cloth.setColorAt(1, QColor(196, 204, 232));
  p.setBrush(cloth);
  p.drawPath(dress);
  p.setPen(QPen(QColor(176, 186, 220), 1));
  p.drawLine(QPointF(20, 34), QPointF(15, 52));
  p.drawLine(QPointF(25, 34), QPointF(30, 52));
  p.setPen(QPen(QColor(230, 190, 90), 1.4));
  p.drawLine(QPointF(17.6, 29), QPointF(27.4, 29));

  // Head with dark hair falling to the shoulders; the face is a good part of
  // the sprite's width, so it reads at a glance.
  p.setPen(QPen(line, 1));
  p.setBrush(QColor(70, 46, 40));
  p.drawEllipse(QPointF(22.5, 18.2), 8.6, 8.8);
  p.setBrush(QColor(248, 216, 190));
  p.drawEllipse(QPointF(22.5, 19.6), 6.6, 6.6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 46, 40));
  QPainterPath fringe;
  fringe.moveTo(15.6, 18);
  fringe.cubicTo(16, 11, 29, 11, 29.4, 18);
  fringe.cubicTo(25, 14.6, 20, 14.6, 15.6, 18);
  p.drawPath(fringe);
  p.setBrush(QColor(20, 16, 30));
  p.drawEllipse(QPointF(20.0, 20.2), 1.0, 1.3);
  p.drawEllipse(QPointF(25.0, 20.2), 1.0, 1.3);
  p.setBrush(QColor(240, 140, 140, 180));
  p.drawEllipse(QPointF(18.3, 22.8), 1.4, 1.0);
  p.drawEllipse(QPointF(26.7, 22.8), 1.4, 1.0);
  p.setPen(QPen(QColor(190, 110, 100), 0.9));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(21.3, 22.6, 2.4, 1.6), 200 * 16, 140 * 16);
  return canvas;
}

}  // namespace artgen
