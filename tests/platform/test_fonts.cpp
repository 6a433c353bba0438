// The font warm-up: the Japanese faces resolve while it loads them.
#include <QFontInfo>
#include <QtTest>

#include "platform/Fonts.h"

class TestFonts : public QObject {
  Q_OBJECT
 private slots:
  void fontsResolveWhileTheWarmUpLoadsThem();
};

// Alone in its process, so that the warm-up and the UI thread meet a font
// database that neither has loaded yet.
void TestFonts::fontsResolveWhileTheWarmUpLoadsThem() {
  platform::InstallFontSubstitutions();
  {
    const platform::TFontWarmUp warmUp;
    QCOMPARE(QFontInfo(platform::ProportionalGothic()).family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(QFontInfo(platform::FixedGothic()).family(), QStringLiteral("IPAGothic"));
    QCOMPARE(QFontInfo(platform::FixedGothic()).pixelSize(), platform::kDesignFontPixels);
  }
  // Ended at once, it joins its thread: a thread left joinable would end the
  // process.
  { const platform::TFontWarmUp warmUp; }
}

QTEST_MAIN(TestFonts)
#include "test_fonts.moc"
