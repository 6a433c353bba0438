#include "platform/WindowStates.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace platform {
namespace {

// Brings a window out of the minimised state and to the front.
void BringToFront(QWidget& window) {
  const Qt::WindowStates states = window.windowHandle()->windowStates();
  if (states & Qt::WindowMinimized) window.setWindowState(states & ~Qt::WindowMinimized);
  window.raise();
  window.activateWindow();
}

// Follows the native window behind a widget: Qt creates it at the first
// showing and may create it anew later, so the connection is renewed at
// every show.
class TNativeStateWatch : public QObject {
 public:
  TNativeStateWatch(QWidget& window, std::function<void(Qt::WindowStates)> changed)
      : QObject(&window), window_(window), changed_(std::move(changed)) {
    window.installEventFilter(this);
    Connect();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show) Connect();
    return false;
  }

 private:
  void Connect() {
    QWindow* native = window_.windowHandle();
    if (native == nullptr || native == connected_) return;
    connected_ = native;
    // A decoration's button changes the state from inside its own event
    // handling: the answer comes on the next turn of the loop.
    connect(native, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
      QTimer::singleShot(0, this, [this, state] { changed_(state); });
    });
  }

  QWidget& window_;
  std::function<void(Qt::WindowStates)> changed_;
  QPointer<QWindow> connected_;
};

}  // namespace

void RefuseWindowStates(QWidget& window, Qt::WindowStates refused) {
  new TNativeStateWatch(window, [&window, refused](Qt::WindowStates) {
    const Qt::WindowStates now = window.windowHandle()->windowStates();
    if (now & refused) window.setWindowState(now & ~refused);
  });
}

void KeepModalReachable(QWidget& owner, QWidget& modal) {
  const auto ownerShown = [&owner] { return !(owner.windowState() & Qt::WindowMinimized); };
  const auto reach = [&modal] {
    if (modal.isVisible() && modal.isModal()) BringToFront(modal);
  };
  // A modal window minimised on its own comes straight back; minimised
  // together with its owner, it comes back with the owner.
  new TNativeStateWatch(modal, [ownerShown, reach](Qt::WindowStates state) {
    if ((state & Qt::WindowMinimized) && ownerShown()) reach();
  });
  new TNativeStateWatch(owner, [ownerShown, reach](Qt::WindowStates) {
    if (ownerShown()) reach();
  });
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &modal,
                   [&owner, reach](QWindow* focused) {
                     if (focused != nullptr && focused == owner.windowHandle()) reach();
                   });
}

}  // namespace platform
