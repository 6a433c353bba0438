// The cost of one drawn tick against the floor of one frame copy, measured in
// the same run, and the allocations a tick makes (there should be none).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWindow>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "animation/Clock.h"
#include "animation/Patterns.h"
#include "platform/Canvas.h"
#include "shell/uKalvo.h"
#include "tests/fixtures/KalvoProbe.h"

namespace {

std::atomic<long> allocations{0};

struct TLoadedScene {
  TSpriteSources sources;
  TSpriteCatalogue catalogue;
  TPicture globe = LoadPicture("imgBack");
  QImage offscreen{globe.Bitmap.size(), QImage::Format_RGB32};

  TLoadedScene() {
    sources.LoadAll();
    BuildSpriteCatalogue(catalogue, sources, globe);
  }
};

TLoadedScene& Scene() {
  static TLoadedScene scene;
  return scene;
}

int VisibleAt(const TPatternEntry& pattern, int step) {
  int visible = 0;
  for (int t = 0; t < pattern.Count; ++t) visible += pattern.Table[t][step].X != 0;
  return visible;
}

// The step of the pattern that shows the most sprites.
int BusiestStep(const TPatternEntry& pattern) {
  int best = 1;
  for (int s = 1; s <= kTrackSteps; ++s) {
    if (VisibleAt(pattern, s) > VisibleAt(pattern, best)) best = s;
  }
  return best;
}

// The whole globe restored into the back buffer, as a full composition
// starts.
void BM_FrameCopy(benchmark::State& state) {
  const QImage& globe = Scene().globe.Bitmap;
  platform::TCanvas canvas(Scene().offscreen);
  for (auto _ : state) {
    canvas.DrawPart(globe.rect(), globe);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameCopy);

void BM_BusiestStep(benchmark::State& state) {
  const TPatternEntry& pattern = PatternRegistry()[static_cast<std::size_t>(state.range(0))];
  TLoadedScene& scene = Scene();
  const TScene show{pattern.Table, pattern.Count, scene.catalogue, scene.globe.Bitmap};
  const int step = BusiestStep(pattern);
  TClockState clock;
  long allocated = 0;
  for (auto _ : state) {
    const long before = allocations.load(std::memory_order_relaxed);
    ComposeStep(clock, step, show, scene.offscreen);
    allocated += allocations.load(std::memory_order_relaxed) - before;
    benchmark::ClobberMemory();
  }
  state.counters["sprites"] = VisibleAt(pattern, step);
  state.counters["allocs/tick"] =
      static_cast<double>(allocated) / static_cast<double>(state.iterations());
  state.SetLabel(pattern.Key);
}
BENCHMARK(BM_BusiestStep)->DenseRange(0, kPatternCount - 1);

// All 150 steps of a cycle; the time per iteration divided by 150 is the
// average drawn tick of the pattern. `Compose` draws one step: the full
// composition, or the compositor that redraws only what changed.
template <typename Compose>
void WholeCycle(benchmark::State& state, Compose compose) {
  const TPatternEntry& pattern = PatternRegistry()[static_cast<std::size_t>(state.range(0))];
  TLoadedScene& scene = Scene();
  const TScene show{pattern.Table, pattern.Count, scene.catalogue, scene.globe.Bitmap};
  TClockState clock;
  long allocated = 0;
  for (auto _ : state) {
    const long before = allocations.load(std::memory_order_relaxed);
    for (int step = 1; step <= kTrackSteps; ++step) compose(clock, step, show, scene.offscreen);
    allocated += allocations.load(std::memory_order_relaxed) - before;
    benchmark::ClobberMemory();
  }
  state.counters["allocs/tick"] =
      static_cast<double>(allocated) / static_cast<double>(state.iterations() * kTrackSteps);
  state.counters["avg tick"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kTrackSteps),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(pattern.Key);
}

void BM_WholeCycle(benchmark::State& state) {
  WholeCycle(state, ComposeStep);
}
BENCHMARK(BM_WholeCycle)->DenseRange(0, kPatternCount - 1);

// The same cycle as the show draws it: each step restores and re-stamps only
// the sprites of the step before and its own.
void BM_WholeCycleChangedOnly(benchmark::State& state) {
  TCompositor compositor;
  WholeCycle(state, [&](TClockState& clock, int step, const TScene& show, QImage& offscreen) {
    compositor.Compose(clock, step, show, offscreen);
  });
}
BENCHMARK(BM_WholeCycleChangedOnly)->DenseRange(0, kPatternCount - 1);

// A whole drawn tick on the real main window, the copy onto the window
// included, in Snow fairy: its busiest step drawn over and over (0), or its
// steps in turn as a show draws them (1).
void BM_DrawnTickOnWindow(benchmark::State& state) {
  TfmKalvo window;
  window.show();
  // Only an exposed window is painted: let the platform expose it first.
  while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  }
  window.miHatuyukiClick();
  const int busiest = BusiestStep(PatternEntry(TPattern::Hatuyuki));
  TClockState& clock = TKalvoProbe(window).Clock();
  long allocated = 0;
  int step = 0;
  for (auto _ : state) {
    step = state.range(0) == 0 ? busiest : step % kTrackSteps + 1;
    clock.Step = step;
    const long before = allocations.load(std::memory_order_relaxed);
    window.tmrPlayTimer();
    allocated += allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocs/tick"] =
      static_cast<double>(allocated) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawnTickOnWindow)->Arg(0)->Arg(1);

// A pause tick on the real main window: the song check and the count.
void BM_PauseTickOnWindow(benchmark::State& state) {
  TfmKalvo window;
  TClockState& clock = TKalvoProbe(window).Clock();
  long allocated = 0;
  for (auto _ : state) {
    clock.Step = kLastDrawnStep + 1;
    const long before = allocations.load(std::memory_order_relaxed);
    window.tmrPlayTimer();
    allocated += allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocs/tick"] =
      static_cast<double>(allocated) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PauseTickOnWindow);

}  // namespace

// Counts every allocation of the process, so a benchmark can tell whether
// its loop allocates.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  Scene();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
