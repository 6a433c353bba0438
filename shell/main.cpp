// ユキポム: a musical Christmas snow globe for the desktop.
#include <QApplication>

#include "shell/DisplayWatch.h"
#include "shell/ProcessSettings.h"
#include "shell/Program.h"

int main(int argc, char* argv[]) {
  PrepareProcess();
  TDisplayWatch displayWatch;
  QApplication application(argc, argv);
  displayWatch.Connected();
  InitialiseApplication();
  TProgram program;
  return program.Run();
}
