#pragma once
// The windows are designed for two Japanese faces; IPA's metric-compatible
// faces stand in for them here.
#include <QFont>
#include <thread>

namespace platform {

inline constexpr int kDesignFontPixels = 12;  // 12-pixel characters

// Maps "ＭＳ Ｐゴシック" to IPAPGothic and "ＭＳ ゴシック" to IPAGothic.
void InstallFontSubstitutions();
// "ＭＳ Ｐゴシック", 12 px: the windows' own font.
QFont ProportionalGothic();
// "ＭＳ ゴシック", 12 px: the fixed-pitch face of the read-me text.
QFont FixedGothic();

// Lays out a line in each of the two faces on a thread of its own, so that
// fontconfig's set-up, the font list and the Japanese fallbacks are ready by
// the time the windows first measure their text. Otherwise the UI thread
// spends several milliseconds on them while building the windows, before it
// can show anything. Qt's font database is safe to use from any thread; the
// substitutions must be installed before this starts. Waits for the thread
// when destroyed.
class TFontWarmUp {
 public:
  TFontWarmUp();
  ~TFontWarmUp();
  TFontWarmUp(const TFontWarmUp&) = delete;
  TFontWarmUp& operator=(const TFontWarmUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace platform
