// The read-me viewer: its settings, loading at every showing, and what the
// reader sees when the file changes, goes or grows too large.

#include <QApplication>
#include <QEventLoop>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include "platform/Fonts.h"
#include "tests/fixtures/Named.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/StalledReads.h"
#include "tests/fixtures/WorstReadMes.h"
#include "windows/ReadMeFile.h"
#include "windows/TextDecoding.h"
#include "windows/uReadMe.h"

namespace {

QByteArray ManyLines(int count) {
  QByteArray bytes;
  for (int i = 0; i < count; ++i) bytes += "line " + QByteArray::number(i) + "\r\n";
  return bytes;
}

// A field of this process's /proc status, in kB ("VmRSS", "VmHWM").
long StatusKb(const QByteArray& field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field + ':'))
      return line.mid(field.size() + 1).trimmed().split(' ')[0].toLong();
  }
  return -1;
}

// Lets the peak resident size start again from the current one.
void ResetPeakMemory() {
  QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
  QVERIFY(clearRefs.open(QIODevice::WriteOnly));
  clearRefs.write("5");
}

// True once the events queued so far have been handled: the window answers.
bool Answers() {
  QEventLoop loop;
  bool answered = false;
  QTimer::singleShot(0, &loop, [&] {
    answered = true;
    loop.quit();
  });
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);  // gives up on a frozen loop
  loop.exec();
  return answered;
}

// The sanitizers' allocator keeps freed memory back and pads every block, so
// resident memory says nothing about the program's own there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsTheProgramsOwn = false;
#elif defined(__has_feature)
constexpr bool kMemoryIsTheProgramsOwn = !__has_feature(address_sanitizer);
#else
constexpr bool kMemoryIsTheProgramsOwn = true;
#endif

// The most extra memory the viewer may take for any file it accepts.
constexpr long kExtraMemoryKb = 64 * 1024;

}  // namespace

