// The drawing surface: bitwise copy modes and clipping at its edges, for
// true-colour pictures and 8-bit ones read through their colour table.
#include <QtTest>

#include "platform/Canvas.h"

using platform::TCanvas;
using platform::TCopyMode;

namespace {

// `picture` as an 8-bit picture: each pixel an index into a table of its
// colours.
QImage Indexed(const QImage& picture) {
  // Each distinct colour enters the table once, in the order first met row by row; the 3 x 3
  // picture below gives nine entries, and a filled picture gives one.
  QList<QRgb> table;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (!table.contains(picture.pixel(x, y))) table.append(picture.pixel(x, y));
    }
  }
  QImage indexed(picture.size(), QImage::Format_Indexed8);
  indexed.setColorTable(table);  // first: Qt ignores an index past the table
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // indexOf always finds the colour, since the table was built from these same pixels.
      indexed.setPixel(x, y, static_cast<uint>(table.indexOf(picture.pixel(x, y))));
    }
  }
  return indexed;
}

// Each canvas case runs twice: first with the true-colour picture, then with the same picture
// converted to 8-bit.
const QList<bool> kBothDepths{false, true};

}  // namespace

class TestCanvas : public QObject {
  Q_OBJECT
 private slots:
  void canvasCombinesColourValuesBitwise_data();
  void canvasCombinesColourValuesBitwise();
  void canvasClipsAtTheSurfaceEdges();
  void anIndexPastTheColourTableReadsAsBlack();
};

void TestCanvas::canvasCombinesColourValuesBitwise_data() {
  QTest::addColumn<TCopyMode>("mode");
  QTest::addColumn<uint>("destination");
  QTest::addColumn<uint>("source");
  QTest::addColumn<uint>("expected");
  const auto copy = TCopyMode::cmSrcCopy;
  // The names avoid plain `and` and `or`, which are reserved operator words in C++.
  const auto andMode = TCopyMode::cmSrcAnd;
  const auto orMode = TCopyMode::cmSrcPaint;
  QTest::newRow("copy") << copy << 0xff123456u << 0xffa5c3e1u << 0xffa5c3e1u;
  // Channel by channel: 0x5a & 0x0f = 0x0a, 0x3c & 0xf0 = 0x30, 0xf0 & 0xcc = 0xc0; alpha stays
  // 0xff.
  QTest::newRow("and, every channel") << andMode << 0xff5a3cf0u << 0xff0ff0ccu << 0xff0a30c0u;
  QTest::newRow("and with black clears") << andMode << 0xff5a3cf0u << 0xff000000u << 0xff000000u;
  QTest::newRow("and with white keeps") << andMode << 0xff5a3cf0u << 0xffffffffu << 0xff5a3cf0u;
  // Channel by channel: 0x50 | 0x0a = 0x5a, 0x0c | 0x30 = 0x3c, 0x03 | 0xc0 = 0xc3.
  QTest::newRow("or, every channel") << orMode << 0xff500c03u << 0xff0a30c0u << 0xff5a3cc3u;
  QTest::newRow("or with black keeps") << orMode << 0xff5a3cf0u << 0xff000000u << 0xff5a3cf0u;
}

void TestCanvas::canvasCombinesColourValuesBitwise() {
  QFETCH(TCopyMode, mode);
  QFETCH(uint, destination);
  QFETCH(uint, source);
  QFETCH(uint, expected);
  for (const bool indexed : kBothDepths) {
    QImage surface(4, 3, QImage::Format_RGB32);
    surface.fill(destination);
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(source);

    TCanvas canvas(surface);
    canvas.CopyMode = mode;
    // The 2 x 2 picture covers the surface from (1,1) to (2,2), so the corner checks below fall
    // inside it and the others fall outside.
    canvas.Draw(1, 1, indexed ? Indexed(picture) : picture);

    QCOMPARE(surface.pixel(1, 1), expected);
    QCOMPARE(surface.pixel(2, 2), expected);
    QCOMPARE(surface.pixel(0, 0), destination);  // outside the picture: untouched
    QCOMPARE(surface.pixel(3, 1), destination);
  }
}

void TestCanvas::canvasClipsAtTheSurfaceEdges() {
  for (const bool indexed : kBothDepths) {
    QImage surface(5, 5, QImage::Format_RGB32);
    surface.fill(0xff000000u);
    QImage picture(3, 3, QImage::Format_RGB32);
    // The pixel at (x, y) holds y * 3 + x + 1, so each value names its place: the top-left pixel
    // is 1, the centre is 5 and the bottom-right is 9.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) picture.setPixel(x, y, 0xff000000u | (y * 3 + x + 1));
    if (indexed) picture = Indexed(picture);

    TCanvas canvas(surface);
    canvas.Draw(-1, -2, picture);                 // only the picture's bottom-right 2 x 1 lands
    canvas.Draw(4, 4, picture);                   // only its top-left pixel lands
    canvas.Draw(9, 0, picture);                   // entirely outside: nothing
    canvas.DrawPart(QRect(1, 1, 1, 2), picture);  // its middle column's lower two

    // Drawn at (-1,-2), the picture's (1,2) = 8 and (2,2) = 9 land on the surface's (0,0) and
    // (1,0).
    QCOMPARE(surface.pixel(0, 0), 0xff000008u);
    QCOMPARE(surface.pixel(1, 0), 0xff000009u);
    // Only two columns of the picture reach row 0, so (2,0) keeps the black fill.
    QCOMPARE(surface.pixel(2, 0), 0xff000000u);
    QCOMPARE(surface.pixel(0, 1), 0xff000000u);
    // The part keeps its place: the picture's (1,1) = 5 and (1,2) = 8 land on the same
    // coordinates.
    QCOMPARE(surface.pixel(1, 1), 0xff000005u);
    QCOMPARE(surface.pixel(1, 2), 0xff000008u);
    QCOMPARE(surface.pixel(4, 4), 0xff000001u);
  }
}

// The 8-bit picture's table has one colour, so index 7 lies past its end.
void TestCanvas::anIndexPastTheColourTableReadsAsBlack() {
  QImage surface(2, 1, QImage::Format_RGB32);
  surface.fill(0xffffffffu);
  QImage picture(2, 1, QImage::Format_Indexed8);
  picture.setColorTable({0xff102030u});
  picture.fill(0);
  picture.scanLine(0)[1] = 7;  // setPixel refuses it

  // The canvas is a temporary; the checks below read the pixels it left in `surface` after it is
  // gone.
  TCanvas(surface).Draw(0, 0, picture);

  QCOMPARE(surface.pixel(0, 0), 0xff102030u);
  QCOMPARE(surface.pixel(1, 0), 0xff000000u);
}

QTEST_MAIN(TestCanvas)
#include "test_canvas.moc"
