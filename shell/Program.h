#pragma once
// The program's three windows, created once in their fixed order and kept
// for the whole run: the main window first, then the About window and the
// read-me window, both hidden. The hidden two are built as soon as the main
// window has shown its first picture: nothing can reach them sooner, and
// the first picture comes that much earlier. So is the player that the
// desktop's media controls drive, where a session bus runs.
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
  ~TProgram();
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  // Shows the main window and runs the message loop until it closes.
  int Run();

 private:
  void CreateHiddenWindows();
  void OfferMediaControls();

  // Declared before the windows, so that the fonts load while they are built.
  platform::TFontWarmUp fontWarmUp_;

 public:
  TfmKalvo MainWindow;
  std::optional<TAboutBox> About;
  std::optional<TfmReadMe> ReadMe;
  std::optional<TMediaControls> MediaControls;
};

// Application-wide settings made before any window exists.
void InitialiseApplication();
