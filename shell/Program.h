#pragma once
// The program's three windows, created once in their fixed order and kept
// for the whole run: the main window first, then the About window and the
// read-me window, both hidden.
#include "platform/Fonts.h"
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
  // Declared before the windows, so that the fonts load while they are built.
  platform::TFontWarmUp fontWarmUp_;

 public:
  TfmKalvo MainWindow;
  TAboutBox About;
  TfmReadMe ReadMe;
};

// Application-wide settings made before any window exists.
void InitialiseApplication();
