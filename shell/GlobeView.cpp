#include "shell/GlobeView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include "platform/DirectPresenter.h"

TGlobeView::TGlobeView(QWidget* parent, const QImage& globe) : QWidget(parent), globe_(globe) {
  // Every paint covers the whole area with an opaque picture.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TGlobeView::~TGlobeView() = default;

void TGlobeView::Present(const QImage& frame, std::span<const QRect> changed) {
  if (!PutDirectly(frame, changed)) Repaint(frame, changed);
  emit presented(frame);
}

// The presenter is looked for at the first frame, once the window exists,
// so that showing the window waits for no query of the server.
bool TGlobeView::PutDirectly(const QImage& frame, std::span<const QRect> changed) {
  if (!directTried_ && window()->windowHandle() != nullptr) {
    directTried_ = true;
    direct_ = platform::TDirectPresenter::For(*this);
  }
  return direct_ && direct_->Put(frame, changed);
}

// On a scaled screen a device pixel shows the logical pixel under its
// centre; those of the changed parts are exactly the ones a repaint of the
// parts covers, fractional scales included.
void TGlobeView::Repaint(const QImage& frame, std::span<const QRect> changed) {
  QRegion region;
  for (const QRect& part : changed) region += part;
  presenting_ = &frame;
  repaint(region);
  presenting_ = nullptr;
}

// The pictures are laid out in logical pixels; on a scaled screen each one
// becomes a block of device pixels, never a smoothed blend of its neighbours.
// Only the parts being repainted are drawn, one copy each, clipped to its
// own rectangle: within a clip of many rectangles Qt splits a large copy
// over its thread pool, waking other threads on every drawn tick.
void TGlobeView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const QImage& picture = presenting_ != nullptr ? *presenting_ : globe_;
  for (const QRect& part : event->region()) {
    painter.setClipRect(part);
    painter.drawImage(part, picture, part);
  }
}

// The window is given a new native window when it is first shown (and
// whenever Qt recreates it), so the watch on its exposures starts here.
void TGlobeView::showEvent(QShowEvent* event) {
  if (QWindow* native = window()->windowHandle()) native->installEventFilter(this);
  QWidget::showEvent(event);
}

// A window system that uncovers, maps or restores the window would otherwise
// be answered from Qt's copy of the last composed picture. Marking the view
// dirty before Qt handles the exposure makes it paint the plain globe instead.
bool TGlobeView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && watched == window()->windowHandle() &&
      window()->windowHandle()->isExposed()) {
    update();
  }
  return QWidget::eventFilter(watched, event);
}
