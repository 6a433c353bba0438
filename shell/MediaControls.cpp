/*
 * Puts the main window on the session bus as an MPRIS media player: two adaptors are attached to
 * this object, and requests passed to Ask are queued, then carried out as the window's own menu
 * commands. The window's showRunningChanged and songChanged signals become PropertiesChanged
 * signals for playback status and metadata, sent only once a service name has been claimed.
 */
#include "shell/MediaControls.h"

#include <QApplication>
#include <QDBusMessage>
#include <QMetaObject>

#include "platform/ErrorHandler.h"
#include "shell/MediaMetadata.h"
#include "shell/MprisAdaptors.h"
#include "shell/uKalvo.h"

namespace {

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.yukipom");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

TMenuCommand CommandFor(TMediaControls::TRequest request, bool showRunning) {
  using R = TMediaControls::TRequest;
  switch (request) {
    case R::Play:
      return &TfmKalvo::miPlayClick;
    case R::Stop:
      return &TfmKalvo::miStopClick;
    case R::Toggle:
      // Toggle reads the show's state when the request is carried out, not when it arrived, so it
      // stops a running show and starts a stopped one.
      return showRunning ? &TfmKalvo::miStopClick : &TfmKalvo::miPlayClick;
    case R::Quit:
      return &TfmKalvo::miExitClick;
  }
  return nullptr;  // never: every request has its command
}

}  // namespace

TMediaControls::TMediaControls(TfmKalvo& window, QDBusConnection bus)
    : window_(window), bus_(std::move(bus)), artUrl_(ThemeIconUrl(IconDataFolders())) {
  new TMprisRoot(*this);
  new TMprisPlayer(*this);
  connect(&window_, &TfmKalvo::showRunningChanged, this,
          [this] { Announce(QStringLiteral("PlaybackStatus"), Status()); });
  connect(&window_, &TfmKalvo::songChanged, this,
          [this] { Announce(QStringLiteral("Metadata"), Metadata()); });

  // Without a connection or the registered object, no service name is claimed, so serviceName_
  // stays empty and Announce sends nothing.
  if (!bus_.isConnected() || !bus_.registerObject(kObjectPath, this)) return;
  // MPRIS's form for a second instance: the name with
  // ".instance" and the process id.
  const QString instanceName =
      kServiceName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
  // The plain name is tried first; if another instance holds it, the per-process name is taken,
  // and if both fail serviceName_ stays empty.
  for (const QString& name : {kServiceName, instanceName}) {
    if (bus_.registerService(name)) {
      serviceName_ = name;
      return;
    }
  }
}

TMediaControls::~TMediaControls() {
  if (!serviceName_.isEmpty()) bus_.unregisterService(serviceName_);
  bus_.unregisterObject(kObjectPath);
}

void TMediaControls::Ask(TRequest request) {
  // Queued so the command runs on a later turn of the event loop, after the bus call that asked
  // for it has returned.
  QMetaObject::invokeMethod(
      this, [this, request] { Carry(request); }, Qt::QueuedConnection);
}

void TMediaControls::Carry(TRequest request) {
  // While any modal dialog is open the request is dropped, not deferred.
  if (QApplication::activeModalWidget() != nullptr) return;
  const TMenuCommand command = CommandFor(request, window_.ShowRunning());
  platform::Guarded([this, command] { (window_.*command)(); });
}

void TMediaControls::Raise() {
  window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
  window_.show();
  window_.raise();
  window_.activateWindow();
}

QString TMediaControls::Status() const {
  return PlaybackStatus(window_.ShowRunning());
}

QVariantMap TMediaControls::Metadata() const {
  return TrackMetadata({window_.CheckedSong(), window_.SongLength(), artUrl_});
}

// A stopped show starts its song from the beginning at the next Play, so
// the position is 0 then, wherever the song was stopped.
qlonglong TMediaControls::Position() const {
  return window_.ShowRunning() ? window_.SongPosition() * 1000 : 0;
}

// Tells the bus's listeners that a property of the player changed.
void TMediaControls::Announce(const QString& property, const QVariant& value) {
  if (serviceName_.isEmpty()) return;
  QDBusMessage signal =
      QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                 QStringLiteral("PropertiesChanged"));
  signal << kPlayerInterface << QVariantMap{{property, value}} << QStringList{};
  bus_.send(signal);
}
