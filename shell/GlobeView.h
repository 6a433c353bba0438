#pragma once
// The main window's client area: the globe picture, over which each drawn
// tick puts its composed frame in one copy.
#include <QImage>
#include <QRect>
#include <QWidget>
#include <memory>
#include <span>

namespace platform {
class TDirectPresenter;
}

class TGlobeView : public QWidget {
  Q_OBJECT
 public:
  TGlobeView(QWidget* parent, const QImage& globe);
  ~TGlobeView() override;

  // Copies `frame` onto the window now, in one piece: it differs from the
  // frame presented before only inside `changed`, and only those parts are
  // copied. The window shows, at every pixel, either the last frame
  // presented or the plain globe, and both match `frame` outside `changed`
  // when the frame is composed over the globe, so the whole window then
  // shows `frame`. Later repaints that the platform asks for show the plain
  // globe again. On X11 the parts go straight to the window (see
  // DirectPresenter.h) and Qt's copy of the window keeps the plain globe;
  // elsewhere they are repainted through Qt.
  void Present(const QImage& frame, std::span<const QRect> changed);

 signals:
  // The picture just copied onto the window (for the preview tool).
  void presented(const QImage& frame);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool PutDirectly(const QImage& frame, std::span<const QRect> changed);
  void Repaint(const QImage& frame, std::span<const QRect> changed);

  const QImage& globe_;
  const QImage* presenting_ = nullptr;
  std::unique_ptr<platform::TDirectPresenter> direct_;
  bool directTried_ = false;
};
