#pragma once
// The show as the desktop's media controls see it: an MPRIS player on the
// session bus, which the panels, the lock screen and the media keys talk to.
// The bus only asks: the window's own commands do the work, exactly as the
// menu and the hot zones run them.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

class TfmKalvo;

class TMediaControls : public QObject {
  Q_OBJECT
 public:
  // What the bus may ask of the show.
  enum class TRequest { Play, Stop, Toggle, Quit };

  // Puts the player on `bus` under the program's name, or under the name of
  // this instance when another one holds it. On a connection that is not up
  // it takes no name and stays off the bus.
  TMediaControls(TfmKalvo& window, QDBusConnection bus);
  ~TMediaControls() override;

  // The bus name held; empty when none.
  QString ServiceName() const { return serviceName_; }

  // Runs the request's command on the next turn of the loop, so that the
  // caller has its answer even if the command shows an error box. While a
  // modal window is open the request does nothing, as the main window's
  // shortcuts and hot zones do nothing then.
  void Ask(TRequest request);
  // Brings the main window to the front.
  void Raise();

  // The show's status and the checked song, as the player reports them.
  QString Status() const;
  QVariantMap Metadata() const;
  // The song's position in microseconds while the show runs; 0 while it is
  // stopped or no song is open.
  qlonglong Position() const;

 private:
  void Carry(TRequest request);
  void Announce(const QString& property, const QVariant& value);

  TfmKalvo& window_;
  QDBusConnection bus_;
  QString artUrl_;
  QString serviceName_;
};
