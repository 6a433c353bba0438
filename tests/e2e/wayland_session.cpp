// End to end under a Wayland compositor (run by wayland_test.sh inside a
// headless weston): the program's windows run natively, Play puts composed
// frames on the screen, Stop the plain globe, and on a scaled output every
// pixel of the globe becomes an even block. What the compositor shows is
// read back with its screenshooter.
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <optional>

#include "shell/Program.h"
#include "tests/e2e/FindPicture.h"
#include "tests/fixtures/KalvoProbe.h"
#include "tests/fixtures/Named.h"

namespace {

// How long a wait for the compositor to show something lasts before the test
// gives up: only a hang takes this long, a sanitizer build on a busy machine
// some seconds.
constexpr int kGiveUpMs = 60000;

// What the compositor shows now, through weston's screenshooter.
QImage Screenshot() {
  QTemporaryDir folder;
  QProcess shooter;
  shooter.setWorkingDirectory(folder.path());
  shooter.start(QStringLiteral("weston-screenshooter"), {});
  if (!shooter.waitForFinished(30000) || shooter.exitCode() != 0) return {};
  const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")});
  return shots.isEmpty() ? QImage() : QImage(folder.filePath(shots.first()));
}

void Keep(const QImage& shot, const QString& name) {
  const QString folder = qEnvironmentVariable("YUKIPOM_SHOTS");
  if (!folder.isEmpty()) shot.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace

class TestWaylandSession : public QObject {
  Q_OBJECT
 private slots:
  void playAndStopOnTheCompositor();
};

void TestWaylandSession::playAndStopOnTheCompositor() {
  QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
  TProgram program;
  TfmKalvo& window = *NamedWindow<TfmKalvo>("fmKalvo");
  const TKalvoProbe probe(window);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window, kGiveUpMs));

  const int scale = qRound(window.devicePixelRatio());
  QCOMPARE(scale, qEnvironmentVariableIntValue("YUKIPOM_EXPECTED_SCALE"));
  QCOMPARE(probe.GlobeView()->size(), QSize(298, 369));
  const QImage globe = probe.GlobePixels().scaled(probe.Globe().size() * scale,
                                                  Qt::IgnoreAspectRatio, Qt::FastTransformation);

  // The globe appears pixel for pixel, every pixel a scale x scale block.
  std::optional<QPoint> place;
  QImage shot;
  QTRY_VERIFY_WITH_TIMEOUT((shot = Screenshot(), place = Find(shot, globe)).has_value(), kGiveUpMs);
  Keep(shot, QStringLiteral("wayland_scale%1_stopped").arg(scale));
  const QRect area(*place, globe.size());

  // Play through its hot zone: a composed frame replaces the plain globe.
  QTest::mouseClick(probe.PlayZone(), Qt::LeftButton, {}, probe.PlayZone()->rect().center());
  QTRY_VERIFY_WITH_TIMEOUT((shot = Screenshot(), shot.copy(area) != globe), kGiveUpMs);
  QCOMPARE(shot.copy(area).size(), globe.size());
  Keep(shot, QStringLiteral("wayland_scale%1_playing").arg(scale));

  // Stop through its hot zone: the plain globe again.
  QTest::mouseClick(probe.StopZone(), Qt::LeftButton, {}, probe.StopZone()->rect().center());
  QTRY_VERIFY_WITH_TIMEOUT(
      (shot = Screenshot(), shot.copy(area) == globe.convertToFormat(shot.format())), kGiveUpMs);
}

QTEST_MAIN(TestWaylandSession)
#include "wayland_session.moc"
