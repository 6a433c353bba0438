// The small icons are drawn for their size: the head shows two dark eyes
// inside the face, not a pale blob.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Skin is opaque, with a hue of 10 to 40, a saturation of 40 to 130 and a value of at least 215.
// Greys have hue −1 and so never count.
bool IsSkin(QColor c) {
  const int hue = c.hsvHue();
  return qAlpha(c.rgba()) == 255 && hue >= 10 && hue <= 40 && c.hsvSaturation() >= 40 &&
         c.hsvSaturation() <= 130 && c.value() >= 215;
}

bool IsDark(QRgb c) {
  // The luma uses 0.299/0.587/0.114 weights on a 0–255 scale.
  return qAlpha(c) == 255 && 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c) < 60;
}

QRect SkinBounds(const QImage& icon) {
  // Pixels are joined as 1×1 rectangles. With no skin pixel the bounds stay empty and have width
  // 0.
  QRect bounds;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      if (IsSkin(QColor::fromRgba(icon.pixel(x, y)))) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

}  // namespace

class TestSmallIcons : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(themeIcons_.isValid());
    // The icons are generated once, before any data rows are built from them.
    QProcess generator;
    generator.start(ARTGEN_PROGRAM, {"--theme-icons", themeIcons_.path()});
    QVERIFY(generator.waitForFinished(120000));
    QCOMPARE(generator.exitCode(), 0);
  }

  void headHasEyesInItsFace_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    for (const int size : {16, 22, 24, 32})
      QTest::newRow(qPrintable(QString("theme %1").arg(size)))
          << themeIcons_.filePath(QString("%1x%1/apps/yukipom.png").arg(size)) << size;
    // The committed icon is checked at 32 pixels beside the generated sizes.
    QTest::newRow("MAINICON") << QStringLiteral(COMMITTED_ASSETS "/MAINICON.ico") << 32;
  }

  void headHasEyesInItsFace() {
    QFETCH(QString, file);
    QFETCH(int, size);
    const QImage icon = QImage(file).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(size, size));
    const QRect face = SkinBounds(icon);
    QVERIFY2(face.width() >= size / 2, qPrintable(QString::number(face.width())));
    // Eyes: dark pixels within the face, away from its outline, one on each
    // side of its middle.
    int left = 0, right = 0;
    // Only the left and right columns of the face are skipped. For a face spanning columns 2–13,
    // the centre is 7, so columns 3–6 count as left and 7–12 as right.
    for (int y = face.top(); y <= face.bottom(); ++y)
      for (int x = face.left() + 1; x < face.right(); ++x)
        if (IsDark(icon.pixel(x, y))) (x < face.center().x() ? left : right) += 1;
    QVERIFY2(left >= 1 && right >= 1,
             qPrintable(QString("%1 left, %2 right").arg(left).arg(right)));
    // The cap of half the size stops a large dark patch from passing as two eyes.
    QVERIFY2(left + right <= size / 2, qPrintable(QString::number(left + right)));
  }

 private:
  // The temporary folder and the generated icons go away with the test object.
  QTemporaryDir themeIcons_;
};

QTEST_GUILESS_MAIN(TestSmallIcons)
#include "test_small_icons.moc"
