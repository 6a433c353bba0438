// The player the desktop's media controls drive, without a bus: what it
// reports of the show and the song, which window command each of its
// methods runs, nothing while a modal window is open, and the window's
// signals that keep it up to date whatever route changed the show.
#include <QDBusObjectPath>
#include <QDialog>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "platform/Fonts.h"
#include "shell/MediaControls.h"
#include "shell/MediaMetadata.h"
#include "shell/MprisAdaptors.h"
#include "tests/fixtures/ShowFixture.h"

namespace {

// A connection that is not up: the player takes no name on it.
QDBusConnection NoBus() {
  return QDBusConnection(QStringLiteral("yukipom-test-no-bus"));
}

// Runs the requests the player has queued for the next turn of the loop.
void RunQueuedRequests(TMediaControls& controls) {
  QCoreApplication::sendPostedEvents(&controls, QEvent::MetaCall);
}

using TPlayerMethod = void (TMprisPlayer::*)();

}  // namespace

class TestMediaControls : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { platform::InstallFontSubstitutions(); }
  void statusAndTrackMetadata_data();
  void statusAndTrackMetadata();
  void themeIconIsTheFirstFoundAsAFile();
  void namesMatchTheMenuAndTheDesktopEntry();
  void methodsRunTheWindowsCommands_data();
  void methodsRunTheWindowsCommands();
  void nothingRunsWhileAModalWindowIsOpen();
  void quitEndsTheWindow();
  void reportsFollowTheShowAndTheSongItems();
  void showRunningChangedOnEveryRouteOnlyOnChanges();
};

void TestMediaControls::statusAndTrackMetadata_data() {
  QTest::addColumn<int>("song");
  QTest::addColumn<std::optional<std::int64_t>>("length");
  QTest::addColumn<QString>("art");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("english");
  const QString icon = QStringLiteral("file:///usr/share/icons/hicolor/256x256/apps/yukipom.png");
  QTest::newRow("song 1 open, with art")
      << 1 << std::optional<std::int64_t>(35961) << icon << "アカペラ"
      << "A cappella";
  QTest::newRow("song 2 closed, no art")
      << 2 << std::optional<std::int64_t>() << QString() << "ジングル"
      << "Jingle";
}

void TestMediaControls::statusAndTrackMetadata() {
  QFETCH(int, song);
  QFETCH(std::optional<std::int64_t>, length);
  QFETCH(QString, art);
  QFETCH(QString, title);
  QFETCH(QString, english);
  QCOMPARE(PlaybackStatus(true), QStringLiteral("Playing"));
  QCOMPARE(PlaybackStatus(false), QStringLiteral("Stopped"));

  const QVariantMap metadata = TrackMetadata({song, length, art});
  const QVariant trackId = metadata.value(QStringLiteral("mpris:trackid"));
  QCOMPARE(trackId.metaType(), QMetaType::fromType<QDBusObjectPath>());
  QCOMPARE(trackId.value<QDBusObjectPath>().path(),
           QStringLiteral("/org/example/yukipom/song/%1").arg(song));
  QCOMPARE(metadata.value(QStringLiteral("xesam:title")).toString(), title);
  QCOMPARE(metadata.value(QStringLiteral("xesam:comment")).toStringList(), QStringList{english});
  QCOMPARE(metadata.value(QStringLiteral("xesam:artist")).toStringList(),
           QStringList{QStringLiteral("ユキポム")});
  QCOMPARE(metadata.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("ユキポム"));
  // Microseconds, as a 64-bit integer; absent with no song open.
  QCOMPARE(metadata.contains(QStringLiteral("mpris:length")), length.has_value());
  if (length) {
    QCOMPARE(metadata.value(QStringLiteral("mpris:length")).metaType(),
             QMetaType::fromType<qlonglong>());
    QCOMPARE(metadata.value(QStringLiteral("mpris:length")).toLongLong(), *length * 1000);
  }
  QCOMPARE(metadata.contains(QStringLiteral("mpris:artUrl")), !art.isEmpty());
  if (!art.isEmpty()) QCOMPARE(metadata.value(QStringLiteral("mpris:artUrl")).toString(), art);
}

