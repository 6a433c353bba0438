// What the process sets before the application object exists, seen from a
// process that started as the program does.
#include <QApplication>
#include <QtTest>

#include "platform/AudioWorker.h"
#include "shell/ProcessSettings.h"

class TestProcessSettings : public QObject {
  Q_OBJECT
 private slots:
  void qtIsSetUpAsTheWindowsNeed();
  void theSoundSystemStartsWithoutAnySong();
};

void TestProcessSettings::qtIsSetUpAsTheWindowsNeed() {
  QCOMPARE(QGuiApplication::highDpiScaleFactorRoundingPolicy(),
           Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

// It comes up on the audio worker while Qt sets itself up, before any player
// exists to ask for it, so the first song opened need not wait for it.
void TestProcessSettings::theSoundSystemStartsWithoutAnySong() {
  QVERIFY(QTest::qWaitFor([] { return platform::audio_worker::SoundSystemUpForTesting(); }, 30000));
}

int main(int argc, char* argv[]) {
  PrepareProcess();
  QApplication application(argc, argv);
  TestProcessSettings test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_process_settings.moc"
