/*
 * Turns soft-edged ARGB drawings into picture and mask pairs for an AND-then-OR stamp, and turns
 * or mirrors such pairs pixel for pixel. CutOut takes as its silhouette every pixel within one
 * pixel (diagonals included) of an opaque one, meaning alpha of at least 128, and colours it over
 * an outline tone mixed from the opaque neighbours. Every other pixel gets a black picture and a
 * white mask. CutOutLace instead flood-fills the clear pixels reachable from the border and rims
 * only those, so enclosed holes stay open.
 */
#include "tools/artgen/Cutout.h"

#include <vector>

namespace artgen {
namespace {

constexpr int kOpaqueAlpha = 128;

// Pixels off the image count as clear, so the 3x3 and sideways tests need no edge cases of their
// own.
bool Opaque(const QImage& drawing, int x, int y) {
  return x >= 0 && y >= 0 && x < drawing.width() && y < drawing.height() &&
         qAlpha(drawing.pixel(x, y)) >= kOpaqueAlpha;
}

// The 3x3 block includes the pixel itself, so an opaque pixel is inside, and a clear one touching
// it even at a corner becomes outline.
bool TouchesOpaque(const QImage& drawing, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (Opaque(drawing, x + dx, y + dy)) return true;
  return false;
}

// Adds 0.5 before truncating to round to nearest; the channel values here are never negative.
int Blend(int from, int to, double t) {
  return static_cast<int>(from + (to - from) * t + 0.5);
}

// The outline's tone at (x, y): its colour mixed with the mean colour of the
// opaque pixels around.
QRgb OutlineAt(const QImage& drawing, int x, int y, const TOutline& outline) {
  // Only reached for pixels where TouchesOpaque holds, so n is at least one.
  int r = 0, g = 0, b = 0, n = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (Opaque(drawing, x + dx, y + dy)) {
        const QRgb c = drawing.pixel(x + dx, y + dy);
        r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
      }
  const QRgb tone = outline.Colour;
  // Pickup weights the neighbours' mean against the tone: a tone red of 50 beside a mean red of
  // 250, with pickup 0.22, gives 50 + 44 + 0.5, so 94.
  return qRgb(Blend(qRed(tone), r / n, outline.Pickup), Blend(qGreen(tone), g / n, outline.Pickup),
              Blend(qBlue(tone), b / n, outline.Pickup));
}

// The drawing's colour laid over the outline, so soft edges blend into the
// outline instead of fading to a fringe.
QRgb OverOutline(QRgb argb, QRgb outline) {
  // Alpha 255 keeps the drawing's colour, alpha 0 gives the outline tone alone, and alpha 128
  // gives about half of each.
  const double a = qAlpha(argb) / 255.0;
  return qRgb(Blend(qRed(outline), qRed(argb), a), Blend(qGreen(outline), qGreen(argb), a),
              Blend(qBlue(outline), qBlue(argb), a));
}

// The clear pixels reachable from the picture's border without crossing an
// opaque one, stepping only up, down and sideways, so a one-pixel diagonal
// line is a wall.
std::vector<bool> OutsideOf(const QImage& drawing) {
  const int w = drawing.width(), h = drawing.height();
  std::vector<bool> outside(static_cast<size_t>(w * h), false);
  std::vector<QPoint> todo;
  auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h || Opaque(drawing, x, y)) return;
    const size_t i = static_cast<size_t>(y * w + x);
    if (outside[i]) return;
    outside[i] = true;
    todo.push_back({x, y});
  };
  // Seeds from all four edges; corners are visited twice, but the outside flag drops the repeat.
  for (int x = 0; x < w; ++x) visit(x, 0), visit(x, h - 1);
  for (int y = 0; y < h; ++y) visit(0, y), visit(w - 1, y);
  while (!todo.empty()) {
    const QPoint p = todo.back();
    todo.pop_back();
    visit(p.x() + 1, p.y()), visit(p.x() - 1, p.y()), visit(p.x(), p.y() + 1),
        visit(p.x(), p.y() - 1);
  }
  return outside;
}

