// The About window: its layout, the credits and how it opens and closes.
#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/Fonts.h"
#include "tests/fixtures/Named.h"
#include "windows/ABox.h"
#include "windows/Credits.h"

namespace {

// Runs `inspect` on the modal window once its event loop is running. A
// window that `inspect` left open is then closed with a result of its own,
// so a failing check cannot leave the test waiting forever.
constexpr int kClosedByTest = -1;
// Must be called before ShowModal: the zero-delay timer can only fire once an event loop runs, and
// the one running then is the modal window's own, so `inspect` sees the window open and active.
void WhenModal(const std::function<void(QWidget*)>& inspect) {
  QTimer::singleShot(0, [inspect] {
    QWidget* modal = QApplication::activeModalWidget();
    QVERIFY(modal);
    inspect(modal);
    // Only a QDialog still visible is closed; done(kClosedByTest) makes ShowModal return -1, which
    // escapeDoesNothing checks for.
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (dialog && dialog->isVisible()) dialog->done(kClosedByTest);
  });
}

// Presses a key where the user's keystroke would land: the focused control.
void PressKey(QWidget* modal, Qt::Key key) {
  // With no focused control the key goes to the window itself.
  QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
  QTest::keyClick(target, key);
}

// The relative luminance of an sRGB colour, as contrast ratios use it.
double RelativeLuminance(const QColor& colour) {
  // Undoes the sRGB curve on a channel in 0 to 1; for example 0.5 gives ((0.5 + 0.055) /
  // 1.055)^2.4, about 0.214.
  auto linear = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so white gives 1 and black 0; yellow (255, 255, 0) gives 0.2126 +
  // 0.7152 = 0.9278.
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

}  // namespace

class TestAbout : public QObject {
  Q_OBJECT

 private:
  // Made afresh in init and destroyed in cleanup, so no test function sees another's window; the
  // component pointers below belong to it and dangle after cleanup.
  std::unique_ptr<TAboutBox> box_;
  // Its components, found by name.
  QFrame* panel_ = nullptr;
  QLabel* icon_ = nullptr;
  QLabel* version_ = nullptr;
  QPushButton* ok_ = nullptr;

 private slots:
  // Runs once, before any test function, ahead of the font-family comparisons.
  void initTestCase() { platform::InstallFontSubstitutions(); }
  void init() {
    box_ = std::make_unique<TAboutBox>();
    panel_ = Component<QFrame>(*box_, "Panel1");
    icon_ = Component<QLabel>(*box_, "imgIcon1");
    version_ = Component<QLabel>(*box_, "Version");
    ok_ = Component<QPushButton>(*box_, "OKButton");
    // A component missing by name fails the test function before it runs.
    QVERIFY(panel_ && icon_ && version_ && ok_);
  }
  void cleanup() { box_.reset(); }

