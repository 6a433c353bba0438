// SongStream: PCM a device takes streams from its file (SongFile) a block
// at a time, and what is read is the song as it was opened: a file changed
// under the reader ends the song where the blocks read before the change
// end.
#include <QTest>
#include <cstring>

#include "platform/SongFile.h"
#include "platform/SongStream.h"
#include "platform/WavProbe.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/WavFixture.h"

class TestSongStream : public QObject {
  Q_OBJECT

 private slots:
  void streamedSongReadsAsOpened_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<std::int64_t>("end");
    // 8000 frames in blocks of 1000; the change comes with the head at 2500,
    // when the blocks from 2 on, kStreamBlocks of them, have been read.
    const std::int64_t readBeforeTheChange = (2 + platform::kStreamBlocks) * 1000;
    QTest::newRow("unchanged") << "" << std::int64_t{8000};
    QTest::newRow("cut to half") << "cut" << readBeforeTheChange;
    QTest::newRow("rewritten, as cp does") << "rewrite" << readBeforeTheChange;
    QTest::newRow("grown") << "grow" << readBeforeTheChange;
    QTest::newRow("deleted") << "delete" << std::int64_t{8000};
  }

  void streamedSongReadsAsOpened() {
    QFETCH(QString, change);
    QFETCH(std::int64_t, end);
    TScratchFolder folder;
    const QString path = folder.Path("KeloSong1.wav");
    const QByteArray wav = SongWav(1000);
    WriteFile(path, wav);
    const platform::TWavHeader header = platform::ProbeWav(path);
    QVERIFY(header.InPlace);
    const auto samples =
        platform::StreamedSamples(platform::TSongFile(path), header.DataOffset, 2, 8000, 1000);

    std::vector<std::uint8_t> buffer(500 * 2);
    std::int64_t head = 0;
    while (head < samples->End()) {
      if (head == 2500 && change == "cut") QVERIFY(QFile::resize(path, wav.size() / 2));
      if (head == 2500 && change == "rewrite") WriteFile(path, SongWav(2000));
      if (head == 2500 && change == "grow") WriteFile(path, wav + QByteArray(100, 'x'));
      if (head == 2500 && change == "delete") QVERIFY(QFile::remove(path));
      samples->ReadAhead(head);
      const std::int64_t copied = samples->Copy(head, buffer).Frames;
      QVERIFY(copied > 0 || head == samples->End());
      QVERIFY(std::memcmp(buffer.data(), wav.constData() + header.DataOffset + head * 2,
                          static_cast<std::size_t>(copied * 2)) == 0);
      head += copied;
    }
    QCOMPARE(head, end);
    QCOMPARE(samples->End(), end);
  }
};

QTEST_GUILESS_MAIN(TestSongStream)
#include "test_song_stream.moc"
