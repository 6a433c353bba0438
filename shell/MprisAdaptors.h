#pragma once
// The two interfaces of an MPRIS player, org.mpris.MediaPlayer2 and
// org.mpris.MediaPlayer2.Player, as Qt D-Bus adaptors of a TMediaControls.
// Every method and property of the interfaces is here, the optional ones
// this player cannot honour included, so that clients find what they look
// for; what the globe cannot do, they report and ignore.
#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

#include "shell/MediaControls.h"

class TMprisRoot : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
  Q_PROPERTY(bool CanQuit READ Always)
  Q_PROPERTY(bool CanRaise READ Always)
  Q_PROPERTY(bool CanSetFullscreen READ Never)
  Q_PROPERTY(bool Fullscreen READ Never WRITE SetFullscreen)
  Q_PROPERTY(bool HasTrackList READ Never)
  Q_PROPERTY(QString Identity READ Identity)
  Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
  Q_PROPERTY(QStringList SupportedUriSchemes READ None)
  Q_PROPERTY(QStringList SupportedMimeTypes READ None)
 public:
  explicit TMprisRoot(TMediaControls& controls);

  bool Always() const { return true; }
  bool Never() const { return false; }
  QStringList None() const { return {}; }
  QString Identity() const;
  QString DesktopEntry() const;
  void SetFullscreen(bool) {}  // the window has one size

 public slots:
  void Raise();
  void Quit();

 private:
  TMediaControls& controls_;
};

class TMprisPlayer : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
  Q_PROPERTY(double Rate READ One WRITE Ignore)
  Q_PROPERTY(double MinimumRate READ One)
  Q_PROPERTY(double MaximumRate READ One)
  Q_PROPERTY(QVariantMap Metadata READ Metadata)
  Q_PROPERTY(double Volume READ One WRITE Ignore)
  Q_PROPERTY(qlonglong Position READ Position)
  Q_PROPERTY(bool CanGoNext READ Never)
  Q_PROPERTY(bool CanGoPrevious READ Never)
  Q_PROPERTY(bool CanPlay READ Always)
  Q_PROPERTY(bool CanPause READ Always)
  Q_PROPERTY(bool CanSeek READ Never)
  Q_PROPERTY(bool CanControl READ Always)
 public:
  explicit TMprisPlayer(TMediaControls& controls);

  QString PlaybackStatus() const { return controls_.Status(); }
  QVariantMap Metadata() const { return controls_.Metadata(); }
  qlonglong Position() const { return controls_.Position(); }
  bool Always() const { return true; }
  bool Never() const { return false; }
  // The song plays at its own speed and loudness: the program has no rate
  // or volume control, so both stay at 1 and writes change nothing.
  double One() const { return 1.0; }
  void Ignore(double) {}

 public slots:
  void Play();
  void Stop();
  // The globe has no pause. Pause stops a running show and leaves a stopped
  // one alone (desktops pause every player before they suspend or lock, and
  // that must not start a show); PlayPause stops a running show and starts
  // a stopped one.
  void Pause();
  void PlayPause();
  // One track, no seeking: these do nothing.
  void Next() {}
  void Previous() {}
  void Seek(qlonglong Offset) { Q_UNUSED(Offset) }
  void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    Q_UNUSED(TrackId)
    Q_UNUSED(Position)
  }
  // The player opens nothing (it names no URI schemes): does nothing.
  void OpenUri(const QString& Uri) { Q_UNUSED(Uri) }

 signals:
  // Part of the interface; never sent, since nothing here seeks.
  void Seeked(qlonglong position);

 private:
  TMediaControls& controls_;
};
