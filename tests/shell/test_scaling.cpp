// Scaled screens: the hand cursor, the globe and the About window's wreath
// become even blocks of device pixels, and a framed window is centred by
// its frame.
#include <QLabel>
#include <QPainter>
#include <QtTest>

#include "platform/Cursors.h"
#include "platform/Placement.h"
#include "shell/GlobeView.h"
#include "tests/fixtures/Named.h"
#include "windows/ABox.h"

// Each private slot runs as its own test under QTEST_MAIN, and the `_data` slot supplies the rows
// for the slot of the same name without the suffix.
class TestScaling : public QObject {
  Q_OBJECT
 private slots:
  void cursorPixelsBecomeBlocksAroundTheSameHotSpot();
  void shapeCursorsAndScaleOneStayAsTheyAre();
  void globeIsDrawnWithoutSmoothing();
  void aboutWreathIsDrawnWithoutSmoothing();
  void frameIsCentredInTheArea_data();
  void frameIsCentredInTheArea();
};

namespace {

// A picture whose every pixel differs from its neighbours, so that any
// blending or misplaced sampling shows.
QImage Checkerboard(QSize size) {
  // RGB32 stores no alpha, so every pixel is opaque and compares by colour alone.
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      // Pixels whose coordinates add up to an odd number are red; the rest are blue at a level
      // that rises by 8 per column and wraps every 32 columns. So no two neighbours match, and
      // even-sum pixels tell columns apart, e.g. (3,1) is blue 24 and (5,1) is blue 40.
      image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, x * 8 % 256));
    }
  }
  return image;
}

// Each big pixel must equal the small pixel at its integer-divided place: with factor 2, big (5,3)
// is checked against small (2,1).
bool IsBlockScaled(const QImage& small, const QImage& big, int factor) {
  for (int y = 0; y < big.height(); ++y) {
    for (int x = 0; x < big.width(); ++x) {
      if (big.pixel(x, y) != small.pixel(x / factor, y / factor)) return false;
    }
  }
  // The size is checked only after every pixel has matched.
  return big.size() == small.size() * factor;
}

}  // namespace

void TestScaling::cursorPixelsBecomeBlocksAroundTheSameHotSpot() {
  const QImage picture = Checkerboard(QSize(32, 32));
  // The hot spot (15,2) is given in the picture's own pixels.
  const QCursor hand(QPixmap::fromImage(picture), 15, 2);
  const QCursor doubled = platform::ScaledCursor(hand, 2);
  // A ratio of 2 means the 64-pixel-wide pixmap still covers 32 logical pixels.
  QCOMPARE(doubled.pixmap().devicePixelRatio(), 2.0);
  QVERIFY(
      IsBlockScaled(picture, doubled.pixmap().toImage().convertToFormat(QImage::Format_RGB32), 2));
  // Off X11 the hot spot is logical, so it names the same pixel as before.
  QCOMPARE(doubled.hotSpot(), QPoint(15, 2));
}

void TestScaling::shapeCursorsAndScaleOneStayAsTheyAre() {
  // A shape cursor has no pixmap to scale and must come back with its shape unchanged.
  QCOMPARE(platform::ScaledCursor(QCursor(Qt::ArrowCursor), 2).shape(), Qt::ArrowCursor);
  const QCursor hand(QPixmap::fromImage(Checkerboard(QSize(32, 32))), 15, 2);
  QCOMPARE(platform::ScaledCursor(hand, 1).pixmap().size(), QSize(32, 32));
  // With a first argument of -1, the test expects the plain arrow.
  QCOMPARE(platform::CursorAt(-1, 2).shape(), Qt::ArrowCursor);
}

void TestScaling::globeIsDrawnWithoutSmoothing() {
  const QImage globe = Checkerboard(QSize(298, 369));
  TGlobeView view(nullptr, globe);
  view.resize(globe.size());
  QImage screen(globe.size() * 2, QImage::Format_RGB32);
  // With ratio 2, the view paints at its logical size into twice as many device pixels, as on a
  // scaled screen.
  screen.setDevicePixelRatio(2);
  view.render(&screen);
  // The ratio goes back to 1, so the check below sees plain device pixels.
  screen.setDevicePixelRatio(1);
  QVERIFY(IsBlockScaled(globe, screen, 2));
}

void TestScaling::aboutWreathIsDrawnWithoutSmoothing() {
  TAboutBox box;
  QLabel* icon = Component<QLabel>(box, "imgIcon1");
  QVERIFY(icon);
  // The wreath is converted to RGB32, the screen's format, so equal colours compare equal.
  const QImage wreath = icon->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  // The screen is sized from the label. The block check needs the label and its pixmap to be the
  // same size.
  QImage screen(icon->size() * 2, QImage::Format_RGB32);
  screen.setDevicePixelRatio(2);
  icon->render(&screen);
  screen.setDevicePixelRatio(1);
  QVERIFY(IsBlockScaled(wreath, screen, 2));
}

void TestScaling::frameIsCentredInTheArea_data() {
  QTest::addColumn<QSize>("frame");
  QTest::addColumn<QRect>("area");
  QTest::addColumn<QPoint>("topLeft");
  // (1024−300)/2 = 362 and (768−408)/2 = 180.
  QTest::newRow("framed main window")
      << QSize(300, 408) << QRect(0, 0, 1024, 768) << QPoint(362, 180);
  // The area's top offsets the result: 30 + (738−408)/2 = 195.
  QTest::newRow("area beside a panel")
      << QSize(300, 408) << QRect(0, 30, 1024, 738) << QPoint(362, 195);
  // 1024 + (1280−596)/2 = 1366 and (1024−774)/2 = 125.
  QTest::newRow("second screen") << QSize(596, 774) << QRect(1024, 0, 1280, 1024)
                                 << QPoint(1366, 125);
}

void TestScaling::frameIsCentredInTheArea() {
  QFETCH(QSize, frame);
  QFETCH(QRect, area);
  QFETCH(QPoint, topLeft);
  QCOMPARE(platform::CentredTopLeft(frame, area), topLeft);
}

QTEST_MAIN(TestScaling)
#include "test_scaling.moc"
