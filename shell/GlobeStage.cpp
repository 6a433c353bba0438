/*
 * Fills the area around a centred globe with a vertical gradient from the average colour of the
 * picture's top row to that of its bottom row, so a window larger than the globe continues the
 * picture's edges.
 */
#include "shell/GlobeStage.h"

#include <QGridLayout>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The average colour of one row of a picture.
QColor RowAverage(const QImage& picture, int y) {
  long red = 0, green = 0, blue = 0;
  for (int x = 0; x < picture.width(); ++x) {
    const QRgb pixel = picture.pixel(x, y);
    red += qRed(pixel);
    green += qGreen(pixel);
    blue += qBlue(pixel);
  }
  // With a zero-width picture the sums stay 0 and the divisor is 1, giving black.
  const int count = std::max(1, picture.width());
  return QColor(int(red / count), int(green / count), int(blue / count));
}

}  // namespace

TGlobeStage::TGlobeStage(QWidget* parent, QWidget& globe, const QImage& picture)
    : QWidget(parent),
      top_(RowAverage(picture, 0)),
      bottom_(RowAverage(picture, picture.height() - 1)) {
  setObjectName(QStringLiteral("GlobeStage"));
  // paintEvent covers everything the globe leaves uncovered.
  setAttribute(Qt::WA_OpaquePaintEvent);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(&globe, 0, 0, Qt::AlignCenter);
}

void TGlobeStage::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The gradient spans the whole height while only the repainted rectangle is filled, so separate
  // partial repaints line up.
  QLinearGradient shade(0, 0, 0, height());
  shade.setColorAt(0, top_);
  shade.setColorAt(1, bottom_);
  painter.fillRect(event->rect(), shade);
}
