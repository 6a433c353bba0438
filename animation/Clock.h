#pragma once
// The playback clock's timeline and the compositor of a drawn step: whole,
// or by what changed since the step before.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "animation/SpriteCatalogue.h"
#include "animation/patterns/TTrack.h"

inline constexpr int kTimerInterval = 100;     // ms between ticks
inline constexpr int kLastDrawnStep = 150;     // steps 1..150 are drawn
inline constexpr int kRestartThreshold = 180;  // above this the cycle restarts
inline constexpr int kAnimationFrames = 8;

struct TClockState {
  std::int32_t Step = 0;         // timeline position, set by StartClock
  std::int32_t SceneFrame = 1;   // frame at the start of the next drawn tick
  std::int32_t SpriteFrame = 0;  // frame counter within one drawn tick
};

enum class TTickPhase { Draw, Pause, Restart };

// Which branch a tick takes at `step`.
constexpr TTickPhase PhaseOf(std::int32_t step) {
  if (step > kRestartThreshold) return TTickPhase::Restart;
  if (step > kLastDrawnStep) return TTickPhase::Pause;
  return TTickPhase::Draw;
}

// The frame after `frame`, wrapping from 8 to 1.
constexpr std::int32_t NextFrame(std::int32_t frame) {
  return frame % kAnimationFrames + 1;
}

// What a drawn step reads: the selected pattern, the catalogue and the globe.
struct TScene {
  const TTrack* Pattern;
  std::int32_t TrackCount;
  const TSpriteCatalogue& Catalogue;
  const QImage& Globe;  // Format_RGB32, as large as the back buffer
};

// Composes step `step` (1..150) into `offscreen`: the plain globe, then
// every track visible at that step stamped in table order (mask with AND,
// picture with OR at the point less the hot spot). Moves SpriteFrame along
// and advances SceneFrame once. Allocates nothing.
void ComposeStep(TClockState& clock, std::int32_t step, const TScene& scene, QImage& offscreen);

// A list of fixed capacity, kept without allocating.
template <typename T, int Capacity>
class TFixedList {
 public:
  // False, and nothing kept, once the list is full.
  bool Append(const T& item) {
    if (count_ == Capacity) return false;
    items_[static_cast<std::size_t>(count_++)] = item;
    return true;
  }
  void Clear() { count_ = 0; }
  // Keeps the first `count` items.
  void Truncate(int count) { count_ = std::min(count, count_); }
  std::span<const T> Items() const { return {items_.data(), static_cast<std::size_t>(count_)}; }
  std::span<T> Items() { return {items_.data(), static_cast<std::size_t>(count_)}; }

 private:
  std::array<T, Capacity> items_{};
  int count_ = 0;
};

// The most sprites of one step the compositor keeps track of; a step that
// shows more is composed in full. No built-in pattern has more than 40
// tracks, and its busiest step shows 28 sprites.
inline constexpr int kMaxTrackedStamps = 64;

// Composes drawn steps into one back buffer, touching only what changes
// from one step to the next. It remembers where it stamped the sprites of
// the last step; a step restores those rectangles and this step's own from
// the globe (overlapping ones merged into their bounding rectangles), then
// stamps this step's sprites over them in table order. Every
// pixel a stamp touches is restored first, and everything outside the
// rectangles is the plain globe before and after, so the back buffer ends up
// exactly as ComposeStep leaves it. SpriteFrame and SceneFrame move as there.
//
// It also keeps track of what the window shows, given that everything put
// on the window is a picture it returned (or the plain globe with Withdraw)
// and that the window shows, at every pixel, either the last of those or
// the plain globe. A picture composed in full still reaches the window as
// the rectangles of the stamps it shows and of those it replaces: the rest
// of the window is the plain globe already.
class TCompositor {
 public:
  // The back buffer's content is no longer known (a new buffer, a new
  // show): the next step is composed in full.
  void Invalidate() { known_ = false; }

  // Composes step `step` (1..150) into `offscreen` and returns the parts of
  // it that may differ from the picture the window shows: the whole buffer
  // when the window may show stamps the compositor did not keep track of.
  // Allocates nothing.
  std::span<const QRect> Compose(TClockState& clock, std::int32_t step, const TScene& scene,
                                 QImage& offscreen);

  // The window goes back to the plain globe: returns the parts of `whole`
  // (the globe's rectangle) where it may show stamps now. From then on the
  // window is taken to show the plain globe, and the back buffer is unknown.
  std::span<const QRect> Withdraw(const QRect& whole);

 private:
  struct TStamp {
    const TSpriteRef* Pair;
    QPoint Corner;
    QRect Area() const;
  };

  // Puts the areas of stamps_ within `whole` into changed_.
  void AddStampAreas(const QRect& whole);
  // changed_ is `whole` alone.
  std::span<const QRect> Whole(const QRect& whole);

  TFixedList<TStamp, kMaxTrackedStamps> stamps_;  // the last step's, in table order
  TFixedList<QRect, 2 * kMaxTrackedStamps> changed_;
  bool known_ = false;  // the back buffer holds the globe with stamps_ on it
  // The window shows, at every pixel, the plain globe or the globe with
  // stamps_ on it; true at first, when it shows the plain globe.
  bool shown_ = true;
};