class TestReadMeWindow : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TScratchFolder> folder_;
  std::unique_ptr<TfmReadMe> window_;

  // The window's one component, found by name.
  QPlainTextEdit* Memo() const { return Component<QPlainTextEdit>(*window_, "memReadMe"); }
  QString Path() const { return folder_->Path(QStringLiteral("ReadMe.txt")); }
  void Write(const QByteArray& bytes) const { WriteFile(Path(), bytes); }
  QString Shown() const { return Memo()->toPlainText(); }
  void Reopen() {
    window_->hide();
    window_->ShowModeless();
  }

 private slots:
  void initTestCase() { platform::InstallFontSubstitutions(); }

  void init() {
    folder_ = std::make_unique<TScratchFolder>();
    window_ = std::make_unique<TfmReadMe>();
  }

  void cleanup() {
    window_.reset();
    folder_.reset();
  }

  void hasItsDesignSettings() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("お読みください"));
    QCOMPARE(window_->size(), QSize(439, 498));
    QVERIFY(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
    QPlainTextEdit* memo = Memo();
    QCOMPARE(memo->objectName(), QStringLiteral("memReadMe"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("memReadMe"));
    QVERIFY(memo->isReadOnly());
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QCOMPARE(memo->frameShape(), QFrame::NoFrame);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(QFontInfo(memo->font()).family(), QStringLiteral("IPAGothic"));
    QCOMPARE(QFontInfo(memo->font()).pixelSize(), 12);

    Write("x");
    window_->ShowModeless();
    QCOMPARE(memo->geometry(), window_->rect());
    window_->resize(600, 300);
    QTRY_COMPARE(memo->geometry(), window_->rect());
  }

  void centresFirstThenKeepsItsPlace() {
    Write("x");
    window_->ShowModeless();
    const QPoint centre = window_->screen()->availableGeometry().center();
    QVERIFY((window_->frameGeometry().center() - centre).manhattanLength() <= 2);
    window_->move(20, 30);
    Reopen();
    QCOMPARE(window_->pos(), QPoint(20, 30));
  }

  void showsEachEncoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8") << QByteArray("\xE3\x83\xA6\xE3\x82\xAD\r\n\xE9\x9B\xAA");
    QTest::newRow("UTF-8 with mark")
        << QByteArray("\xEF\xBB\xBF\xE3\x83\xA6\xE3\x82\xAD\r\n\xE9\x9B\xAA");
    QTest::newRow("Shift-JIS") << QByteArray("\x83\x86\x83\x4C\r\n\x90\xE1");
  }
  void showsEachEncoding() {
    QFETCH(QByteArray, bytes);
    Write(bytes);
    window_->ShowModeless();
    QCOMPARE(Shown(), QStringLiteral("ユキ\n雪"));
    QVERIFY(folder_->Errors.isEmpty());
  }

  void everyLineEndStartsALine() {
    Write("one\r\ntwo\rthree\nfour");
    window_->ShowModeless();
    QCOMPARE(Memo()->blockCount(), 4);
    QCOMPARE(Memo()->document()->findBlockByNumber(2).text(), QStringLiteral("three"));
  }

  void editsShowOnlyAfterReopening() {
    Write("first");
    window_->ShowModeless();
    Write("second");
    window_->ShowModeless();  // already open: only brought to the front
    QVERIFY(window_->isVisible());
    QCOMPARE(Shown(), QStringLiteral("first"));
    Reopen();
    QCOMPARE(Shown(), QStringLiteral("second"));
  }

  void unchangedFileKeepsTheReadersPlace() {
    Write(ManyLines(500));
    window_->ShowModeless();
    QPlainTextEdit* memo = Memo();
    QTextCursor cursor(memo->document()->findBlockByNumber(300));
    memo->setTextCursor(cursor);
    memo->verticalScrollBar()->setValue(250);
    Reopen();
    QCOMPARE(memo->verticalScrollBar()->value(), 250);
    QCOMPARE(memo->textCursor().blockNumber(), 300);

    // A changed file is shown from its top.
    Write(ManyLines(501));
    Reopen();
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    QCOMPARE(memo->textCursor().position(), 0);
  }

  void deletedFileReportsItsPathAndKeepsTheText() {
    window_->ShowModeless();  // no file at all: the design text stays
    QCOMPARE(Shown(), QStringLiteral("memReadMe"));
    Write("kept");
    Reopen();
    QVERIFY(QFile::remove(Path()));
    Reopen();
    const QString expected = QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(Path());
    QCOMPARE(folder_->Errors, QStringList({expected, expected}));
    QVERIFY(Path().startsWith(QLatin1Char('/')));
    QVERIFY(window_->isVisible());
    QCOMPARE(Shown(), QStringLiteral("kept"));
  }

  void oversizedFileReportsTheLimitAndKeepsTheText() {
    Write("kept");
    window_->ShowModeless();
    Write(QByteArray(kReadMeSizeLimit + 1, 'x'));
    Reopen();
    QCOMPARE(folder_->Errors,
             QStringList{QStringLiteral("文字列の大きさが ﾒﾓ の制限を越えました")});
    QVERIFY(window_->isVisible());
    QCOMPARE(Shown(), QStringLiteral("kept"));
  }

  // The files hardest for the viewer, at its size limit: each shows whole,
  // the reader can jump to its end, the window goes on answering, and the
  // memory it takes stays bounded. (bench_readme times them.)
  void worstFilesAtTheLimitShowWithinBounds_data() {
    QTest::addColumn<QByteArray>("bytes");
    for (const TWorstReadMe& worst : WorstReadMes(kReadMeSizeLimit))
      QTest::newRow(qPrintable(worst.Name)) << worst.Bytes;
  }
  void worstFilesAtTheLimitShowWithinBounds() {
    QFETCH(QByteArray, bytes);
    Write("warm-up");
    window_->ShowModeless();
    QVERIFY(Answers());
    window_->hide();
    Write(bytes);

    ResetPeakMemory();
    const long before = StatusKb("VmRSS");
    window_->ShowModeless();
    QPlainTextEdit* memo = Memo();
    memo->viewport()->repaint();
    QVERIFY(Answers());
    memo->moveCursor(QTextCursor::End);
    memo->viewport()->repaint();
    QVERIFY(Answers());
    const long extra = StatusKb("VmHWM") - before;

    QVERIFY(folder_->Errors.isEmpty());
    QCOMPARE(Shown(), UnifyLineEnds(DecodeText(bytes)));
    QCOMPARE(memo->textCursor().position(), Shown().size());
    if (kMemoryIsTheProgramsOwn)
      QVERIFY2(extra <= kExtraMemoryKb, qPrintable(QStringLiteral("%1 kB more").arg(extra)));
  }

  // A read that never finishes is given up: the window opens with its
  // previous text after the box, rather than freezing for good.
  void stalledReadShowsTheBoxAndKeepsTheText() {
    Write("kept");
    window_->ShowModeless();
    TStalledReads stalled;
    Write("never shown");
    Reopen();
    stalled.Release();
    QCOMPARE(folder_->Errors, QStringList{QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(Path())});
    QVERIFY(window_->isVisible());
    QCOMPARE(Shown(), QStringLiteral("kept"));
    QVERIFY(Answers());
  }

  void emptyFileGivesAnEmptyWindow() {
    Write("");
    window_->ShowModeless();
    QCOMPARE(Shown(), QString());
    QVERIFY(folder_->Errors.isEmpty());
  }

  void longLinesRunPastTheEdge() {
    const QByteArray line(2000, 'w');
    Write(line);
    window_->ShowModeless();
    QPlainTextEdit* memo = Memo();
    QCOMPARE(memo->blockCount(), 1);
    QTRY_VERIFY(memo->document()->firstBlock().layout()->lineCount() == 1);
    QVERIFY(memo->horizontalScrollBar()->maximum() > memo->viewport()->width());
  }
};

QTEST_MAIN(TestReadMeWindow)
#include "test_readme_window.moc"
