#pragma once
// Start-up without a display. Qt ends a program whose platform plugin cannot
// connect with a fatal message and an abort, after advice to reinstall it.
// While a TDisplayWatch is armed, that fatal message instead prints one line
// saying that no display could be reached and what was tried (the platform
// plugin asked for and the display variables), and the program exits with
// status 1. Qt's other messages from that time are held back and passed on
// once the connection stands, so a failed start prints only that line.
#include <QString>
#include <QtGlobal>

class TDisplayWatch {
 public:
  TDisplayWatch();  // armed
  ~TDisplayWatch();
  TDisplayWatch(const TDisplayWatch&) = delete;
  TDisplayWatch& operator=(const TDisplayWatch&) = delete;

  // The application object stands: passes on the held messages and disarms.
  void Connected();

 private:
  QtMessageHandler previous_;
  bool armed_ = true;
};

// The line printed without a display, naming what was tried.
QString NoDisplayLine();
