// The built-in pictures, icons and cursor against their file formats and the
// pixel conventions the two-step stamp relies on.
#include <QImage>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <vector>

#include "animation/Pictures.h"
#include "animation/SpriteCatalogue.h"
#include "tests/fixtures/BmpFile.h"

namespace {

// Builds the resource path of a built-in file; most callers take the default ".bmp" suffix, and
// the icon and cursor tests pass their own.
QString ResourcePath(const QString& name, const char* suffix = ".bmp") {
  return QStringLiteral(":/assets/") + name + QLatin1String(suffix);
}

// Parses the raw bytes of the named bitmap resource, so the tests can check its headers and colour
// table directly rather than only the decoded image.
TBmpFile Bmp(const QString& name) {
  return ReadBmpFile(ResourceBytes(ResourcePath(name)));
}

// The expected pixel size of each kind's pictures and masks. Kinds not listed here, 3 and 13
// upward included, fall to the 32 x 32 default.
QSize SizeOfKind(int kind) {
  switch (kind) {
    case 1:
      return {24, 24};
    case 2:
      return {45, 57};
    case 4:
    case 5:
    case 6:
      return {25, 25};
    case 7:
    case 8:
    case 9:
    case 10:
      return {28, 28};
    case 11:
    case 12:
      return {100, 50};
    default:
      return {32, 32};
  }
}

// Only these three pictures are stored at 24 bits; bitmapFormats requires every other one to be
// 8-bit and to share the globe's colour table.
bool IsTrueColour(const QString& name) {
  return name == "imgSanta1" || name == "imgSanta1M" || name == "imgGift17";
}

// The number of numbered pictures a frame pattern has: 1 for OnePair, 3 for ThreePhases, and 8 for
// any other pattern.
int PictureCount(TFramePattern pattern) {
  return pattern == TFramePattern::OnePair ? 1 : pattern == TFramePattern::ThreePhases ? 3 : 8;
}

struct TPair {
  int Kind;
  const char* Base;
  int Number;
  QString Image;
  QString Mask;
};

// Lists every picture and mask that kKindArt names, one entry per kind and frame number, so the
// data-driven tests cover all sprite art. A ThreePhases kind, for example, adds frames 1, 2 and 3.
std::vector<TPair> AllPairs() {
  std::vector<TPair> pairs;
  for (const TKindArt& art : kKindArt)
    for (int n = 1; n <= PictureCount(art.Pattern); ++n)
      pairs.push_back({art.Kind, art.Base, n, SpritePictureName(art.Base, n, false),
                       SpritePictureName(art.Base, n, true)});
  return pairs;
}

// Converting to RGB32 lets 8-bit and 24-bit pictures be compared pixel by pixel with the same QRgb
// values.
QImage Pixels(const QString& name) {
  return LoadPicture(name).Bitmap.convertToFormat(QImage::Format_RGB32);
}

// Turns the image a quarter turn clockwise: pixel (x, y) moves to (height-1-y, x). In a 3-high
// image, for example, the top-left pixel (0, 0) lands at (2, 0), the top-right corner of the
// result.
QImage TurnedQuarter(const QImage& image) {
  QImage turned(image.height(), image.width(), image.format());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      turned.setPixel(image.height() - 1 - y, x, image.pixel(x, y));
  return turned;
}

// Counts the pixels that differ over a's width and height, so b is read only inside a's area.
int DifferingPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

// A black mask pixel marks the sprite's shape: the stamp ANDs the mask onto the background, and
// only black clears it for the picture. Red alone is tested because the masks hold nothing but
// black and white.
bool Opaque(const QImage& mask, int x, int y) {
  return qRed(mask.pixel(x, y)) == 0;
}

// The mean of the opaque pixels' centres, which is why each coordinate gets +0.5. A fully clear
// mask gives (0, 0).
QPointF MaskCentre(const QImage& mask) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x)
      if (Opaque(mask, x, y)) sx += x + 0.5, sy += y + 0.5, ++n;
  return n ? QPointF(sx / n, sy / n) : QPointF();
}

