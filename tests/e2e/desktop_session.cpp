// The program's windows on a real Wayland compositor (run by
// desktop_test.sh inside weston, mutter, KWin or sway): they belong to the
// program's desktop entry, keep their designed borders and states whatever
// the compositor's decorations offer, and the modal About window cannot be
// lost. YUKIPOM_CLIENT_DECORATIONS says whether the compositor leaves the
// title bars to the program (1) or draws them itself (0);
// YUKIPOM_COMPOSITOR_MAXIMISES whether it has a means of its own to maximise
// or make full screen any window (a key, a title-bar button), which the
// program must then undo. (weston has none, and ends the connection of a
// client whose fixed size does not fill the maximised area: nothing of the
// program's ever asks it to maximise.)
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "shell/Program.h"
#include "tests/e2e/FindPicture.h"
#include "tests/fixtures/KalvoProbe.h"
#include "tests/fixtures/Named.h"

namespace {

// Waits for `window` to leave every state in `states`, and checks that it
// keeps its size.
bool LeftStates(QWidget& window, Qt::WindowStates states, QSize size) {
  return QTest::qWaitFor(
      [&] { return !(window.windowHandle()->windowStates() & states) && window.size() == size; },
      20000);
}

// What the compositor shows now, through its screenshot command
// (YUKIPOM_SCREENSHOT, given the file to write).
QImage Screenshot(const QString& file) {
  QProcess shooter;
  shooter.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 qEnvironmentVariable("YUKIPOM_SCREENSHOT") + QStringLiteral(" \"$0\""), file});
  if (!shooter.waitForFinished(30000) || shooter.exitCode() != 0) return {};
  return QImage(file);
}

// Keeps the window's own picture and, where the compositor has a screenshot
// command, what the compositor shows once the window's picture is on it.
void Keep(QWidget& window, const QString& name) {
  const QDir folder(qEnvironmentVariable("YUKIPOM_SHOTS"));
  const QImage own = window.grab().toImage();
  own.save(folder.filePath(name + QStringLiteral(".png")));
  if (qEnvironmentVariableIsEmpty("YUKIPOM_SCREENSHOT")) return;
  const QString file = folder.filePath(name + QStringLiteral("_screen.png"));
  QVERIFY2(QTest::qWaitFor([&] { return Find(Screenshot(file), own).has_value(); }, 20000),
           qPrintable(name + QStringLiteral(" never appeared on the compositor's screen")));
}

// Runs the compositor's own window-manager command (YUKIPOM_WINDOW_MANAGER)
// with `action`; returns what it printed.
QString WindowManager(const QString& action) {
  QProcess manager;
  manager.start(qEnvironmentVariable("YUKIPOM_WINDOW_MANAGER"), {action});
  if (!manager.waitForFinished(30000) || manager.exitCode() != 0) return QStringLiteral("failed");
  return QString::fromUtf8(manager.readAllStandardOutput()).trimmed();
}

}  // namespace

class TestDesktopSession : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { InitialiseApplication(); }
  void windowsKeepTheirDesign();
};

void TestDesktopSession::windowsKeepTheirDesign() {
  QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
  QCOMPARE(QGuiApplication::desktopFileName(), QString::fromLatin1(kDesktopEntryId));
  const bool clientDecorations = qEnvironmentVariableIntValue("YUKIPOM_CLIENT_DECORATIONS") == 1;
  const bool compositorMaximises =
      qEnvironmentVariableIntValue("YUKIPOM_COMPOSITOR_MAXIMISES") == 1;

  TProgram program;
  TfmKalvo& window = *NamedWindow<TfmKalvo>("fmKalvo");
  bool checked = false;
  QTimer::singleShot(0, [&] {
    auto finish = qScopeGuard([] { QApplication::quit(); });
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QTest::qWaitFor([&] { return NamedWindow<TAboutBox>("AboutBox") != nullptr; }, 20000));
    // Where the program draws the title bars, Qt draws none.
    QVERIFY(window.windowHandle()->frameMargins().isNull() || !clientDecorations);
    if (const auto* caption = window.findChild<QWidget*>(QStringLiteral("CaptionBar"))) {
      QVERIFY(clientDecorations);
      QCOMPARE(caption->findChildren<QToolButton*>().size(), 2);  // minimise, close
    } else {
      QVERIFY(!clientDecorations);
    }
    const QSize designed = window.size();
    QCOMPARE(TKalvoProbe(window).GlobeView()->size(), QSize(298, 369));

    // What a compositor's maximise or full-screen key asks for is undone.
    if (compositorMaximises) {
      window.windowHandle()->showMaximized();
      QVERIFY(LeftStates(window, Qt::WindowMaximized, designed));
      window.windowHandle()->showFullScreen();
      QVERIFY(LeftStates(window, Qt::WindowFullScreen, designed));
    }
    Keep(window, QStringLiteral("main"));

    // The About window: attached to the main window, with a close box only
    // where the program draws its title bar, and never lost to a minimise.
    TAboutBox& about = *NamedWindow<TAboutBox>("AboutBox");
    QTimer::singleShot(0, [&] {
      auto close = qScopeGuard([&] { about.accept(); });
      QVERIFY(QTest::qWaitForWindowExposed(&about));
      QCOMPARE(about.windowHandle()->transientParent(), window.windowHandle());
      const auto* caption = about.findChild<QWidget*>(QStringLiteral("CaptionBar"));
      QCOMPARE(caption != nullptr, clientDecorations);
      if (caption != nullptr) {
        QCOMPARE(caption->findChildren<QToolButton*>().size(), 1);
        QVERIFY(about.windowHandle()->frameMargins().isNull());
      }
      Keep(about, QStringLiteral("about"));
      about.windowHandle()->showMinimized();
      QVERIFY(QTest::qWaitFor(
          [&] {
            return about.isVisible() &&
                   !(about.windowHandle()->windowStates() & Qt::WindowMinimized);
          },
          20000));
      // Minimised by the compositor's own button, which the program is not
      // told of on Wayland. Using the main window then makes the program ask
      // the compositor (xdg-activation, with the click's input serial) to
      // activate the About window; a headless compositor has no input
      // devices to give a serial, so the compositor's side of it, activating
      // the About window, is asked of it directly.
      if (!qEnvironmentVariableIsEmpty("YUKIPOM_WINDOW_MANAGER")) {
        QCOMPARE(WindowManager(QStringLiteral("minimise-about")), QString());
        QCOMPARE(WindowManager(QStringLiteral("about-state")), QStringLiteral("minimised"));
        QCOMPARE(WindowManager(QStringLiteral("activate-about")), QString());
        QVERIFY(QTest::qWaitFor(
            [&] { return WindowManager(QStringLiteral("about-state")) == QLatin1String("shown"); },
            20000));
      }
      // The show goes on behind it.
      window.miPlayClick();
      QVERIFY(QTest::qWaitFor([&] { return window.ClockState().Step > 3; }, 20000));
      checked = true;
    });
    window.N3Click();
    QVERIFY(window.ShowRunning());
    window.miStopClick();
  });
  QTimer::singleShot(120000, [] { QApplication::quit(); });
  program.Run();
  QVERIFY(checked);
}

QTEST_MAIN(TestDesktopSession)
#include "desktop_session.moc"
