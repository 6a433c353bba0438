/*
 * Builds a self-drawn title bar as a child widget of a frameless top-level window. DrawOwnTitleBar
 * first makes room for it: a taller top margin where the window has a layout, otherwise shifted
 * hand-placed children and a larger fixed size. It then creates the bar, which belongs to the
 * window's Qt object tree. The bar keeps its width matched to the window by filtering the window's
 * resize events. It paints the icon and the elided title, and hands left-button drags to the
 * compositor through startSystemMove.
 */
#include "platform/CaptionBar.h"

#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QWindow>

namespace platform {
namespace {

constexpr int kTitleIndent = 6;
constexpr int kIconSize = 16;
constexpr int kBoxSize = 18;
// With the bar 24 high and boxes 18, each box sits 3 pixels from the bar's top, from its right end
// and from its neighbour.
constexpr int kBoxMargin = (kCaptionBarHeight - kBoxSize) / 2;

enum class TGlyph { Close, Minimise };

// A box's glyph, drawn in the bar's text colour: a cross or a bar, with
// square ends so that it stays crisp at every scale.
QIcon GlyphIcon(TGlyph glyph, const QColor& colour) {
  constexpr int kSize = 10;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap));
  if (glyph == TGlyph::Close) {
    // Only the diagonals are antialiased; the minimise bar is horizontal and stays sharp without
    // it.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawLine(1, 1, kSize - 2, kSize - 2);
    painter.drawLine(1, kSize - 2, kSize - 2, 1);
  } else {
    painter.drawLine(1, kSize - 2, kSize - 2, kSize - 2);
  }
  return QIcon(pixmap);
}

class TCaptionBar : public QWidget {
 public:
  TCaptionBar(QWidget& window, bool minimisable) : QWidget(&window) {
    setObjectName(QStringLiteral("CaptionBar"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    QToolButton* close =
        AddBox(TGlyph::Close, QStringLiteral("CloseBox"), QStringLiteral("閉じる"));
    connect(close, &QToolButton::clicked, &window, &QWidget::close);
    if (minimisable) {
      QToolButton* minimise =
          AddBox(TGlyph::Minimise, QStringLiteral("MinimiseBox"), QStringLiteral("最小化"));
      connect(minimise, &QToolButton::clicked, &window, &QWidget::showMinimized);
    }
    window.installEventFilter(this);
    FitTo(window);
  }

 protected:
  // Spans the window's width whenever the window's size changes.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Resize) FitTo(*parentWidget());
    // Returns false so that the window still handles its own resize.
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Active, QPalette::Highlight));
    painter.setPen(colours.color(QPalette::Active, QPalette::Dark));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    const int iconTop = (height() - kIconSize) / 2;
    window()->windowIcon().paint(&painter, kTitleIndent, iconTop, kIconSize, kIconSize);
    painter.setPen(colours.color(QPalette::Active, QPalette::HighlightedText));
    const int titleStart = 2 * kTitleIndent + kIconSize;
    // The title stops kTitleIndent short of the leftmost box, because boxes_ runs right to left.
    // boxes_ always holds at least the close box.
    const QRect title(titleStart, 0, boxes_.last()->x() - kTitleIndent - titleStart, height());
    painter.drawText(
        title, Qt::AlignLeft | Qt::AlignVCenter,
        fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, title.width()));
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && window()->windowHandle() != nullptr) {
      // The compositor moves the window itself; without a native window handle, the press is
      // simply swallowed.
      window()->windowHandle()->startSystemMove();
    }
    event->accept();
  }

 private:
  QToolButton* AddBox(TGlyph glyph, const QString& name, const QString& tip) {
    auto* box = new QToolButton(this);
    box->setObjectName(name);
    box->setIcon(GlyphIcon(glyph, palette().color(QPalette::Active, QPalette::HighlightedText)));
    box->setAutoRaise(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setToolTip(tip);
    boxes_.append(box);
    return box;
  }

  // The boxes sit at the right end, the close box rightmost.
  void FitTo(const QWidget& window) {
    setGeometry(0, 0, window.width(), kCaptionBarHeight);
    int right = width() - kBoxMargin;
    for (QToolButton* box : boxes_) {
      right -= kBoxSize;
      box->setGeometry(right, kBoxMargin, kBoxSize, kBoxSize);
      right -= kBoxMargin;
    }
    // Kept above the window's other children so none of them covers the bar.
    raise();
  }

  QList<QToolButton*> boxes_;  // from right to left
};

}  // namespace

void DrawOwnTitleBar(QWidget& window) {
  // Qt drops the frameless hint beside any title-bar button hint: the
  // window's buttons are now the bar's.
  const bool minimisable = window.windowFlags() & Qt::WindowMinimizeButtonHint;
  window.setWindowFlags(window.windowType() | Qt::FramelessWindowHint);
  if (window.layout() != nullptr) {
    QMargins margins = window.contentsMargins();
    margins.setTop(margins.top() + kCaptionBarHeight);
    window.setContentsMargins(margins);
  } else {
    // Components placed by hand, in a window of fixed size.
    for (QWidget* component : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Each direct child drops by the bar's height; for example, a button at (10, 5) moves to
      // (10, 29). The bar is created after this loop, so it is not moved with them.
      component->move(component->pos() + QPoint(0, kCaptionBarHeight));
    }
    window.setFixedSize(window.size() + QSize(0, kCaptionBarHeight));
  }
  // The bar is parented to the window, which owns and deletes it.
  new TCaptionBar(window, minimisable);
}

}  // namespace platform