// Weighted brightness using the ITU-R BT.601 weights, from 0 for black to 255 for white.
double Luminance(QRgb c) {
  return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// Points outside the image count as clear, so shape pixels on the picture's border count as rim.
bool OpaqueAt(const QImage& mask, int x, int y) {
  return mask.rect().contains(x, y) && Opaque(mask, x, y);
}

// Mean luminance of the silhouette's rim: opaque pixels next to clear ones.
double EdgeLuminance(const QImage& picture, const QImage& mask) {
  // A pixel belongs to the rim when it is opaque and at least one of its four neighbours is clear
  // or off the picture. A mask with no opaque pixels gives 0.
  double sum = 0;
  int n = 0;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      if (!Opaque(mask, x, y)) continue;
      if (OpaqueAt(mask, x - 1, y) && OpaqueAt(mask, x + 1, y) && OpaqueAt(mask, x, y - 1) &&
          OpaqueAt(mask, x, y + 1))
        continue;
      sum += Luminance(picture.pixel(x, y));
      ++n;
    }
  return n ? sum / n : 0;
}

int MaskArea(const QImage& mask) {
  int n = 0;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) n += Opaque(mask, x, y);
  return n;
}

// Clear areas of a mask that cannot be reached from its border without
// crossing the silhouette (stepping up, down and sideways): the holes.
int HolesIn(const QImage& mask) {
  // Fill first marks with -1 every clear pixel that can be reached from the four border lines.
  // Each later fill from a clear pixel left unmarked labels one enclosed region, and so counts one
  // hole. Example: an opaque ring around one clear pixel gives 1.
  const int w = mask.width(), h = mask.height();
  std::vector<int> region(static_cast<size_t>(w * h), 0);
  // An explicit stack is used instead of recursion. Opaque, off-image and already labelled points
  // end the walk, so each clear pixel is labelled once.
  auto fill = [&](int sx, int sy, int label) {
    std::vector<QPoint> todo{{sx, sy}};
    while (!todo.empty()) {
      const QPoint p = todo.back();
      todo.pop_back();
      if (!mask.rect().contains(p) || Opaque(mask, p.x(), p.y())) continue;
      int& r = region[static_cast<size_t>(p.y() * w + p.x())];
      if (r != 0) continue;
      r = label;
      todo.insert(todo.end(),
                  {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
  };
  for (int x = 0; x < w; ++x) fill(x, 0, -1), fill(x, h - 1, -1);
  for (int y = 0; y < h; ++y) fill(0, y, -1), fill(w - 1, y, -1);
  int holes = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!Opaque(mask, x, y) && region[static_cast<size_t>(y * w + x)] == 0) fill(x, y, ++holes);
  return holes;
}

// Mean luminance of the opaque pixels whose centres lie from `inner` to
// `outer` pixels from (centre, centre).
double RingLuminance(const QImage& picture, const QImage& mask, double centre, double inner,
                     double outer) {
  // A pixel counts when the distance of its centre from (centre, centre) lies in [inner, outer).
  // An empty ring gives 0.
  double sum = 0;
  int n = 0;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      const double r = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
      if (r >= inner && r < outer && Opaque(mask, x, y)) sum += Luminance(picture.pixel(x, y)), ++n;
    }
  return n ? sum / n : 0;
}

// Opaque with all four neighbours opaque. This keeps the shading test off the outline, whose
// colour has nothing to do with the light.
bool InsideRim(const QImage& mask, int x, int y) {
  return Opaque(mask, x, y) && OpaqueAt(mask, x - 1, y) && OpaqueAt(mask, x + 1, y) &&
         OpaqueAt(mask, x, y - 1) && OpaqueAt(mask, x, y + 1);
}

// Which way the light falls across an object: summed over neighbouring
// pixels of one colour of the object (same hue, a small step in
// brightness), how much brighter each is than its right and its lower
// neighbour. Both positive: lit from the upper left.
QPointF LightComesFrom(const QImage& picture, const QImage& mask) {
  // Two pixels count as one colour only when both are saturated and not dark, their hues lie
  // within 12 degrees (the wrap at 360 included), and their brightness differs by less than 16.
  // This keeps colour borders inside the object out of the sum.
  auto sameColour = [&](QColor a, QColor b) {
    const int dh = std::abs(a.hsvHue() - b.hsvHue());
    return a.hsvSaturation() > 60 && b.hsvSaturation() > 60 && a.value() > 50 && b.value() > 50 &&
           std::min(dh, 360 - dh) < 12 && std::abs(Luminance(a.rgb()) - Luminance(b.rgb())) < 16;
  };
  QPointF fall;
  // Each interior pixel is compared with its right and its lower neighbour. A positive drop means
  // this pixel is brighter, and it adds to x or to y according to the step. For example, 120
  // beside 110 to its right adds 10 to x.
  for (int y = 0; y + 1 < mask.height(); ++y)
    for (int x = 0; x + 1 < mask.width(); ++x) {
      if (!InsideRim(mask, x, y)) continue;
      const QColor here(picture.pixel(x, y));
      for (const QPoint step : {QPoint(1, 0), QPoint(0, 1)}) {
        const QPoint next = QPoint(x, y) + step;
        if (!InsideRim(mask, next.x(), next.y())) continue;
        const QColor there(picture.pixel(next));
        if (!sameColour(here, there)) continue;
        const double drop = Luminance(here.rgb()) - Luminance(there.rgb());
        (step.x() ? fall.rx() : fall.ry()) += drop;
      }
    }
  return fall;
}

}  // namespace

