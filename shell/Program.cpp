#include "shell/Program.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <functional>

#include "platform/Fonts.h"

namespace {

// Runs `then` once the widget has painted for the first time; a window
// system that never shows it gets it after kLatest all the same.
class TAfterFirstPicture : public QObject {
 public:
  TAfterFirstPicture(QWidget& widget, std::function<void()> then)
      : QObject(&widget), widget_(widget), then_(std::move(then)) {
    widget_.installEventFilter(this);
    QTimer::singleShot(kLatest, this, &TAfterFirstPicture::Fire);
  }

 private:
  static constexpr std::chrono::milliseconds kLatest{500};

  // Seen before the paint is done: what comes after waits for the next
  // turn of the loop, when the picture has reached the screen.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &widget_ && event->type() == QEvent::Paint) {
      QTimer::singleShot(0, this, &TAfterFirstPicture::Fire);
    }
    return QObject::eventFilter(watched, event);
  }

  void Fire() {
    if (!then_) return;
    widget_.removeEventFilter(this);
    std::exchange(then_, nullptr)();
    deleteLater();
  }

  QWidget& widget_;
  std::function<void()> then_;
};

}  // namespace

void InitialiseApplication() {
  QApplication::setApplicationName(QStringLiteral("ユキポム"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/MAINICON.ico")));
  platform::InstallFontSubstitutions();
}

TProgram::TProgram() {
  fmKalvo = &MainWindow;
}

void TProgram::CreateHiddenWindows() {
  AboutBox = &About.emplace();
  fmReadMe = &ReadMe.emplace();
  // Only the main window keeps the program running: closing it ends the
  // program even while the read-me window is open. This is the one place
  // that says so for the secondary windows.
  for (QWidget* secondary : {static_cast<QWidget*>(AboutBox), static_cast<QWidget*>(fmReadMe)}) {
    secondary->setAttribute(Qt::WA_QuitOnClose, false);
  }
}

// Without a session bus (a bare X session, a container) there are no media
// controls to offer, and the program runs as it would anyway, silently.
void TProgram::OfferMediaControls() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) MediaControls.emplace(MainWindow, bus);
}

TProgram::~TProgram() {
  fmReadMe = nullptr;
  AboutBox = nullptr;
  fmKalvo = nullptr;
}

int TProgram::Run() {
  MainWindow.show();
  new TAfterFirstPicture(*MainWindow.centralWidget(), [this] {
    CreateHiddenWindows();
    OfferMediaControls();
  });
  return QApplication::exec();
}
