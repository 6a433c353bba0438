#include "animation/Clock.h"

#include <utility>

#include "platform/Canvas.h"

namespace {

// The picture pair a visible point shows: frame 1 while the sprite stands
// still, the running frame otherwise.
const TSpriteRef& PairFor(const TSpriteCatalogue& catalogue, const TTrack& track, std::int32_t step,
                          std::int32_t spriteFrame) {
  const std::int32_t kind = track[0].X;
  const bool still = track[step] == track[step - 1];
  return catalogue.At(still ? 1 : spriteFrame, kind);
}

// Walks the tracks in table order and hands `visit` each sprite to stamp at
// step `step`, with the corner its pictures go to. Returns SpriteFrame after
// the last visible point.
template <typename Visit>
std::int32_t VisitStamps(std::int32_t sceneFrame, std::int32_t step, const TScene& scene,
                         Visit visit) {
  std::int32_t spriteFrame = sceneFrame;
  for (std::int32_t t = 0; t < scene.TrackCount; ++t) {
    const TTrack& track = scene.Pattern[t];
    const TPoint point = track[step];
    if (point.X == 0) continue;
    // A visible point moves the frame on even when its kind has no pictures,
    // so the sprites after it keep the frames they would have had.
    spriteFrame = NextFrame(spriteFrame);
    const TSpriteRef& pair = PairFor(scene.Catalogue, track, step, spriteFrame);
    if (pair.Empty()) continue;
    const TPoint hotSpot = scene.Catalogue.HotSpotOf(track[0].X);
    visit(pair, QPoint(point.X - hotSpot.X, point.Y - hotSpot.Y));
  }
  return spriteFrame;
}

// Merges rectangles that overlap into their bounding rectangles; returns how
// many are left at the front of `rects`. A sprite that moved a few pixels
// leaves two rectangles that mostly overlap: one a little larger costs less
// to restore and to repaint than the two.
int MergeOverlapping(std::span<QRect> rects) {
  int count = static_cast<int>(rects.size());
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      if (!rects[i].intersects(rects[j])) continue;
      rects[i] |= rects[j];
      rects[j] = rects[--count];
      j = i;  // the grown rectangle may reach ones already passed
    }
  }
  return count;
}

void Stamp(platform::TCanvas& canvas, const TSpriteRef& pair, QPoint corner) {
  canvas.CopyMode = platform::TCopyMode::cmSrcAnd;
  canvas.Draw(corner.x(), corner.y(), pair.Mask->Bitmap);
  canvas.CopyMode = platform::TCopyMode::cmSrcPaint;
  canvas.Draw(corner.x(), corner.y(), pair.Image->Bitmap);
}

}  // namespace

void ComposeStep(TClockState& clock, std::int32_t step, const TScene& scene, QImage& offscreen) {
  platform::TCanvas canvas(offscreen);
  canvas.CopyMode = platform::TCopyMode::cmSrcCopy;
  canvas.Draw(0, 0, scene.Globe);
  clock.SpriteFrame =
      VisitStamps(clock.SceneFrame, step, scene,
                  [&](const TSpriteRef& pair, QPoint corner) { Stamp(canvas, pair, corner); });
  clock.SceneFrame = NextFrame(clock.SceneFrame);
}

QRect TCompositor::TStamp::Area() const {
  return QRect(Corner, Pair->Image->Bitmap.size()) | QRect(Corner, Pair->Mask->Bitmap.size());
}

void TCompositor::AddStampAreas(const QRect& whole) {
  for (const TStamp& stamp : stamps_.Items()) changed_.Append(stamp.Area() & whole);
}

std::span<const QRect> TCompositor::Whole(const QRect& whole) {
  changed_.Clear();
  changed_.Append(whole);
  return changed_.Items();
}

std::span<const QRect> TCompositor::Compose(TClockState& clock, std::int32_t step,
                                            const TScene& scene, QImage& offscreen) {
  const QRect whole = offscreen.rect();
  changed_.Clear();
  AddStampAreas(whole);
  stamps_.Clear();
  bool tracked = true;
  const std::int32_t spriteFrame =
      VisitStamps(clock.SceneFrame, step, scene, [&](const TSpriteRef& pair, QPoint corner) {
        tracked = stamps_.Append({&pair, corner}) && tracked;
      });
  AddStampAreas(whole);
  changed_.Truncate(MergeOverlapping(changed_.Items()));
  if (!known_ || !tracked) {
    ComposeStep(clock, step, scene, offscreen);
    known_ = tracked;
    const bool wasShown = std::exchange(shown_, tracked);
    return wasShown && tracked ? changed_.Items() : Whole(whole);
  }

  platform::TCanvas canvas(offscreen);
  canvas.CopyMode = platform::TCopyMode::cmSrcCopy;
  for (const QRect& area : changed_.Items()) canvas.DrawPart(area, scene.Globe);
  for (const TStamp& stamp : stamps_.Items()) Stamp(canvas, *stamp.Pair, stamp.Corner);
  clock.SpriteFrame = spriteFrame;
  clock.SceneFrame = NextFrame(clock.SceneFrame);
  return changed_.Items();
}

std::span<const QRect> TCompositor::Withdraw(const QRect& whole) {
  known_ = false;
  const bool wasShown = std::exchange(shown_, true);
  changed_.Clear();
  AddStampAreas(whole);
  stamps_.Clear();
  if (!wasShown) return Whole(whole);
  changed_.Truncate(MergeOverlapping(changed_.Items()));
  return changed_.Items();
}
