#pragma once
// The main window's client area around the globe. At the designed size the
// globe covers it exactly; a window manager that forces the window larger
// (full screen, a tiling layout) gets the globe centred on a dark surround
// that continues the globe picture's own edges, with the hot zones still on
// their baubles since they belong to the globe.
#include <QColor>
#include <QImage>
#include <QWidget>

class TGlobeStage : public QWidget {
  Q_OBJECT
 public:
  TGlobeStage(QWidget* parent, QWidget& globe, const QImage& picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor top_;
  QColor bottom_;
};
