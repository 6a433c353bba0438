// The floor the power benchmark holds the program against: the least a Qt
// Widgets program that shows the globe and animates it at the show's pace
// costs. One 298 x 369 window shows the globe picture; while playing, a
// 100 ms timer copies the globe into a back buffer, as a fresh frame, and
// repaints the window with it. No menus, no sprites, no sound.
// Commands on standard input: play, stop, drawn (the frames drawn so far),
// quit. Reports its first paint (see BenchChild.h); with --first-paint it
// ends right after it.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstring>

#include "bench/BenchChild.h"

namespace {

class TFloorWindow : public QWidget {
 public:
  TFloorWindow()
      : globe_(
            QImage(QStringLiteral(":/assets/imgBack.bmp")).convertToFormat(QImage::Format_RGB32)),
        frame_(globe_.size(), QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(globe_.size());
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &TFloorWindow::Tick);
  }

  void Play() { timer_.start(); }
  void Stop() {
    timer_.stop();
    repaint();
  }
  long Drawn() const { return drawn_; }

 private:
  void Tick() {
    std::memcpy(frame_.bits(), globe_.constBits(), static_cast<std::size_t>(globe_.sizeInBytes()));
    presenting_ = true;
    repaint();
    presenting_ = false;
    ++drawn_;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, presenting_ ? frame_ : globe_);
  }

  const QImage globe_;
  QImage frame_;
  QTimer timer_;
  bool presenting_ = false;
  long drawn_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  TFloorWindow window;
  WatchFirstPaint(argc > 1 && QByteArray(argv[1]) == "--first-paint");
  ObeyStandardInput([&window](const QByteArray& command) {
    if (command == "play") {
      window.Play();
    } else if (command == "stop") {
      window.Stop();
      Say("stopped");
    } else if (command == "drawn") {
      Say(QString("drawn %1").arg(window.Drawn()));
    } else if (command == "quit") {
      QApplication::quit();
    }
  });
  // Clear of the program's window, which the benchmark shows centred on
  // the same screen: neither covers the other.
  window.move(0, 0);
  window.show();
  return QApplication::exec();
}