void TestMediaControls::themeIconIsTheFirstFoundAsAFile() {
  QTemporaryDir root;
  const QString missing = root.filePath(QStringLiteral("missing"));
  const QString folder = root.filePath(QStringLiteral("folder"));    // a folder in its place
  const QString present = root.filePath(QStringLiteral("present"));  // the icon as a file
  const QString apps = QStringLiteral("/icons/hicolor/256x256/apps/");
  QVERIFY(QDir().mkpath(folder + apps + QStringLiteral("yukipom.png")));
  QVERIFY(QDir().mkpath(present + apps));
  WriteFile(present + apps + QStringLiteral("yukipom.png"), "PNG");

  QCOMPARE(ThemeIconUrl({missing, folder}), QString());
  QCOMPARE(ThemeIconUrl({missing, folder, present + QStringLiteral("/")}),
           QUrl::fromLocalFile(present + apps + QStringLiteral("yukipom.png")).toString());
}

// The titles are the song items' captions, and the names the desktop is
// given are those of the installed desktop entry and the icon it names.
void TestMediaControls::namesMatchTheMenuAndTheDesktopEntry() {
  TShowFixture show;
  for (const auto& [song, item] : {std::pair{1, "miKeloSong1"}, std::pair{2, "miKeloSong2"}}) {
    QString caption = show.probe.Item(item)->text();
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    QCOMPARE(TrackMetadata({song, {}, {}}).value(QStringLiteral("xesam:title")).toString(),
             caption);
  }

  QFile entry(QStringLiteral(YUKIPOM_PACKAGING "/%1.desktop").arg(kDesktopEntryId));
  QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
  const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
  QVERIFY(lines.contains(QStringLiteral("Icon=%1").arg(kThemeIconName)));

  TMediaControls controls(*show.window, NoBus());
  auto* root = controls.findChild<TMprisRoot*>();
  QVERIFY(root != nullptr);
  QCOMPARE(root->property("DesktopEntry").toString(), QString::fromLatin1(kDesktopEntryId));
  QCOMPARE(root->property("Identity").toString(), QStringLiteral("ユキポム"));
  QCOMPARE(controls.ServiceName(), QString());  // no bus, no name
}

void TestMediaControls::methodsRunTheWindowsCommands_data() {
  QTest::addColumn<bool>("running");
  QTest::addColumn<TPlayerMethod>("method");
  QTest::addColumn<bool>("runningAfter");
  const std::pair<TPlayerMethod, const char*> methods[] = {{&TMprisPlayer::Play, "Play"},
                                                           {&TMprisPlayer::Stop, "Stop"},
                                                           {&TMprisPlayer::PlayPause, "PlayPause"},
                                                           {&TMprisPlayer::Pause, "Pause"}};
  // Pause on a stopped globe does nothing: it has no pause to come back from.
  const bool after[][2] = {{true, true}, {false, false}, {true, false}, {false, false}};
  for (std::size_t m = 0; m < std::size(methods); ++m) {
    for (const bool running : {false, true}) {
      QTest::addRow("%s while %s", methods[m].second, running ? "playing" : "stopped")
          << running << methods[m].first << after[m][running];
    }
  }
}

void TestMediaControls::methodsRunTheWindowsCommands() {
  QFETCH(bool, running);
  QFETCH(TPlayerMethod, method);
  QFETCH(bool, runningAfter);
  TShowFixture show;
  TMediaControls controls(*show.window, NoBus());
  auto* player = controls.findChild<TMprisPlayer*>();
  QVERIFY(player != nullptr);
  if (running) {
    show.window->miPlayClick();
    show.Tick(5);
  }

  (player->*method)();
  RunQueuedRequests(controls);
  QCOMPARE(show.window->ShowRunning(), runningAfter);
  // The menus grey and ungrey as the commands have them.
  QCOMPARE(show.probe.Item("miSnowType")->isEnabled(), !runningAfter);
  QCOMPARE(show.probe.Item("miMusic")->isEnabled(), !runningAfter);
  QCOMPARE(player->property("PlaybackStatus").toString(),
           QString::fromLatin1(runningAfter ? "Playing" : "Stopped"));
}