  void hasItsWindowSettings() {
    QCOMPARE(box_->windowTitle(), QStringLiteral("ユキポムについて..."));
    QCOMPARE(box_->size(), QSize(306, 172));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(box_->minimumSize(), box_->maximumSize());
    const Qt::WindowFlags flags = box_->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // The close button is the only title-bar button allowed.
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowContextHelpButtonHint)));
    QCOMPARE(QFontInfo(box_->font()).family(), QStringLiteral("IPAPGothic"));
  }

  void placesItsComponents_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    // Each place is in its parent's coordinates, so the icon's rectangle is measured inside
    // Panel1, not inside the window.
    QTest::newRow("Panel1") << "Panel1"
                            << "AboutBox" << QRect(8, 8, 289, 129);
    QTest::newRow("imgIcon1") << "imgIcon1"
                              << "Panel1" << QRect(123, 8, 32, 32);
    QTest::newRow("OKButton") << "OKButton"
                              << "AboutBox" << QRect(115, 143, 75, 25);
  }
  void placesItsComponents() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    auto* component = box_->findChild<QWidget*>(name);
    QVERIFY(component);
    // Checks the nesting as well as the place: the same rectangle under another parent would be
    // somewhere else on screen.
    QCOMPARE(component->parentWidget()->objectName(), parent);
    QCOMPARE(component->geometry(), place);
  }

  void componentsLookAsDesigned() {
    const QColor panel = panel_->palette().color(QPalette::Window);
    // Any red of 180 or more passes, provided green and blue stay at zero.
    QVERIFY2(panel.red() >= 180 && panel.green() == 0 && panel.blue() == 0,
             qPrintable(panel.name()));  // red, if a deep one
    QVERIFY(panel_->autoFillBackground());
    QCOMPARE(panel_->frameShape(), QFrame::Box);
    QCOMPARE(panel_->frameShadow(), QFrame::Sunken);
    QCOMPARE(panel_->focusPolicy(), Qt::NoFocus);
    QCOMPARE(icon_->pixmap().size(), QSize(32, 32));  // the built-in wreath
    QCOMPARE(version_->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    QCOMPARE(version_->textFormat(), Qt::PlainText);
    QVERIFY(version_->alignment() & Qt::AlignHCenter);
    QCOMPARE(QFontInfo(version_->font()).family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(ok_->text(), QStringLiteral("OK"));
    QVERIFY(ok_->isDefault());
  }

  // The credits read easily on the red panel: a contrast ratio of at least
  // 4.5:1 between the two colours' relative luminances.
  void creditsStandOutFromThePanel() {
    const double text = RelativeLuminance(version_->palette().color(QPalette::WindowText));
    const double panel = RelativeLuminance(panel_->palette().color(QPalette::Window));
    // Worked with yellow on a red of 180: 0.9278 against 0.2126 × 0.457 ≈ 0.097, so (0.978) /
    // (0.147) ≈ 6.6, above 4.5.
    const double ratio = (std::max(text, panel) + 0.05) / (std::min(text, panel) + 0.05);
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
  }

  void creditsAreSixLinesJoinedByCarriageReturns() {
    const QString credits = CreditsTextForTesting();
    QVERIFY(!credits.contains(u'\n'));
    // Six pieces means five carriage returns; the second and fifth pieces are the blank lines.
    const QStringList lines = credits.split(u'\r');
    QCOMPARE(lines.size(), 6);
    QVERIFY(lines[0].startsWith(QStringLiteral("presented by ")));
    // "presented by " is 13 characters, so something must follow it.
    QVERIFY(lines[0].size() > 13);
    QVERIFY(lines[1].isEmpty());
    QVERIFY(QRegularExpression(QStringLiteral("^https?://[^ ]*example\\.org/"))
                .match(lines[2])
                .hasMatch());
    QCOMPARE(lines[3], QStringLiteral("他にもいろんな楽しいソフト、ダウンロードはここから..."));
    QVERIFY(lines[4].isEmpty());
    QVERIFY(QRegularExpression(QStringLiteral("^E-Mail : [^ @]+@example\\.org \\S.*$"))
                .match(lines[5])
                .hasMatch());
    // The label shows the same six lines, with line feeds where the text has carriage returns.
    QCOMPARE(version_->text().split(u'\n'), lines);
  }

  // The label grows to fit its lines and stays inside the panel's bevels.
  void creditsFitInsideThePanel() {
    const QFontMetrics metrics(version_->font());
    int widest = 0;
    // The width in pixels of the longest line in the label's own font.
    for (const QString& line : CreditsForDisplay().split(u'\n'))
      widest = std::max(widest, metrics.horizontalAdvance(line));
    const QRect label = version_->geometry();
    QVERIFY(label.width() >= widest);
    // Room for all six lines at the font's line height.
    QVERIFY(label.height() >= 6 * metrics.height());
    QVERIFY(label.left() <= 11 && label.top() <= 49);
    QVERIFY(label.top() > icon_->geometry().bottom());
    QVERIFY(panel_->rect().adjusted(4, 4, -4, -4).contains(label));
  }

  // The first showing records the centre before moving the window and closing it; the second then
  // shows whether the moved place was kept.
  void opensCentredWithTheFocusOnOK() {
    QPoint centre, focusAt;
    WhenModal([&](QWidget* modal) {
      centre = modal->frameGeometry().center();
      QCOMPARE(modal->windowModality(), Qt::ApplicationModal);
      QCOMPARE(modal->focusWidget(), ok_);
      modal->move(40, 50);
      PressKey(modal, Qt::Key_Return);
    });
    box_->ShowModal();
    // Up to 2 pixels off is allowed for rounding when centring.
    QVERIFY((centre - box_->screen()->availableGeometry().center()).manhattanLength() <= 2);
    WhenModal([&](QWidget* modal) {
      focusAt = modal->pos();
      PressKey(modal, Qt::Key_Return);
    });
    box_->ShowModal();
    QCOMPARE(focusAt, QPoint(40, 50));
  }

  void closesWithTheOKButtonKeys_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
  }
  void closesWithTheOKButtonKeys() {
    QFETCH(Qt::Key, key);
    WhenModal([key](QWidget* modal) { PressKey(modal, key); });
    // Each key goes to OK, which has the focus at opening, so the box is accepted and hidden.
    QCOMPARE(box_->ShowModal(), int(QDialog::Accepted));
    QVERIFY(!box_->isVisible());
  }

  // Esc would reject the window; it stays open until the test closes it.
  void escapeDoesNothing() {
    WhenModal([](QWidget* modal) {
      PressKey(modal, Qt::Key_Escape);
      // Lets any reaction to Esc run before WhenModal checks whether the window is still open.
      QCoreApplication::processEvents();
    });
    QCOMPARE(box_->ShowModal(), kClosedByTest);
  }

  void reopeningShowsTheSameCredits() {
    const QString text = version_->text();
    const QRect place = version_->geometry();
    // Two showings, to catch text or geometry that changes with each opening.
    for (int showing = 0; showing < 2; ++showing) {
      WhenModal([](QWidget* modal) { PressKey(modal, Qt::Key_Return); });
      box_->ShowModal();
    }
    QCOMPARE(version_->text(), text);
    QCOMPARE(version_->geometry(), place);
  }

  // The show's clock keeps ticking behind the modal window.
  void timersTickWhileOpen() {
    QTimer clock;
    int ticks = 0;
    connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start(10);
    bool tickedWhileOpen = false;
    WhenModal([&](QWidget* modal) {
      // Five ticks after the window opened, however slowly they come.
      const int ticksAtOpening = ticks;
      // qWaitFor keeps events flowing inside the modal's loop, so the ticks counted here come
      // while the window is open; 60 seconds is only the upper bound.
      tickedWhileOpen = QTest::qWaitFor([&] { return ticks >= ticksAtOpening + 5; }, 60000);
      PressKey(modal, Qt::Key_Return);
    });
    box_->ShowModal();
    QVERIFY(tickedWhileOpen);
  }
};

// QTEST_MAIN rather than the GUI-less form, since widgets need a QApplication.
QTEST_MAIN(TestAbout)
#include "test_about.moc"
