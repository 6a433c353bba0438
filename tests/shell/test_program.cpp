// Start-up and the end of the program: the three windows in their order (the
// hidden two once the main one has painted), and closing the main window
// ending the message loop even with the read-me open.
#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "shell/Program.h"
#include "tests/fixtures/KalvoProbe.h"
#include "tests/fixtures/ScratchFolder.h"

// How long a wait for an event lasts before the test gives up: only a hung
// program takes this long, a sanitizer build on a busy machine a few seconds.
constexpr int kGiveUpMs = 60000;

class TestProgram : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { InitialiseApplication(); }
  void windowsAreCreatedOnceWithOnlyTheMainOneShown();
  void closingTheMainWindowEndsTheLoopWhileTheReadMeIsOpen();
  void showShortcutsWorkFromTheReadMeWindow();
  void aMinimisedAboutWindowComesBackWhenTheMainWindowIsUsed();
};

namespace {

// Runs `check` inside the program's message loop once the hidden windows
// exist, then ends the loop; returns whether `check` ran to its end.
bool RunWithWindows(TProgram& program, const std::function<void()>& check) {
  bool finished = false;
  QTimer::singleShot(0, [&] {
    auto quit = qScopeGuard([] { QApplication::quit(); });
    QVERIFY(QTest::qWaitFor([&] { return program.ReadMe.has_value(); }, 20000));
    check();
    finished = !QTest::currentTestFailed();
  });
  program.Run();
  return finished;
}

// A key pressed while `window` is the active window.
void PressInWindow(QWidget& window, Qt::Key key) {
  QApplication::setActiveWindow(&window);
  QTest::keyClick(&window, key, Qt::ControlModifier);
}

}  // namespace

// The hidden windows follow once the main window has shown its first
// picture, inside the message loop.
void TestProgram::windowsAreCreatedOnceWithOnlyTheMainOneShown() {
  TProgram program;
  QCOMPARE(fmKalvo, &program.MainWindow);
  QVERIFY(AboutBox == nullptr && fmReadMe == nullptr);
  QTimer::singleShot(0, [&] {
    QVERIFY(QTest::qWaitFor([] { return AboutBox != nullptr; }, kGiveUpMs));
    QCOMPARE(AboutBox, &*program.About);
    QCOMPARE(fmReadMe, &*program.ReadMe);
    QVERIFY(program.MainWindow.isVisible());
    QVERIFY(!program.About->isVisible());
    QVERIFY(!program.ReadMe->isVisible());
    // Only the main window keeps the program running.
    QVERIFY(program.MainWindow.testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!program.About->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!program.ReadMe->testAttribute(Qt::WA_QuitOnClose));
    QApplication::quit();
  });
  QTimer::singleShot(2 * kGiveUpMs, [] { QApplication::quit(); });
  program.Run();
  QVERIFY(AboutBox != nullptr);
  QCOMPARE(QApplication::applicationName(), QStringLiteral("ユキポム"));
  QVERIFY(!QApplication::windowIcon().isNull());
}

void TestProgram::closingTheMainWindowEndsTheLoopWhileTheReadMeIsOpen() {
  TScratchFolder folder;
  WriteFile(folder.Path("ReadMe.txt"), "snow\r\n");

  TProgram program;
  bool timedOut = false;
  QTimer::singleShot(0, [&] {
    QVERIFY(QTest::qWaitFor([] { return fmReadMe != nullptr; }, kGiveUpMs));
    program.MainWindow.miPlayClick();  // a show is running, too
    program.MainWindow.miReadMeClick();
    QTimer::singleShot(300, [&] {
      QVERIFY(program.ReadMe->isVisible());
      program.MainWindow.miExitClick();
    });
  });
  QTimer::singleShot(2 * kGiveUpMs, [&] {
    timedOut = true;
    QApplication::quit();
  });
  program.Run();

  QVERIFY(!timedOut);
  QVERIFY(folder.Errors.isEmpty());
  QVERIFY(TKalvoProbe(program.MainWindow).Offscreen() == nullptr);
}

// Ctrl+P and Ctrl+S run the show from the read-me viewer too, and do
// nothing there while the modal About window is open.
void TestProgram::showShortcutsWorkFromTheReadMeWindow() {
  TScratchFolder folder;
  WriteFile(folder.Path("ReadMe.txt"), "snow\r\n");

  TProgram program;
  QVERIFY(RunWithWindows(program, [&] {
    TfmKalvo& main = program.MainWindow;
    main.miReadMeClick();
    QVERIFY(QTest::qWaitForWindowExposed(&*program.ReadMe));
    PressInWindow(*program.ReadMe, Qt::Key_P);
    QVERIFY(main.ShowRunning());
    PressInWindow(*program.ReadMe, Qt::Key_S);
    QVERIFY(!main.ShowRunning());

    QTimer::singleShot(0, [&] {
      QVERIFY(QTest::qWaitForWindowExposed(&*program.About));
      PressInWindow(*program.ReadMe, Qt::Key_P);
      QVERIFY(!main.ShowRunning());
      program.About->accept();
    });
    main.N3Click();
  }));
  QVERIFY(folder.Errors.isEmpty());
}

// Minimised on its own, the About window comes straight back; and whenever
// the blocked main window is activated, the About window is brought to the
// front instead, while the show goes on.
void TestProgram::aMinimisedAboutWindowComesBackWhenTheMainWindowIsUsed() {
  TProgram program;
  QVERIFY(RunWithWindows(program, [&] {
    TfmKalvo& main = program.MainWindow;
    TAboutBox& about = *program.About;
    main.miPlayClick();
    QTimer::singleShot(0, [&] {
      auto close = qScopeGuard([&] { about.accept(); });
      QVERIFY(QTest::qWaitForWindowExposed(&about));
      QCOMPARE(about.windowHandle()->transientParent(), main.windowHandle());
      about.windowHandle()->showMinimized();
      QTRY_VERIFY(!(about.windowHandle()->windowStates() & Qt::WindowMinimized));
      QTRY_COMPARE(QApplication::activeWindow(), &about);

      main.activateWindow();
      QTRY_COMPARE(QApplication::activeWindow(), &about);
      QVERIFY(main.ShowRunning());
    });
    main.N3Click();
  }));
}

QTEST_MAIN(TestProgram)
#include "test_program.moc"