// As with the main window's shortcuts and hot zones then, nothing happens;
// nor does anything happen later, when the window closes.
void TestMediaControls::nothingRunsWhileAModalWindowIsOpen() {
  TShowFixture show;
  TMediaControls controls(*show.window, NoBus());
  QDialog about;
  about.setWindowModality(Qt::ApplicationModal);
  about.show();
  QVERIFY(QApplication::activeModalWidget() == &about);
  for (const auto request : {TMediaControls::TRequest::Play, TMediaControls::TRequest::Toggle,
                             TMediaControls::TRequest::Quit}) {
    controls.Ask(request);
  }
  RunQueuedRequests(controls);
  QVERIFY(!show.window->ShowRunning());
  QVERIFY(show.probe.Offscreen() != nullptr);  // not closed
  about.close();
  RunQueuedRequests(controls);
  QVERIFY(!show.window->ShowRunning());

  controls.Ask(TMediaControls::TRequest::Play);
  RunQueuedRequests(controls);
  QVERIFY(show.window->ShowRunning());
}

void TestMediaControls::quitEndsTheWindow() {
  TShowFixture show;
  TMediaControls controls(*show.window, NoBus());
  show.window->show();
  show.window->miPlayClick();
  controls.findChild<TMprisRoot*>()->Quit();
  RunQueuedRequests(controls);
  QVERIFY(!show.window->isVisible());
  QVERIFY(!show.window->ShowRunning());
  QVERIFY(show.probe.Offscreen() == nullptr);  // the window's close handler ran
}

void TestMediaControls::reportsFollowTheShowAndTheSongItems() {
  TShowFixture show;
  TMediaControls controls(*show.window, NoBus());
  auto* player = controls.findChild<TMprisPlayer*>();
  const auto title = [player] {
    return player->property("Metadata").toMap().value(QStringLiteral("xesam:title")).toString();
  };
  QCOMPARE(title(), QStringLiteral("アカペラ"));
  show.probe.Item("miKeloSong2")->trigger();
  QCOMPARE(title(), QStringLiteral("ジングル"));
  show.probe.Item("miKeloSong1")->trigger();
  QCOMPARE(title(), QStringLiteral("アカペラ"));
  // The scratch folder has no songs: none is open, so no length.
  QVERIFY(!player->property("Metadata").toMap().contains(QStringLiteral("mpris:length")));
  QCOMPARE(player->property("Position").toLongLong(), 0);
}

void TestMediaControls::showRunningChangedOnEveryRouteOnlyOnChanges() {
  TShowFixture show;
  show.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(show.window.get()));
  show.window->activateWindow();
  QSignalSpy changes(show.window.get(), &TfmKalvo::showRunningChanged);
  QSignalSpy songs(show.window.get(), &TfmKalvo::songChanged);
  const auto expect = [&changes](QList<bool> values) {
    QList<bool> seen;
    for (const QList<QVariant>& change : std::as_const(changes)) seen << change.at(0).toBool();
    changes.clear();
    QCOMPARE(seen, values);
  };
  show.probe.Item("miPlay")->trigger();
  show.probe.Item("miPlay")->trigger();  // already running: no change
  show.probe.Item("miStop")->trigger();
  show.probe.Item("miStop")->trigger();  // already stopped: no change
  expect({true, false});
  QTest::keyClick(show.window.get(), Qt::Key_P, Qt::ControlModifier);
  QTest::keyClick(show.window.get(), Qt::Key_S, Qt::ControlModifier);
  expect({true, false});
  QTest::mouseClick(show.probe.PlayZone(), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseClick(show.probe.StopZone(), Qt::LeftButton, {}, QPoint(10, 10));
  expect({true, false});

  show.probe.Item("miKeloSong2")->trigger();
  show.probe.Item("miKeloSong2")->trigger();  // the same song again reopens it
  QCOMPARE(songs.count(), 2);
  QCOMPARE(songs.at(1).at(0).toInt(), 2);
}

QTEST_MAIN(TestMediaControls)
#include "test_media_controls.moc"