class TestArtPictures : public QObject {
  Q_OBJECT

 private slots:
  // One row for the globe's backdrop and one for each sprite picture and mask. Each row carries
  // the size its file must declare.
  void bitmapFormats_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("imgBack") << QStringLiteral("imgBack") << QSize(298, 369);
    for (const TPair& pair : AllPairs()) {
      for (const QString& name : {pair.Image, pair.Mask})
        QTest::newRow(qPrintable(name)) << name << SizeOfKind(pair.Kind);
    }
  }

  // Checks the stored file, then the loaded picture. The magic, a 40-byte info header and no
  // compression are the plain BMP layout. 8-bit files must reuse the globe's colour table exactly,
  // and LoadPicture must keep their indexed format and depth.
  void bitmapFormats() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const TBmpFile bmp = Bmp(name);
    QVERIFY(bmp.Valid);
    QCOMPARE(bmp.FileHeaderMagic, 0x4d42);
    QCOMPARE(bmp.InfoHeaderSize, 40);
    QCOMPARE(QSize(bmp.Width, bmp.Height), size);  // positive height: bottom-up rows
    QCOMPARE(bmp.Compression, 0);
    if (IsTrueColour(name)) {
      QCOMPARE(bmp.BitCount, 24);
      QVERIFY(bmp.ColourTable.isEmpty());
    } else {
      QCOMPARE(bmp.BitCount, 8);
      QCOMPARE(bmp.ColourTable, Bmp("imgBack").ColourTable);
    }
    const TPicture picture = LoadPicture(name);
    QCOMPARE(picture.Bitmap.size(), size);
    QCOMPARE(picture.Bitmap.format(),
             bmp.BitCount == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    QCOMPARE(picture.Depth, bmp.BitCount);
  }

  // The first ten and the last ten entries of the globe's 256-colour table must hold these fixed
  // values. The entries in between are left free.
  void globePaletteHoldsTheFixedColours() {
    const QList<QRgb> table = Bmp("imgBack").ColourTable;
    QCOMPARE(table.size(), 256);
    const QRgb low[] = {qRgb(0, 0, 0),      qRgb(128, 0, 0),     qRgb(0, 128, 0),
                        qRgb(128, 128, 0),  qRgb(0, 0, 128),     qRgb(128, 0, 128),
                        qRgb(0, 128, 128),  qRgb(128, 128, 128), qRgb(192, 220, 192),
                        qRgb(166, 202, 240)};
    const QRgb high[] = {qRgb(255, 251, 240), qRgb(160, 160, 164), qRgb(128, 128, 128),
                         qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(255, 255, 0),
                         qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255),
                         qRgb(255, 255, 255)};
    for (int i = 0; i < 10; ++i) {
      QCOMPARE(table[i], low[i]);
      QCOMPARE(table[246 + i], high[i]);
    }
  }

  // One row per picture and mask pair, named after the picture.
  void spritesStandOnBlackInsideTwoColourMasks_data() {
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("mask");
    for (const TPair& pair : AllPairs())
      QTest::newRow(qPrintable(pair.Image)) << pair.Image << pair.Mask;
  }

  // The two-step stamp ORs the picture in after the mask's AND. Wherever the mask is white, the
  // picture must be black, or it would tint the background. The 8-bit masks may use only indexes 0
  // and 255, and the alpha byte is stripped before colours are compared.
  void spritesStandOnBlackInsideTwoColourMasks() {
    QFETCH(QString, image);
    QFETCH(QString, mask);
    const TBmpFile maskFile = Bmp(mask);
    if (maskFile.BitCount == 8) {
      for (int y = 0; y < maskFile.Height; ++y)
        for (int x = 0; x < maskFile.Width; ++x) {
          const int index = maskFile.IndexAt(x, y);
          QVERIFY2(index == 0 || index == 255,
                   qPrintable(QString("index %1 at %2,%3").arg(index).arg(x).arg(y)));
        }
    }
    const QImage m = Pixels(mask);
    const QImage p = Pixels(image);
    int lit = 0;
    for (int y = 0; y < m.height(); ++y) {
      for (int x = 0; x < m.width(); ++x) {
        const QRgb mc = m.pixel(x, y) & 0xffffff;
        QVERIFY(mc == 0 || mc == 0xffffff);
        const QRgb pc = p.pixel(x, y) & 0xffffff;
        if (mc == 0xffffff)
          QVERIFY2(pc == 0, qPrintable(QString("lit at %1,%2 outside the mask").arg(x).arg(y)));
        lit += pc != 0;
      }
    }
    // Besides the mask rules, at least 21 non-black pixels must show.
    QVERIFY(lit > 20);  // there is a sprite to see
  }

  // The number of mask pixels allowed to differ after a quarter turn, per tumbling sprite. Only
  // the green gift has any slack.
  void tumblingMasksTurnByQuarters_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("allowedDifference");
    QTest::newRow("red gift") << "imgGift1" << 0;
    QTest::newRow("green gift") << "imgGift2" << 32;
    QTest::newRow("bear") << "imgKuma" << 0;
  }

  // Frames two apart are a quarter turn apart, so turning frame f must give frame f+2. With f
  // running 1 to 6, this covers all 8 frames.
  void tumblingMasksTurnByQuarters() {
    QFETCH(QString, base);
    QFETCH(int, allowedDifference);
    const QByteArray b = base.toLatin1();
    for (int f = 1; f <= 6; ++f) {
      const QImage from = Pixels(SpritePictureName(b.constData(), f, true));
      const QImage to = Pixels(SpritePictureName(b.constData(), f + 2, true));
      QVERIFY2(DifferingPixels(TurnedQuarter(from), to) <= allowedDifference,
               qPrintable(QString::number(f)));
    }
    // The even frames are the 45-degree positions, not copies of the odd ones.
    QVERIFY(DifferingPixels(Pixels(SpritePictureName(b.constData(), 1, true)),
                            Pixels(SpritePictureName(b.constData(), 2, true))) > 50);
  }

  // Only the masks turn with a tumbling object; the light stays in the
  // upper left of every frame.
  void tumblersAreLitFromTheUpperLeft_data() {
    // twoBefore stays empty for frames 1 and 2, which have no frame a quarter turn earlier, so
    // only the lighting check runs for them.
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("twoBefore");  // the frame a quarter turn earlier
    for (const TPair& pair : AllPairs()) {
      // Kinds 13 to 15 are the only ones taken as tumblers here.
      if (pair.Kind < 13 || pair.Kind > 15) continue;
      const QString earlier =
          pair.Number > 2 ? SpritePictureName(pair.Base, pair.Number - 2, false) : QString();
      QTest::newRow(qPrintable(pair.Image)) << pair.Image << pair.Mask << earlier;
    }
  }

  // Both summed brightness drops must be positive. Frames 3 onward must also differ in more than
  // 60 pixels from the turned earlier picture, so the shading is repainted rather than turned with
  // the shape.
  void tumblersAreLitFromTheUpperLeft() {
    QFETCH(QString, image);
    QFETCH(QString, mask);
    QFETCH(QString, twoBefore);
    const QImage picture = Pixels(image);
    const QPointF fall = LightComesFrom(picture, Pixels(mask));
    QVERIFY2(fall.x() > 0 && fall.y() > 0,
             qPrintable(QString("%1, %2").arg(fall.x()).arg(fall.y())));
    if (!twoBefore.isEmpty()) {
      const int changed = DifferingPixels(TurnedQuarter(Pixels(twoBefore)), picture);
      QVERIFY2(changed > 60, qPrintable(QString::number(changed)));
    }
  }

  // The masks must mirror each other exactly. The pictures may differ in fewer than 250 pixels,
  // which leaves room for shading.
  void sleighsAreMirrorImages() {
    const QImage left = Pixels("imgSnow7M");
    const QImage right = Pixels("imgSnow8M");
    QCOMPARE(left.mirrored(true, false), right);
    QVERIFY(DifferingPixels(Pixels("imgSnow7").mirrored(true, false), Pixels("imgSnow8")) < 250);
  }

  // Phases 2 and 3 of each flake must keep phase 1's area within one eighth, yet not be identical
  // to it. With a = 200, for example, areas from 175 to 225 pass.
  void snowflakePhasesAreOneFlake() {
    for (const char* base : {"imgSnow3", "imgSnow4", "imgSnow5", "imgSnow6"}) {
      const int a = MaskArea(Pixels(SpritePictureName(base, 1, true)));
      for (int phase = 2; phase <= 3; ++phase) {
        const QImage mask = Pixels(SpritePictureName(base, phase, true));
        QVERIFY2(std::abs(MaskArea(mask) - a) <= a / 8, base);
        QVERIFY2(DifferingPixels(mask, Pixels(SpritePictureName(base, 1, true))) > 0, base);
      }
    }
  }

  // Where the hot spot of each kind falls on its art.
  void hotSpotsFitTheArt() {
    // The orb's disc is centred on its picture, so its hot spot is off-centre.
    const QImage orb = Pixels("imgAngelM");
    // The orb's silhouette centre must lie within Manhattan distance 0.5 of (12, 12), and the
    // pixel at (17, 17) must be part of the shape.
    QVERIFY((MaskCentre(orb) - QPointF(12, 12)).manhattanLength() < 0.5);
    QVERIFY(Opaque(orb, 17, 17));
    // Both sleigh points lie in the empty gap above the reins.
    for (const auto& [mask, hot] :
         {std::pair("imgSnow7M", kHotSpots[11]), std::pair("imgSnow8M", kHotSpots[12])}) {
      const QImage m = Pixels(mask);
      // At each sleigh's hot spot the column must be clear from 3 rows above to 3 rows below. Some
      // opaque pixel must also lie 4 to 11 rows below it.
      for (int dy = -3; dy <= 3; ++dy) QVERIFY2(!Opaque(m, hot.X, hot.Y + dy), mask);
      bool reinsBelow = false;
      for (int y = hot.Y + 4; y < hot.Y + 12; ++y) reinsBelow |= Opaque(m, hot.X, y);
      QVERIFY2(reinsBelow, mask);
    }
    // The girl's point lies on her body.
    QVERIFY(Opaque(Pixels("imgSanta1M"), kHotSpots[2].X, kHotSpots[2].Y));
    // Round and tumbling kinds: the silhouette's centre sits on the hot spot.
    for (const TPair& pair : AllPairs()) {
      // Kinds 1 and 2 and the two sleigh kinds were checked above. For every other kind, each
      // mask's centre must lie within Manhattan distance 4 of the hot pixel's centre.
      if (pair.Kind <= 2 || pair.Kind == 11 || pair.Kind == 12) continue;
      const TPoint hot = kHotSpots[pair.Kind];
      const QPointF centre = MaskCentre(Pixels(pair.Mask));
      QVERIFY2((centre - QPointF(hot.X + 0.5, hot.Y + 0.5)).manhattanLength() < 4,
               qPrintable(pair.Mask));
    }
  }

  // The orb is a light: brightest at its centre, no dark rim.
  void orbGlowsFromCentreToRim() {
    // Averages luminance over rings 3 pixels wide, starting at radius 0, 3, 6 and 9. The centre
    // ring must exceed 240, and each ring must be strictly darker than the one inside it.
    const QImage orb = Pixels("imgAngel");
    const QImage mask = Pixels("imgAngelM");
    std::vector<double> rings;
    for (int inner = 0; inner < 12; inner += 3) {
      double sum = 0;
      int n = 0;
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
          const double r = std::hypot(x + 0.5 - 12, y + 0.5 - 12);
          if (r >= inner && r < inner + 3 && Opaque(mask, x, y))
            sum += Luminance(orb.pixel(x, y)), ++n;
        }
      QVERIFY(n > 0);
      rings.push_back(sum / n);
    }
    QVERIFY2(rings[0] > 240, qPrintable(QString::number(rings[0])));
    for (std::size_t i = 1; i < rings.size(); ++i)
      QVERIFY2(rings[i] < rings[i - 1], qPrintable(QString("ring %1: %2").arg(i).arg(rings[i])));
    // The rim must stay above 100 in luminance, so the glow ends without a dark outline.
    const double edge = EdgeLuminance(orb, mask);
    QVERIFY2(edge > 100, qPrintable(QString::number(edge)));
  }

  // The orb's glow is every other pixel, so what lies behind shows through
  // it and overlapping orbs add up to light rather than stacking.
  void orbGlowIsADitheredRing() {
    // Looks only at the band of radius 8.6 to 10.6. An opaque pixel there counts as alternating
    // when none of its four neighbours is opaque, as in a checkerboard.
    const QImage orb = Pixels("imgAngel");
    const QImage mask = Pixels("imgAngelM");
    int opaque = 0, clear = 0, alternating = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        const double r = std::hypot(x + 0.5 - 12, y + 0.5 - 12);
        if (r < 8.6 || r >= 10.6) continue;
        if (!Opaque(mask, x, y)) {
          ++clear;
          continue;
        }
        ++opaque;
        alternating += !OpaqueAt(mask, x - 1, y) && !OpaqueAt(mask, x + 1, y) &&
                       !OpaqueAt(mask, x, y - 1) && !OpaqueAt(mask, x, y + 1);
      }
    // The band must hold more than 10 opaque and more than 10 clear pixels, and more than half of
    // its opaque pixels must stand alone.
    QVERIFY2(opaque > 10 && clear > 10, qPrintable(QString("%1 %2").arg(opaque).arg(clear)));
    QVERIFY2(alternating * 2 > opaque,
             qPrintable(QString("%1 of %2").arg(alternating).arg(opaque)));
    // Inside the ring the disc is solid.
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x)
        if (std::hypot(x + 0.5 - 12, y + 0.5 - 12) < 7.5) QVERIFY(Opaque(mask, x, y));
    // The core, out to radius 2.5, must be more than 60 brighter than everything from radius 8.6
    // outward.
    const double core = RingLuminance(orb, mask, 12, 0, 2.5);
    const double rim = RingLuminance(orb, mask, 12, 8.6, 12);
    QVERIFY2(core > rim + 60, qPrintable(QString("core %1, rim %2").arg(core).arg(rim)));
  }

  // Snowflakes carry no dark outline: their rims are pale, so on the white
  // beard they show as lace, not as stickers.
  void snowflakeEdgesArePale_data() {
    // Only kinds 7 to 10 are taken as snowflakes.
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("mask");
    for (const TPair& pair : AllPairs())
      if (pair.Kind >= 7 && pair.Kind <= 10)
        QTest::newRow(qPrintable(pair.Image)) << pair.Image << pair.Mask;
  }

  // The flake's rim must average above 150 in luminance.
  void snowflakeEdgesArePale() {
    QFETCH(QString, image);
    QFETCH(QString, mask);
    const double edge = EdgeLuminance(Pixels(image), Pixels(mask));
    QVERIFY2(edge > 150, qPrintable(QString::number(edge)));
  }

  // The feathery and the lacy flake keep their lace open in every phase:
  // background shows through holes inside the silhouette.
  void lacyFlakesHaveHoles_data() {
    // The two flakes tested for open lace, with all three phases of each.
    QTest::addColumn<QString>("mask");
    for (const char* base : {"imgSnow3", "imgSnow5"})
      for (int phase = 1; phase <= 3; ++phase) {
        const QString mask = SpritePictureName(base, phase, true);
        QTest::newRow(qPrintable(mask)) << mask;
      }
  }

  // At least six enclosed clear regions must be found in each mask.
  void lacyFlakesHaveHoles() {
    QFETCH(QString, mask);
    const int holes = HolesIn(Pixels(mask));
    QVERIFY2(holes >= 6, qPrintable(QString::number(holes)));
  }

  // Sprites are outlined in the scene's soft slate, not near-black.
  void spriteEdgesAreNotNearBlack_data() {
    // Every sprite picture and mask pair is checked.
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("mask");
    for (const TPair& pair : AllPairs())
      QTest::newRow(qPrintable(pair.Image)) << pair.Image << pair.Mask;
  }

  // The rim must average above 45 in luminance, so the outline is not near-black.
  void spriteEdgesAreNotNearBlack() {
    QFETCH(QString, image);
    QFETCH(QString, mask);
    const double edge = EdgeLuminance(Pixels(image), Pixels(mask));
    QVERIFY2(edge > 45, qPrintable(QString::number(edge)));
  }

  // Sprites that end their flight at the bottom of the globe land in snow
  // heaped in front of the base's lid.
  void baseHoldsSnowInsideTheGlass() {
    // Rows 255 to 278, limited to the circle of radius 133 around (148, 150). At least three
    // quarters of those pixels must have a luminance of 170 or more.
    const QImage back = Pixels("imgBack");
    int inside = 0, light = 0;
    for (int y = 255; y <= 278; ++y)
      for (int x = 0; x < back.width(); ++x) {
        if (std::hypot(x - 148.0, y - 150.0) > 133) continue;
        ++inside;
        light += Luminance(back.pixel(x, y)) >= 170;
      }
    QVERIFY2(light >= inside * 3 / 4, qPrintable(QString("%1 of %2").arg(light).arg(inside)));
  }

  // The two sampled points must be purple and red. Red's range wraps around 0 and 360 degrees.
  void globeSceneUnderTheHotZones() {
    const QImage back = Pixels("imgBack");
    auto hue = [&](int x, int y) { return QColor(back.pixel(x, y)).hsvHue(); };
    const int purple = hue(125, 301);
    const int red = hue(165, 302);
    QVERIFY2(purple > 260 && purple < 310, qPrintable(QString::number(purple)));
    QVERIFY2(red < 15 || red > 345, qPrintable(QString::number(red)));
    // Each corner must be dark and close to grey.
    for (const QPoint corner : {QPoint(2, 2), QPoint(295, 2), QPoint(2, 366), QPoint(295, 366)}) {
      const QColor c(back.pixel(corner));
      QVERIFY(c.value() < 100 && c.hsvSaturation() < 40);  // dark grey ground
    }
  }

  void iconsAreOpaque32x32EightBitImages_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("MAINICON") << "MAINICON";
    QTest::newRow("imgIcon1") << "imgIcon1";
  }

  // The icon headers must declare an icon with one image. The bytes at 22 + 14 are the bit count
  // of the image's info header, after the 6-byte header and the 16-byte directory entry. The image
  // must then decode at 32 x 32, fully opaque.
  void iconsAreOpaque32x32EightBitImages() {
    QFETCH(QString, name);
    const QByteArray bytes = ResourceBytes(ResourcePath(name, ".ico"));
    QVERIFY(bytes.size() > 62);
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 2), 1);  // icon
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 4), 1);  // one image
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 22 + 14), 8);
    QImage icon;
    QVERIFY(icon.loadFromData(bytes, "ICO"));
    QCOMPARE(icon.size(), QSize(32, 32));
    int black = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        QCOMPARE(qAlpha(icon.pixel(x, y)), 255);
        black += (icon.pixel(x, y) & 0xffffff) == 0;
      }
    QVERIFY(black > 100);  // drawn on black
    // The icon's colour table follows its 40-byte info header, and the globe's table starts at
    // byte 54 of its BMP file. The two tables must differ.
    const QByteArray table = bytes.mid(22 + 40, 256 * 4);
    const QByteArray globeTable = ResourceBytes(ResourcePath("imgBack")).mid(54, 256 * 4);
    QVERIFY(table != globeTable);
  }

  // Checks a cursor type, a 32 x 32 directory entry with its hot spot at (15, 2), and a 1-bit
  // image.
  void cursorIsAMonochromeHand() {
    const QByteArray bytes = ResourceBytes(ResourcePath("CURSOR_1", ".cur"));
    QVERIFY(bytes.size() > 62);
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 2), 2);  // cursor
    QCOMPARE(static_cast<uchar>(bytes[6]), 32);
    QCOMPARE(static_cast<uchar>(bytes[7]), 32);
    QCOMPARE(QPoint(qFromLittleEndian<quint16>(bytes.constData() + 10),
                    qFromLittleEndian<quint16>(bytes.constData() + 12)),
             QPoint(15, 2));
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 22 + 14), 1);
    QImage cursor;
    // Qt's readers may not accept cursor files under "CUR", so the ICO reader is tried as well.
    // The bytes are the same.
    QVERIFY(cursor.loadFromData(bytes, "CUR") || cursor.loadFromData(bytes, "ICO"));
    QCOMPARE(cursor.size(), QSize(32, 32));
    cursor = cursor.convertToFormat(QImage::Format_ARGB32);
    // The hot spot is the white tip of the finger, outlined, in clear space.
    QCOMPARE(cursor.pixel(15, 2), qRgba(255, 255, 255, 255));
    QCOMPARE(cursor.pixel(15, 1), qRgba(0, 0, 0, 255));
    QCOMPARE(qAlpha(cursor.pixel(15, 0)), 0);
    QCOMPARE(qAlpha(cursor.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(cursor.pixel(31, 31)), 0);
    // Every pixel must be clear, opaque black or opaque white.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const QRgb c = cursor.pixel(x, y);
        QVERIFY(qAlpha(c) == 0 || c == qRgba(0, 0, 0, 255) || c == qRgba(255, 255, 255, 255));
      }
  }
};

// The tests run under a QCoreApplication; the work here is image decoding and reading pixels.
QTEST_GUILESS_MAIN(TestArtPictures)
#include "test_art_pictures.moc"
