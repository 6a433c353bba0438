/*
 * Carries out TCanvas's raster operations. The picture's placed rectangle is clipped to the
 * surface, and for DrawPart also to an area. The clipped rows are then walked with precomputed row
 * pointers, applying copy, AND or OR to each pixel. Indexed8 pictures become RGB32 values through
 * a 256-entry colour table built once per draw, while RGB32 pictures are used as they are. The
 * mode is chosen once per draw, outside the pixel loops.
 */
#include "platform/Canvas.h"

#include <algorithm>

#include "platform/ColourTable.h"

namespace platform {

namespace {

using Pixel = std::uint32_t;

// The part of a picture drawn at (x, y) that lands on the surface.
struct TClip {
  int left, top, right, bottom;
  // A picture lying wholly off the surface gives right <= left or bottom <= top. For example, a
  // picture 10 wide drawn at x = -20 gives left 0 and right -10.
  bool Empty() const { return left >= right || top >= bottom; }
};

TClip ClipTo(const QImage& surface, int x, int y, const QImage& picture) {
  return {std::max(x, 0), std::max(y, 0), std::min(x + picture.width(), surface.width()),
          std::min(y + picture.height(), surface.height())};
}

TClip ClipTo(const TClip& clip, const QRect& area) {
  // QRect's right() and bottom() are inclusive, hence the + 1 to match the clip's exclusive right
  // and bottom.
  return {std::max(clip.left, area.left()), std::max(clip.top, area.top()),
          std::min(clip.right, area.right() + 1), std::min(clip.bottom, area.bottom() + 1)};
}

// Applies `combine` to every row of the clipped area. The row pointers are
// computed once, so a small sprite costs little more than its pixels.
template <typename Source, typename RowCombine>
void CombineRows(QImage& surface, const QImage& picture, int x, int y, const TClip& clip,
                 RowCombine combine) {
  const qsizetype dstStride = surface.bytesPerLine();
  const qsizetype srcStride = picture.bytesPerLine();
  uchar* dst = surface.bits() + clip.top * dstStride + clip.left * qsizetype(sizeof(Pixel));
  // The source offset is the clip's distance from the drawing point. For example, drawn at x = -3,
  // the first visible source column is 3.
  const uchar* src = picture.constBits() + (clip.top - y) * srcStride +
                     (clip.left - x) * qsizetype(sizeof(Source));
  const int width = clip.right - clip.left;
  for (int row = clip.top; row < clip.bottom; ++row, dst += dstStride, src += srcStride) {
    combine(reinterpret_cast<Pixel*>(dst), reinterpret_cast<const Source*>(src), width);
  }
}

// Combines with the copy mode's operation, each source element read as a
// pixel by `colour`.
template <typename Source, typename Colour>
void CombineAs(QImage& surface, TCopyMode mode, int x, int y, const QImage& picture,
               const TClip& clip, Colour colour) {
  switch (mode) {
    case TCopyMode::cmSrcAnd:
      CombineRows<Source>(surface, picture, x, y, clip,
                          [colour](Pixel* __restrict dst, const Source* __restrict src, int count) {
                            for (int i = 0; i < count; ++i) dst[i] &= colour(src[i]);
                          });
      break;
    case TCopyMode::cmSrcPaint:
      CombineRows<Source>(surface, picture, x, y, clip,
                          [colour](Pixel* __restrict dst, const Source* __restrict src, int count) {
                            for (int i = 0; i < count; ++i) dst[i] |= colour(src[i]);
                          });
      break;
    case TCopyMode::cmSrcCopy:
      CombineRows<Source>(surface, picture, x, y, clip,
                          [colour](Pixel* __restrict dst, const Source* __restrict src, int count) {
                            for (int i = 0; i < count; ++i) dst[i] = colour(src[i]);
                          });
      break;
  }
}

// Combines the clipped part of `picture`, drawn at (x, y), into `surface`.
void Combine(QImage& surface, TCopyMode mode, int x, int y, const QImage& picture,
             const TClip& clip) {
  if (clip.Empty()) return;
  if (picture.format() == QImage::Format_Indexed8) {
    // Built once per draw, so the inner loop is a plain array lookup and any index byte reads a
    // defined entry.
    const TColourTable table = ColourTable(picture);
    CombineAs<uchar>(surface, mode, x, y, picture, clip,
                     [&table](uchar index) { return table[index]; });
    return;
  }
  Q_ASSERT(picture.format() == QImage::Format_RGB32);
  CombineAs<Pixel>(surface, mode, x, y, picture, clip, [](Pixel pixel) { return pixel; });
}

}  // namespace

TCanvas::TCanvas(QImage& surface) : surface_(surface) {
  Q_ASSERT(surface.format() == QImage::Format_RGB32);
}

void TCanvas::Draw(int x, int y, const QImage& picture) {
  Combine(surface_, CopyMode, x, y, picture, ClipTo(surface_, x, y, picture));
}

void TCanvas::DrawPart(const QRect& area, const QImage& picture) {
  // The picture is placed at (0, 0), so `area` picks out the same rectangle on the picture and on
  // the surface.
  Combine(surface_, CopyMode, 0, 0, picture, ClipTo(ClipTo(surface_, 0, 0, picture), area));
}

}  // namespace platform
