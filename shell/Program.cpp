#include "shell/Program.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "platform/DisplayConnection.h"
#include "platform/Fonts.h"
#include "platform/Heap.h"
#include "platform/WindowStates.h"

namespace {

// Runs `then` once the shown window has painted for the first time; a
// window system that never exposes it gets it after kLatest all the same.
class TAfterFirstPicture : public QObject {
 public:
  TAfterFirstPicture(QWidget& window, std::function<void()> then)
      : QObject(&window), native_(window.windowHandle()), then_(std::move(then)) {
    // Named like the windows' components, so that a test can wait for it
    // to have run and gone.
    setObjectName(QStringLiteral("AfterFirstPicture"));
    if (native_ != nullptr) native_->installEventFilter(this);
    QTimer::singleShot(kLatest, this, &TAfterFirstPicture::Fire);
  }

 private:
  static constexpr std::chrono::milliseconds kLatest{500};

  // The window paints while it handles its first exposure: what comes after
  // waits for the next turn of the loop, when the picture is on the screen.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == native_ && event->type() == QEvent::Expose && native_->isExposed()) {
      QTimer::singleShot(0, this, &TAfterFirstPicture::Fire);
    }
    return QObject::eventFilter(watched, event);
  }

  void Fire() {
    if (!then_) return;
    if (native_ != nullptr) native_->removeEventFilter(this);
    std::exchange(then_, nullptr)();
    deleteLater();
  }

  QPointer<QWindow> native_;
  std::function<void()> then_;
};

// Text given in points (the platform's default font, and so the menus'
// popups) would follow the screen's dots per inch, which whole-number
// scaling leaves at anything from 64 to 128 per logical inch. Fixing it in
// pixels at 96 dpi keeps the windows laid out as designed.
void KeepTextAtDesignSize() {
  QFont font = QApplication::font();
  if (font.pointSizeF() <= 0) return;
  font.setPixelSize(qRound(font.pointSizeF() * 96 / 72));
  QApplication::setFont(font);
}

}  // namespace

void InitialiseApplication() {
  KeepTextAtDesignSize();
  QApplication::setApplicationName(QString::fromUtf8(kProgramName));
  // Desktops match a window to its menu entry (its icon, its group in the
  // task switcher) by the Wayland app id and the X11 WM_CLASS; both are the
  // installed desktop entry's id. The X11 instance name comes from
  // RESOURCE_NAME, which a user's own setting overrides.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopEntryId));
  if (qEnvironmentVariableIsEmpty("RESOURCE_NAME")) qputenv("RESOURCE_NAME", kDesktopEntryId);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/MAINICON.ico")));
  platform::InstallFontSubstitutions();
  platform::WidenDisplayConnection();
}

TProgram::TProgram() {
  // The main window only asks for the other two; they are made and shown here.
  QObject::connect(&fmKalvo, &TfmKalvo::aboutRequested, &fmKalvo, [this] { ShowAbout(); });
  QObject::connect(&fmKalvo, &TfmKalvo::readMeRequested, &fmKalvo, [this] { ShowReadMe(); });
}

// Builds the hidden windows the first time it is called: after the main
// window's first picture, or sooner for a request that came before it.
void TProgram::EnsureHiddenWindows() {
  if (AboutBox) return;
  // The About window belongs to the main window (its transient parent), so
  // window managers keep it above the main window and with it.
  AboutBox.emplace(&fmKalvo);
  platform::KeepModalReachable(fmKalvo, *AboutBox);
  fmReadMe.emplace();
  // The show's shortcuts work from the read-me window too; the modal About
  // window blocks them there as it does in the main window.
  fmReadMe->addActions(fmKalvo.ShowShortcuts());
  // Only the main window keeps the program running: closing it ends the
  // program even while the read-me window is open. This is the one place
  // that says so for the secondary windows.
  for (QWidget* secondary :
       {static_cast<QWidget*>(&*AboutBox), static_cast<QWidget*>(&*fmReadMe)}) {
    secondary->setAttribute(Qt::WA_QuitOnClose, false);
  }
}

void TProgram::ShowAbout() {
  EnsureHiddenWindows();
  AboutBox->ShowModal();
}

void TProgram::ShowReadMe() {
  EnsureHiddenWindows();
  fmReadMe->ShowModeless();
}

// Without a session bus (a bare X session, a container) there are no media
// controls to offer, and the program runs as it would anyway, silently.
void TProgram::OfferMediaControls() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) mediaControls_.emplace(fmKalvo, bus);
}

int TProgram::Run() {
  fmKalvo.show();
  new TAfterFirstPicture(fmKalvo, [this] {
    EnsureHiddenWindows();
    OfferMediaControls();
    platform::ReturnFreePages();
  });
  return QApplication::exec();
}
