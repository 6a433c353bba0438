// The main window as a user meets it: its settings, its menu tree, the two
// hot zones and the read-me item.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "platform/Fonts.h"
#include "tests/fixtures/KalvoProbe.h"
#include "tests/fixtures/ScratchFolder.h"

namespace {

// One row of the designed tree. An empty caption marks a separator. The group is compared with the
// action's "GroupIndex" property only for items inside a menu. `radio` must match whether the
// action is checkable, and `checked` is its state when the window has just been built.
struct ExpectedItem {
  const char* name;
  const char* menu;  // the menu-bar item it sits in; nullptr for a bar item
  QString caption;
  QKeySequence shortcut;
  int group;
  bool radio;
  bool checked;
};

// Bar items in bar order, each followed by its menu's items: 19 rows, one per named action. N1 and
// N2 have no caption and so must be separators, while N3 has a caption and must not be one.
QList<ExpectedItem> ExpectedMenuTree() {
  // An empty key sequence; items without a shortcut must compare equal to it.
  const QKeySequence none;
  return {
      {"miPlayStop", nullptr, "あそぶ(&P)", none, 0, false, false},
      {"miPlay", "miPlayStop", "再生(&P)", QKeySequence("Ctrl+P"), 0, false, false},
      {"miStop", "miPlayStop", "停止(&S)", QKeySequence("Ctrl+S"), 0, false, false},
      {"N1", "miPlayStop", "", none, 0, false, false},
      {"miExit", "miPlayStop", "またねぇ\uFF5E (&X)", none, 0, false, false},
      {"miSnowType", nullptr, "リクエスト(&S)", none, 0, false, false},
      {"miCocktail", "miSnowType", "ホワイト\uFF38マス(&1)", none, 1, true, true},
      {"miUnbelieve", "miSnowType", "流星群(&2)", none, 1, true, false},
      {"miHatuyuki", "miSnowType", "雪の妖精(&3)", none, 1, true, false},
      {"miRegular", "miSnowType", "宅急便(&4)", none, 1, true, false},
      {"miTatumaki", "miSnowType", "プレゼント(&5)", none, 1, true, false},
      {"N2", "miSnowType", "", none, 1, false, false},
      {"miRnd", "miSnowType", "ランダム(&R)", none, 1, true, false},
      {"miMusic", nullptr, "選曲(&M)", none, 0, false, false},
      {"miKeloSong1", "miMusic", "アカペラ(&A)", none, 2, true, true},
      {"miKeloSong2", "miMusic", "ジングル(&B)", none, 2, true, false},
      {"Help1", nullptr, "おまけ(&I)", none, 0, false, false},
      {"N3", "Help1", "ユキポムについて(&A)...", none, 0, false, false},
      {"miReadMe", "Help1", "お読みください(&R)", none, 0, false, false},
  };
}

// Builds a throwaway probe over the window for each lookup. The tree test checks the result
// against nullptr before it uses it.
QAction* ActionOf(TfmKalvo& window, const char* name) {
  return TKalvoProbe(window).Item(name);
}

// The menu items the window made: every action that carries an item's name.
int NamedActions(const TfmKalvo& window) {
  // findChildren searches recursively, so actions owned by menus count too. Actions without an
  // object name are left out; each named one adds the bool's value of 1.
  int count = 0;
  for (const QAction* action : window.findChildren<QAction*>()) {
    count += !action->objectName().isEmpty();
  }
  return count;
}

}  // namespace

// init gives each test a fresh scratch folder and a shown, exposed window, and cleanup tears both
// down again.
class TestMainWindow : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { platform::InstallFontSubstitutions(); }
  void init();
  void cleanup();
  void menuTreeIsAsDesigned();
  void radioGroupsAreExclusivePerGroup();
  void clientAreaIsTheGlobeAndFixed();
  void aForcedSizeCentresTheGlobe();
  void hotZonesSitOverTheBaublesWithTheHand();
  void hotZoneClicksReachTheirHandlersAndNothingElseDoes();
  void readMeItemFollowsTheFileAtStartUp_data();
  void readMeItemFollowsTheFileAtStartUp();
  void closingTheWindowReleasesTheBackBuffer();

 private:
  // Made before the window in init and released after it in cleanup, so the window never exists
  // without it.
  std::unique_ptr<TScratchFolder> folder_;
  std::unique_ptr<TfmKalvo> window_;
};

