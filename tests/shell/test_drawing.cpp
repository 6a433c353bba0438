// What reaches the window while a show runs. Each drawn tick puts only the
// parts that changed on the window; after every one of them the globe area
// of the window (read back from the window's own pixels, every device pixel
// on a scaled screen) must equal the full composition of that step: for
// every pattern over two cycles, across Stop and Play, a pattern change and
// an uncovered window in the pause. CTest runs it unscaled, at scale 2 and
// at scale 1.5, where device pixels straddle the edges of logical ones;
// and the same three on a private X server, where the parts go straight to
// the window and are read back from the server.
#include <xcb/xcb.h>

#include <QBackingStore>
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <memory>

#include "platform/Fonts.h"
#include "tests/fixtures/ShowFixture.h"

namespace {

constexpr int kTwoCycles = 331;  // ticks from the start to the second restart

enum class TInterruption { None, StopAndPlay, OtherPattern, UncoverInPause };

// The full composition of each drawn step, kept beside the show from the
// same starting frame.
class TReference {
 public:
  explicit TReference(const TKalvoProbe& probe)
      : picture(probe.Globe().size(), QImage::Format_RGB32), probe_(probe) {}

  // Runs one tick of the show; true when it drew, and then `picture` holds
  // what the whole composition of that step gives.
  bool Tick(TShowFixture& show) {
    TClockState clock = probe_.Clock();
    const std::int32_t step = clock.Step;
    const TPatternSelection& selection = show.window->PatternSelection();
    const TScene scene{selection.CurrentPattern, selection.TrackCount, probe_.Catalogue(),
                       probe_.Globe()};
    const int before = show.presentations;
    show.Tick();
    if (show.presentations == before) return false;
    ComposeStep(clock, step, scene, picture);
    return true;
  }

  QImage picture;

 private:
  const TKalvoProbe& probe_;
};

// The window's pixels as the X server holds them, one device pixel each.
QImage ServerPixels(const QWidget& window) {
  xcb_connection_t* connection =
      qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  const auto id = static_cast<xcb_window_t>(window.winId());
  const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &free);
  if (!geometry) return {};
  const std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> image(
      xcb_get_image_reply(connection,
                          xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, id, 0, 0,
                                        geometry->width, geometry->height, ~0U),
                          nullptr),
      &free);
  if (!image) return {};
  QImage pixels(xcb_get_image_data(image.get()), geometry->width, geometry->height,
                geometry->width * 4, QImage::Format_RGB32);
  QImage opaque = pixels.copy();
  for (int y = 0; y < opaque.height(); ++y) {
    auto* row = reinterpret_cast<quint32*>(opaque.scanLine(y));
    for (int x = 0; x < opaque.width(); ++x) row[x] |= 0xFF000000;
  }
  return opaque;
}

// The window's pixels as Qt holds them in its backing store. (The offscreen
// platform's grabWindow crops a scaled window to its unscaled size, so the
// store is read itself.)
QImage StorePixels(const QWidget& window) {
  QPaintDevice* store = window.backingStore()->paintDevice();
  return store->devType() == QInternal::Pixmap ? static_cast<QPixmap*>(store)->toImage()
                                               : *static_cast<QImage*>(store);
}

// The globe area of a picture of the whole window, one device pixel each.
QImage GlobeArea(const TKalvoProbe& probe, const QImage& pixels) {
  QWidget* view = probe.GlobeView();
  const qreal scale = view->devicePixelRatioF();
  const QRect area(view->mapTo(view->window(), QPoint()) * scale, view->size() * scale);
  QImage shown = pixels.copy(area).convertToFormat(QImage::Format_RGB32);
  shown.setDevicePixelRatio(1);
  return shown;
}

// The globe area as the screen gets it.
QImage Shown(const TKalvoProbe& probe) {
  const QWidget& window = *probe.GlobeView()->window();
  return GlobeArea(probe, QGuiApplication::platformName() == QLatin1String("xcb")
                              ? ServerPixels(window)
                              : StorePixels(window));
}

// `picture` as the window shows it when Qt paints the whole view with it:
// painted here the same way, into a picture of the whole window.
QImage OnScreen(const TKalvoProbe& probe, const QImage& picture) {
  const QWidget* view = probe.GlobeView();
  const qreal scale = view->devicePixelRatioF();
  QImage window((view->window()->size() * scale), QImage::Format_RGB32);
  window.setDevicePixelRatio(scale);
  QPainter painter(&window);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QRect(view->mapTo(view->window(), QPoint()), view->size()), picture);
  painter.end();
  return GlobeArea(probe, window);
}

