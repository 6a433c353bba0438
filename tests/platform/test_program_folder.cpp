// The program folder and the test for a file in it.
#include <QTemporaryDir>
#include <QtTest>

#include "platform/ProgramFolder.h"

class TestProgramFolder : public QObject {
  Q_OBJECT
 private slots:
  void fileExistsOnlyForRegularFiles();
};

void TestProgramFolder::fileExistsOnlyForRegularFiles() {
  QTemporaryDir dir;
  QFile file(dir.filePath("ReadMe.txt"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  QVERIFY(QDir(dir.path()).mkdir("KeloSong1.wav"));

  QVERIFY(platform::FileExists(dir.filePath("ReadMe.txt")));
  QVERIFY(!platform::FileExists(dir.filePath("KeloSong1.wav")));
  QVERIFY(!platform::FileExists(dir.filePath("missing.txt")));

  QCOMPARE(platform::SetProgramFolderForTesting(dir.path()), QString());
  QCOMPARE(platform::ProgramFolder(), dir.path() + "/");
  // The folder set before comes back, so a fixture can restore it.
  QCOMPARE(platform::SetProgramFolderForTesting({}), dir.path() + "/");
  QCOMPARE(platform::ProgramFolder(), QCoreApplication::applicationDirPath() + "/");
}

QTEST_MAIN(TestProgramFolder)
#include "test_program_folder.moc"