void TestMainWindow::init() {
  folder_ = std::make_unique<TScratchFolder>();
  window_ = std::make_unique<TfmKalvo>();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestMainWindow::cleanup() {
  // The window goes first, so anything it does while being destroyed is already in the folder's
  // Errors when they are checked.
  window_.reset();
  QVERIFY2(folder_->Errors.isEmpty(), qPrintable(folder_->Errors.join('\n')));
  folder_.reset();
}

void TestMainWindow::menuTreeIsAsDesigned() {
  const QList<ExpectedItem> expected = ExpectedMenuTree();
  // Comparing the count first catches named actions that are missing from, or extra to, the
  // designed tree.
  QCOMPARE(NamedActions(*window_), expected.size());
  QStringList barOrder;
  for (QAction* action : window_->menuBar()->actions()) barOrder << action->objectName();
  QCOMPARE(barOrder, QStringList({"miPlayStop", "miSnowType", "miMusic", "Help1"}));

  for (const ExpectedItem& item : expected) {
    QAction* action = ActionOf(*window_, item.name);
    QVERIFY2(action != nullptr, item.name);
    // Bar items sit in no menu, so the containment, separator and group checks apply only to items
    // inside a menu.
    if (item.menu != nullptr) {
      QMenu* menu = ActionOf(*window_, item.menu)->menu();
      QVERIFY2(menu->actions().contains(action), item.name);
      QCOMPARE(action->isSeparator(), item.caption.isEmpty());
      QCOMPARE(action->property("GroupIndex").toInt(), item.group);
    }
    // Separators have no caption to compare.
    if (!item.caption.isEmpty()) QCOMPARE(action->text(), item.caption);
    QCOMPARE(action->shortcut(), item.shortcut);
    QCOMPARE(action->isCheckable(), item.radio);
    QCOMPARE(action->isChecked(), item.checked);
    // Every item visible at start-up must also be enabled; the hidden read-me item is exempt.
    if (action->isVisible()) QVERIFY2(action->isEnabled(), item.name);
  }
  // Without "ReadMe.txt" in the program folder the read-me item is hidden.
  QVERIFY(!ActionOf(*window_, "miReadMe")->isVisible());
}

void TestMainWindow::radioGroupsAreExclusivePerGroup() {
  // Checking miRnd must clear miCocktail in group 1 while leaving group 2's song alone; choosing a
  // song afterwards must not move miRnd either.
  ActionOf(*window_, "miRnd")->setChecked(true);
  QVERIFY(!ActionOf(*window_, "miCocktail")->isChecked());
  QVERIFY(ActionOf(*window_, "miKeloSong1")->isChecked());  // group 2 is untouched
  ActionOf(*window_, "miKeloSong2")->setChecked(true);
  QVERIFY(!ActionOf(*window_, "miKeloSong1")->isChecked());
  QVERIFY(ActionOf(*window_, "miRnd")->isChecked());
}

void TestMainWindow::clientAreaIsTheGlobeAndFixed() {
  const TKalvoProbe probe(*window_);
  TGlobeView* globe = probe.GlobeView();
  QCOMPARE(globe->size(), QSize(298, 369));
  QCOMPARE(globe->parentWidget(), window_->centralWidget());
  // The globe sits right below the menu bar and fills the rest of the window.
  const QRect bar = window_->menuBar()->geometry();
  // bottom() is top plus height minus one. For example, a bar at y 0 with height 20 has bottom 19,
  // which puts the globe at y 20 and makes the window 369 + 20 = 389 tall.
  QCOMPARE(globe->mapTo(window_.get(), QPoint()), QPoint(0, bar.bottom() + 1));
  QCOMPARE(window_->size(), QSize(298, 369 + bar.height()));
  QVERIFY(window_->findChildren<QScrollBar*>().isEmpty());

  // Equal minimum and maximum sizes mean the user cannot resize the window.
  QCOMPARE(window_->minimumSize(), window_->maximumSize());
  const Qt::WindowFlags flags = window_->windowFlags();
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(flags & Qt::WindowMinimizeButtonHint);
  QVERIFY(flags & Qt::WindowSystemMenuHint);
  QCOMPARE(window_->windowTitle(), QStringLiteral("ユキポム"));
  const QPoint screenCentre = window_->screen()->availableGeometry().center();
  // One pixel of slack covers the rounding when an odd size is halved to find the centre.
  QVERIFY((window_->frameGeometry().center() - screenCentre).manhattanLength() <= 1);
  QCOMPARE(window_->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
  QCOMPARE(window_->font().pixelSize(), 12);

  // The window shows the globe picture itself.
  QCOMPARE(globe->grab().toImage().convertToFormat(QImage::Format_RGB32), probe.GlobePixels());
}

// A window manager that forces the window larger than designed gets the
// globe centred on a dark surround, its hot zones still on the baubles.
void TestMainWindow::aForcedSizeCentresTheGlobe() {
  const TKalvoProbe probe(*window_);
  QWidget* area = window_->centralWidget();
  area->setGeometry(QRect(area->pos(), QSize(496, 573)));
  // QTRY_COMPARE runs the event loop until the relayout lands. Centring gives (496 − 298) / 2 = 99
  // and (573 − 369) / 2 = 102.
  QTRY_COMPARE(probe.GlobeView()->geometry(), QRect(QPoint(99, 102), QSize(298, 369)));
  QCOMPARE(probe.PlayZone()->parentWidget(), probe.GlobeView());
  const QImage shown = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(shown.copy(99, 102, 298, 369), probe.GlobePixels());
  // The area's first and last pixels lie outside the globe rectangle, which spans 99..396 by
  // 102..470, so both corners belong to the surround.
  for (const QPoint corner : {QPoint(0, 0), QPoint(495, 572)}) {
    QVERIFY2(qGray(shown.pixel(corner)) < 64, "the surround is dark");
  }
}

void TestMainWindow::hotZonesSitOverTheBaublesWithTheHand() {
  const TKalvoProbe probe(*window_);
  // Coordinates are in the globe view's frame, since the zones are its children, as checked in the
  // forced-size test.
  QCOMPARE(probe.PlayZone()->geometry(), QRect(112, 288, 25, 26));
  QCOMPARE(probe.StopZone()->geometry(), QRect(155, 289, 22, 26));
  for (THotZone* zone : {probe.PlayZone(), probe.StopZone()}) {
    const QCursor cursor = zone->cursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(15, 2));
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
  }
  QCOMPARE(probe.GlobeView()->cursor().shape(), Qt::ArrowCursor);
}

void TestMainWindow::hotZoneClicksReachTheirHandlersAndNothingElseDoes() {
  const TfmKalvo& window = *window_;
  const TKalvoProbe probe(*window_);
  // Around the zones, inside the globe: nothing happens.
  for (const QPoint where : {QPoint(111, 300), QPoint(137, 300), QPoint(150, 300), QPoint(177, 300),
                             QPoint(148, 150), QPoint(5, 5)}) {
    QTest::mouseClick(probe.GlobeView(), Qt::LeftButton, {}, where);
  }
  QVERIFY(!window.ShowRunning());
  QVERIFY(probe.Item("miSnowType")->isEnabled());

  // The click point is relative to the zone and falls inside its 25×26 area.
  QTest::mouseClick(probe.PlayZone(), Qt::LeftButton, {}, QPoint(12, 13));
  QVERIFY(window.ShowRunning());
  QVERIFY(!probe.Item("miSnowType")->isEnabled());
  QVERIFY(!probe.Item("miMusic")->isEnabled());

  QTest::mouseClick(probe.StopZone(), Qt::LeftButton, {}, QPoint(11, 13));
  QVERIFY(!window.ShowRunning());
  QVERIFY(probe.Item("miSnowType")->isEnabled());
  QVERIFY(probe.Item("miMusic")->isEnabled());
}

void TestMainWindow::readMeItemFollowsTheFileAtStartUp_data() {
  QTest::addColumn<QString>("entry");  // what "ReadMe.txt" is at start-up
  QTest::addColumn<bool>("visible");
  QTest::newRow("file") << "file" << true;
  QTest::newRow("missing") << "missing" << false;
  QTest::newRow("folder of that name") << "folder" << false;
}

void TestMainWindow::readMeItemFollowsTheFileAtStartUp() {
  QFETCH(QString, entry);
  QFETCH(bool, visible);
  const QString path = folder_->Path("ReadMe.txt");
  // Opening for writing creates an empty file. The QFile closes it when this block ends, before
  // the window is built.
  if (entry == "file") {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
  } else if (entry == "folder") {
    QVERIFY(QDir(folder_->Path()).mkdir("ReadMe.txt"));
  }
  // A second window, built after the entry has been prepared; it is never shown.
  TfmKalvo window;
  QCOMPARE(ActionOf(window, "miReadMe")->isVisible(), visible);

  // Decided once: a file that appears later does not bring the item.
  if (entry == "missing") {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Gives the event loop time to run, so any reaction to the new file would have happened by the
    // check below.
    QTest::qWait(20);
    QVERIFY(!ActionOf(window, "miReadMe")->isVisible());
  }
}

void TestMainWindow::closingTheWindowReleasesTheBackBuffer() {
  const TKalvoProbe probe(*window_);
  // Playing creates the back buffer. The exit item then has to hide the window, release that
  // buffer and stop the show.
  window_->miPlayClick();
  QVERIFY(probe.Offscreen() != nullptr);
  window_->miExitClick();
  QVERIFY(!window_->isVisible());
  QVERIFY(probe.Offscreen() == nullptr);
  QVERIFY(!window_->ShowRunning());
}

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
