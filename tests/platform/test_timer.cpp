// The timer's failure where no event loop can host it.
#include <QtTest>
#include <thread>

#include "platform/PlatformError.h"
#include "platform/Timer.h"

using platform::EPlatformError;
using platform::TTimer;

class TestTimer : public QObject {
  Q_OBJECT
 private slots:
  void timerWithoutAnEventLoopRaisesItsError();
};

// A thread without an event loop cannot host a timer: enabling one there
// must raise the timer error instead of failing silently.
void TestTimer::timerWithoutAnEventLoopRaisesItsError() {
  QString raised;
  std::thread worker([&] {
    TTimer timer;
    timer.SetInterval(100);
    try {
      timer.SetEnabled(true);
    } catch (const EPlatformError& error) {
      raised = error.Text();
    }
  });
  worker.join();
  QCOMPARE(raised, QStringLiteral("ﾀｲﾏｰを取得できません"));
}

QTEST_MAIN(TestTimer)
#include "test_timer.moc"
