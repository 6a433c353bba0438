#pragma once
// The program's three windows, created once in their fixed order and kept
// for the whole run: the main window first, then the About window and the
// read-me window, both hidden. The hidden two are built as soon as the main
// window has shown its first picture, so that the first picture comes that
// much earlier; a request for one of them before then builds them at once.
// So is the player that the desktop's media controls drive, where a session
// bus runs. Each window sets its instance name as its object name (fmKalvo,
// AboutBox, fmReadMe), which is how anything outside finds it.
#include <optional>

#include "platform/Fonts.h"
#include "shell/DesktopEntry.h"
#include "shell/MediaControls.h"
#include "shell/uKalvo.h"
#include "windows/ABox.h"
#include "windows/uReadMe.h"

class TProgram {
 public:
  TProgram();
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  // Shows the main window and runs the message loop until it closes.
  int Run();

 private:
  void EnsureHiddenWindows();
  void ShowAbout();
  void ShowReadMe();
  void OfferMediaControls();

  // Declared before the windows, so that the fonts load while they are built.
  platform::TFontWarmUp fontWarmUp_;

  TfmKalvo fmKalvo;
  std::optional<TAboutBox> AboutBox;
  std::optional<TfmReadMe> fmReadMe;
  std::optional<TMediaControls> mediaControls_;
};

// Application-wide settings made before any window exists.
void InitialiseApplication();
