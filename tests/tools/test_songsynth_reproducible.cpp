// Rendering the songs again gives the same bytes: the build's songs are
// what the generator makes from the source and the set-up's soundfont, on
// every run, so they need not be kept in git.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Render(const QString& folder) {
  QProcess generator;
  generator.start(SONGSYNTH_PROGRAM, {folder});
  QVERIFY(generator.waitForFinished(300000));
  QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
  QVERIFY2(generator.exitCode() == 0, generator.readAllStandardError().constData());
}

}  // namespace

class TestSongsynthReproducible : public QObject {
  Q_OBJECT

 private slots:
  void renderingTwiceGivesTheSameBytes() {
    QTemporaryDir first, second;
    QVERIFY(first.isValid() && second.isValid());
    Render(first.path());
    Render(second.path());
    for (const QString name : {"KeloSong1.wav", "KeloSong2.wav"}) {
      const QByteArray song = Contents(QDir(first.path()).filePath(name));
      QVERIFY2(song.size() > 1000000, qPrintable(name));
      QVERIFY2(song == Contents(QDir(second.path()).filePath(name)),
               qPrintable(name + " differs between two renderings"));
      QVERIFY2(song == Contents(QDir(RENDERED_SONGS).filePath(name)),
               qPrintable(name + " differs from the build's"));
    }
  }

  void refusesAMissingSoundfont() {
    QTemporaryDir out;
    QProcess generator;
    generator.start(SONGSYNTH_PROGRAM, {"--soundfont", "/nonexistent.sf2", out.path()});
    QVERIFY(generator.waitForFinished(60000));
    QCOMPARE(generator.exitCode(), 1);
    QVERIFY(generator.readAllStandardError().contains("soundfont"));
    QVERIFY(QDir(out.path()).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestSongsynthReproducible)
#include "test_songsynth_reproducible.moc"