// Whether the window shows `picture` as a whole repaint would.
bool ShowsWhole(const TKalvoProbe& probe, const QImage& picture) {
  const QImage shown = Shown(probe);
  return shown == OnScreen(probe, picture);
}

// Plays, with the timer held so that only the test's ticks run.
void Play(TShowFixture& show) {
  show.window->miPlayClick();
  show.probe.Timer().SetEnabled(false);
}

}  // namespace

class TestDrawing : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void windowShowsTheFullCompositionAfterEveryDrawnTick_data();
  void windowShowsTheFullCompositionAfterEveryDrawnTick();
  void onX11TheFramesBypassQtsCopyOfTheWindow();

 private:
  // Runs ticks until the show has had `lastTick` of them, checking the
  // window after each drawn one.
  void RunAndCompare(TShowFixture& show, TReference& reference, int& tick, int lastTick);
};

void TestDrawing::initTestCase() {
  platform::InstallFontSubstitutions();
  const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                          ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                          : 1;
  TShowFixture show;
  QCOMPARE(show.probe.GlobeView()->devicePixelRatioF(), scale);
}

void TestDrawing::RunAndCompare(TShowFixture& show, TReference& reference, int& tick,
                                int lastTick) {
  for (; tick < lastTick; ++tick) {
    if (!reference.Tick(show)) continue;
    if (!ShowsWhole(show.probe, reference.picture)) {
      QFAIL(qPrintable(QStringLiteral("tick %1 (step %2): the window differs from the full "
                                      "composition")
                           .arg(tick + 1)
                           .arg(show.window->ClockState().Step - 1)));
    }
    QCOMPARE(*show.probe.Offscreen(), reference.picture);
  }
}

void TestDrawing::windowShowsTheFullCompositionAfterEveryDrawnTick_data() {
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<TInterruption>("interruption");
  QTest::addColumn<int>("atTick");
  for (const TPatternEntry& entry : PatternRegistry()) {
    QTest::newRow(entry.Key) << QString::fromLatin1(entry.Key) << TInterruption::None << 0;
  }
  QTest::newRow("stop and play mid-cycle")
      << QStringLiteral("hatuyuki") << TInterruption::StopAndPlay << 73;
  QTest::newRow("other pattern after a stop")
      << QStringLiteral("cocktail") << TInterruption::OtherPattern << 90;
  QTest::newRow("uncovered in the pause")
      << QStringLiteral("hatuyuki") << TInterruption::UncoverInPause << 155;
}

void TestDrawing::windowShowsTheFullCompositionAfterEveryDrawnTick() {
  QFETCH(QString, pattern);
  QFETCH(TInterruption, interruption);
  QFETCH(int, atTick);
  TShowFixture show;
  show.window->ChoosePattern(*PatternByKey(pattern.toStdString()));
  show.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(show.window.get()));
  TReference reference(show.probe);
  Play(show);
  int tick = 0;
  RunAndCompare(show, reference, tick, atTick);
  if (QTest::currentTestFailed()) return;

  switch (interruption) {
    case TInterruption::None:
      break;
    case TInterruption::StopAndPlay:
      show.window->miStopClick();
      QVERIFY(ShowsWhole(show.probe, show.probe.Globe()));
      Play(show);
      tick = 0;
      break;
    case TInterruption::OtherPattern:
      show.window->miStopClick();
      show.window->miHatuyukiClick();
      Play(show);
      tick = 0;
      break;
    case TInterruption::UncoverInPause:
      QVERIFY(PhaseOf(show.window->ClockState().Step) == TTickPhase::Pause);
      show.window->hide();
      show.window->show();
      QVERIFY(QTest::qWaitForWindowExposed(show.window.get()));
      QTRY_VERIFY(ShowsWhole(show.probe, show.probe.Globe()));
      break;
  }
  RunAndCompare(show, reference, tick, kTwoCycles);
}

// Qt's copy would cost a backing store and a flush buffer, each the size of
// the window, and a wait for the server before each paint.
void TestDrawing::onX11TheFramesBypassQtsCopyOfTheWindow() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("X11 only");
  TShowFixture show;
  show.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(show.window.get()));
  TReference reference(show.probe);
  Play(show);
  while (!reference.Tick(show)) {
  }
  const QImage globe = OnScreen(show.probe, show.probe.Globe());
  QCOMPARE(Shown(show.probe), OnScreen(show.probe, reference.picture));
  QVERIFY(Shown(show.probe) != globe);
  QCOMPARE(GlobeArea(show.probe, StorePixels(*show.window)), globe);
}

QTEST_MAIN(TestDrawing)
#include "test_drawing.moc"
