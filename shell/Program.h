#pragma once
// The program's three windows, created once in their fixed order and kept
// for the whole run: the main window first, then the About window and the
// read-me window, both hidden. The hidden two, and the player that the
// desktop's media controls drive where a session bus runs, are built as soon
// as the main window has shown its first picture, so that the first picture
// comes that much earlier; an About or read-me request that comes before
// then builds the two windows at once. The main window only asks for them
// (its aboutRequested and readMeRequested signals): it knows neither.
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

  // The windows under their instance names, which are their object names too.
  TfmKalvo fmKalvo;
  std::optional<TAboutBox> AboutBox;
  std::optional<TfmReadMe> fmReadMe;
  std::optional<TMediaControls> mediaControls_;
};

// Application-wide settings made before any window exists.
void InitialiseApplication();