// Only the four direct neighbours count, so a clear pixel that meets the lace just at a corner
// gets no rim.
bool TouchesOpaqueSideways(const QImage& drawing, int x, int y) {
  return Opaque(drawing, x + 1, y) || Opaque(drawing, x - 1, y) || Opaque(drawing, x, y + 1) ||
         Opaque(drawing, x, y - 1);
}

}  // namespace

QImage NewCanvas(int width, int height) {
  QImage canvas(width, height, QImage::Format_ARGB32);
  // Undrawn areas keep alpha 0 and so fall outside any cut-out silhouette.
  canvas.fill(Qt::transparent);
  return canvas;
}

TSpritePair CutOut(const QImage& drawing, const TOutline& outline) {
  // pixel() on a premultiplied format would round; read straight ARGB.
  const QImage argb = drawing.convertToFormat(QImage::Format_ARGB32);
  TSpritePair pair{QImage(argb.size(), QImage::Format_RGB32),
                   QImage(argb.size(), QImage::Format_RGB32)};
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      const bool inside = TouchesOpaque(argb, x, y);
      // A black mask clears the ground under the sprite before the OR. White keeps the ground, and
      // the black picture there leaves it unchanged.
      pair.Mask.setPixel(x, y, inside ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
      pair.Picture.setPixel(
          x, y,
          inside ? OverOutline(argb.pixel(x, y), OutlineAt(argb, x, y, outline)) : qRgb(0, 0, 0));
    }
  }
  return pair;
}

TSpritePair CutOutLace(const QImage& drawing, QRgb rim) {
  const QImage argb = drawing.convertToFormat(QImage::Format_ARGB32);
  const std::vector<bool> outside = OutsideOf(argb);
  TSpritePair pair{QImage(argb.size(), QImage::Format_RGB32),
                   QImage(argb.size(), QImage::Format_RGB32)};
  // Pre-filled as fully clear, so skipped pixels need no writes.
  pair.Picture.fill(Qt::black);
  pair.Mask.fill(Qt::white);
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      const bool opaque = Opaque(argb, x, y);
      const bool onRim = !opaque && outside[static_cast<size_t>(y * argb.width() + x)] &&
                         TouchesOpaqueSideways(argb, x, y);
      if (!opaque && !onRim) continue;
      pair.Mask.setPixel(x, y, qRgb(0, 0, 0));
      // Opaque pixels keep their own colour at full alpha, unmixed with the rim.
      pair.Picture.setPixel(x, y, opaque ? argb.pixel(x, y) | 0xff000000u : rim);
    }
  }
  return pair;
}

QImage TurnQuarterClockwise(const QImage& image, int quarters) {
  QImage turned = image;
  // quarters % 4 makes 4 no turn and 5 one turn; a negative count leaves the image as it is, since
  // the loop never runs.
  for (int q = 0; q < quarters % 4; ++q) {
    QImage next(turned.height(), turned.width(), turned.format());
    for (int y = 0; y < turned.height(); ++y)
      for (int x = 0; x < turned.width(); ++x)
        next.setPixel(turned.height() - 1 - y, x, turned.pixel(x, y));
    turned = next;
  }
  return turned;
}

QImage MirrorLeftRight(const QImage& image) {
  QImage mirrored(image.size(), image.format());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      mirrored.setPixel(image.width() - 1 - x, y, image.pixel(x, y));
  return mirrored;
}

TSpritePair TurnQuarterClockwise(const TSpritePair& pair, int quarters) {
  // The same turn on both images keeps picture and mask aligned pixel for pixel.
  return {TurnQuarterClockwise(pair.Picture, quarters), TurnQuarterClockwise(pair.Mask, quarters)};
}

TSpritePair MirrorLeftRight(const TSpritePair& pair) {
  return {MirrorLeftRight(pair.Picture), MirrorLeftRight(pair.Mask)};
}

}  // namespace artgen
