// The default error handler: an error in an event handler shows the box,
// and the loop goes on.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "platform/ErrorHandler.h"
#include "platform/PlatformError.h"

using platform::EPlatformError;

class TestErrorHandler : public QObject {
  Q_OBJECT
 private slots:
  void errorInAHandlerShowsTheBoxAndTheLoopGoesOn();
};

void TestErrorHandler::errorInAHandlerShowsTheBoxAndTheLoopGoesOn() {
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  bool nextEventHandled = false;

  // Answers the box as a user would, after noting what it shows.
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box != nullptr);
    caption = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    box->button(QMessageBox::Ok)->click();
  });
  QTimer::singleShot(0, [] {
    platform::Guarded([] { throw EPlatformError(QStringLiteral("ﾀｲﾏｰを取得できません")); });
  });
  QTimer::singleShot(10, [&] { nextEventHandled = true; });

  QTRY_VERIFY(nextEventHandled);
  QTRY_COMPARE(caption, QStringLiteral("ユキポム"));
  QCOMPARE(text, QStringLiteral("ﾀｲﾏｰを取得できません"));
  QCOMPARE(icon, QMessageBox::Critical);
  QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

QTEST_MAIN(TestErrorHandler)
#include "test_error_handler.moc"
