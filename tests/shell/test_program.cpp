// Start-up and the end of the program: the three windows in their order (the
// hidden two once the main one has painted, or at once when asked for
// sooner), and closing the main window ending the message loop even with the
// read-me open.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "shell/Program.h"
#include "tests/fixtures/KalvoProbe.h"
#include "tests/fixtures/Named.h"
#include "tests/fixtures/ScratchFolder.h"

// How long a wait for an event lasts before the test gives up: only a hung
// program takes this long, a sanitizer build on a busy machine a few seconds.
constexpr int kGiveUpMs = 60000;

class TestProgram : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { InitialiseApplication(); }
  void windowsAreCreatedOnceWithOnlyTheMainOneShown();
  void aRequestBeforeTheFirstPictureOpensItsWindow_data();
  void aRequestBeforeTheFirstPictureOpensItsWindow();
  void closingTheMainWindowEndsTheLoopWhileTheReadMeIsOpen();
  void showShortcutsWorkFromTheReadMeWindow();
  void aMinimisedAboutWindowComesBackWhenTheMainWindowIsUsed();
};

namespace {

// The program's three windows, found by their names.
TfmKalvo& MainWindow() {
  return *NamedWindow<TfmKalvo>("fmKalvo");
}
TAboutBox* AboutBox() {
  return NamedWindow<TAboutBox>("AboutBox");
}
TfmReadMe* ReadMe() {
  return NamedWindow<TfmReadMe>("fmReadMe");
}

// Runs `check` inside the program's message loop once the hidden windows
// exist, then ends the loop; returns whether `check` ran to its end.
bool RunWithWindows(TProgram& program, const std::function<void()>& check) {
  bool finished = false;
  QTimer::singleShot(0, [&] {
    auto quit = qScopeGuard([] { QApplication::quit(); });
    QVERIFY(QTest::qWaitFor([] { return ReadMe() != nullptr; }, 20000));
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
  QCOMPARE(NamedWindows<TfmKalvo>("fmKalvo").size(), 1);
  QVERIFY(AboutBox() == nullptr && ReadMe() == nullptr);
  QTimer::singleShot(0, [&] {
    QVERIFY(QTest::qWaitFor([] { return AboutBox() != nullptr; }, kGiveUpMs));
    QCOMPARE(NamedWindows<TAboutBox>("AboutBox").size(), 1);
    QCOMPARE(NamedWindows<TfmReadMe>("fmReadMe").size(), 1);
    QVERIFY(MainWindow().isVisible());
    QVERIFY(!AboutBox()->isVisible());
    QVERIFY(!ReadMe()->isVisible());
    // Only the main window keeps the program running.
    QVERIFY(MainWindow().testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!AboutBox()->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!ReadMe()->testAttribute(Qt::WA_QuitOnClose));
    QApplication::quit();
  });
  QTimer::singleShot(2 * kGiveUpMs, [] { QApplication::quit(); });
  program.Run();
  QVERIFY(AboutBox() != nullptr);
  QCOMPARE(QApplication::applicationName(), QStringLiteral("ユキポム"));
  QVERIFY(!QApplication::windowIcon().isNull());
}

// The About and read-me items work from the first moment: asked for before
// the main window has shown its first picture (here, before it is shown at
// all), a window is built and opens at once, and is the one the program
// keeps from then on.
void TestProgram::aRequestBeforeTheFirstPictureOpensItsWindow_data() {
  QTest::addColumn<QByteArray>("item");
  QTest::addColumn<QByteArray>("window");
  QTest::newRow("About") << QByteArray("N3") << QByteArray("AboutBox");
  QTest::newRow("read-me") << QByteArray("miReadMe") << QByteArray("fmReadMe");
}

void TestProgram::aRequestBeforeTheFirstPictureOpensItsWindow() {
  QFETCH(QByteArray, item);
  QFETCH(QByteArray, window);
  TScratchFolder folder;
  QFile readMe(folder.Path("ReadMe.txt"));
  QVERIFY(readMe.open(QIODevice::WriteOnly));
  readMe.write("snow\r\n");
  readMe.close();

  TProgram program;
  QPointer<QWidget> opened;
  // The About window is modal: the item returns once it has been closed.
  QTimer::singleShot(0, &MainWindow(), [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened = modal;
      modal->close();
    }
  });
  TKalvoProbe(MainWindow()).Item(item.constData())->trigger();
  if (!opened) opened = NamedWindow<QWidget>(window.constData());
  QVERIFY(opened != nullptr);
  QCOMPARE(opened->objectName(), QString::fromLatin1(window));
  QCOMPARE(opened->isVisible(), window == "fmReadMe");

  // What the main window's first picture brings builds no second set.
  QTimer::singleShot(0, [&] {
    auto quit = qScopeGuard([] { QApplication::quit(); });
    QVERIFY(QTest::qWaitFor(
        [] { return MainWindow().findChild<QObject*>("AfterFirstPicture") == nullptr; },
        kGiveUpMs));
    const QList<QWidget*> windows = NamedWindows<QWidget>(window.constData());
    QCOMPARE(windows.size(), 1);
    QVERIFY(windows.first() == opened);
  });
  program.Run();
  QVERIFY(opened != nullptr);
  QVERIFY(folder.Errors.isEmpty());
}

void TestProgram::closingTheMainWindowEndsTheLoopWhileTheReadMeIsOpen() {
  TScratchFolder folder;
  WriteFile(folder.Path("ReadMe.txt"), "snow\r\n");

  TProgram program;
  bool timedOut = false;
  QTimer::singleShot(0, [&] {
    QVERIFY(QTest::qWaitFor([] { return ReadMe() != nullptr; }, kGiveUpMs));
    MainWindow().miPlayClick();  // a show is running, too
    MainWindow().miReadMeClick();
    QTimer::singleShot(300, [&] {
      QVERIFY(ReadMe()->isVisible());
      MainWindow().miExitClick();
    });
  });
  QTimer::singleShot(2 * kGiveUpMs, [&] {
    timedOut = true;
    QApplication::quit();
  });
  program.Run();

  QVERIFY(!timedOut);
  QVERIFY(folder.Errors.isEmpty());
  QVERIFY(TKalvoProbe(MainWindow()).Offscreen() == nullptr);
}

// Ctrl+P and Ctrl+S run the show from the read-me viewer too, and do
// nothing there while the modal About window is open.
void TestProgram::showShortcutsWorkFromTheReadMeWindow() {
  TScratchFolder folder;
  WriteFile(folder.Path("ReadMe.txt"), "snow\r\n");

  TProgram program;
  QVERIFY(RunWithWindows(program, [&] {
    TfmKalvo& main = MainWindow();
    TfmReadMe& readMe = *ReadMe();
    main.miReadMeClick();
    QVERIFY(QTest::qWaitForWindowExposed(&readMe));
    PressInWindow(readMe, Qt::Key_P);
    QVERIFY(main.ShowRunning());
    PressInWindow(readMe, Qt::Key_S);
    QVERIFY(!main.ShowRunning());

    QTimer::singleShot(0, [&] {
      QVERIFY(QTest::qWaitForWindowExposed(AboutBox()));
      PressInWindow(readMe, Qt::Key_P);
      QVERIFY(!main.ShowRunning());
      AboutBox()->accept();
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
    TfmKalvo& main = MainWindow();
    TAboutBox& about = *AboutBox();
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
