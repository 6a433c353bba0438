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

// Lays out a line in the windows' own face on a thread of its own, so that
// fontconfig's set-up, the font list and the Japanese fallbacks are ready by
// the time the main window first measures its menus. Otherwise the UI thread
// spends several milliseconds on them while building the windows, before it
// can show anything. The read-me's fixed-pitch face is left to the read-me
// window, which is built after the first picture: warming it here too would
// cost some 10 ms of CPU while the first picture is being made. Qt's font
// database is safe to use from any thread; the substitutions must be
// installed before this starts. Waits for the thread when destroyed.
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
